// The tunnel maze as the story reads it: its variables for a few seeds, checked for the shape every
// maze must have (a spanning tree of the cells with two extra openings, walls on the border, one start
// and one finish, passages that agree on both sides).
#include "src/puzzles/MazeGenerator.h"

#include "src/state/Memory.h"
#include "tests/support/StateFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::MazeGenerator;
using game::Memory;

bool Flag(const std::string& name, int x, int y, const std::string& fact) {
    return Memory::Get(MazeGenerator::Key(name, x, y, fact), "<none>").Text() == "true";
}

class MazeGeneratorTest : public testsupport::StateFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MazeGeneratorTest, FiveByFiveIsATreeWithTwoLoopsAndAgreesOnBothSides) {
    engine::Random::SeedShared(static_cast<std::uint64_t>(GetParam()));
    MazeGenerator generator;
    generator.BuildMaze(5, 5, "tunnel", 0, 0);
    int passages = 0;
    int starts = 0;
    int finishes = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            passages += Flag("tunnel", x, y, "NORTH") + Flag("tunnel", x, y, "EAST");
            if (x < 4) {
                EXPECT_EQ(Flag("tunnel", x, y, "EAST"), Flag("tunnel", x + 1, y, "WEST")) << x << "," << y;
            }
            if (y < 4) {
                EXPECT_EQ(Flag("tunnel", x, y, "NORTH"), Flag("tunnel", x, y + 1, "SOUTH")) << x << "," << y;
            }
            starts += Flag("tunnel", x, y, "START");
            finishes += Flag("tunnel", x, y, "FINISH");
            EXPECT_NE(Memory::Get(MazeGenerator::Key("tunnel", x, y, "DETAIL_9"), "<none>").Text(), "<none>");
        }
        // Border passages never open.
        EXPECT_FALSE(Flag("tunnel", x, 4, "NORTH"));
        EXPECT_FALSE(Flag("tunnel", x, 0, "SOUTH"));
        EXPECT_FALSE(Flag("tunnel", 4, x, "EAST"));
        EXPECT_FALSE(Flag("tunnel", 0, x, "WEST"));
    }
    EXPECT_EQ(passages, 26);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Flag("tunnel", 0, 0, "START"));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(Flag("tunnel", 0, 0, "FINISH"));

    // Every cell is reachable from the start through open passages.
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::vector<std::pair<int, int>> open{{0, 0}};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        const std::pair<const char*, std::pair<int, int>> ways[] = {
            {"NORTH", {x, y + 1}}, {"SOUTH", {x, y - 1}}, {"EAST", {x + 1, y}}, {"WEST", {x - 1, y}}};
        for (const auto& [way, next] : ways) {
            if (Flag("tunnel", x, y, way) && seen.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    EXPECT_EQ(seen.size(), 25u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MazeGeneratorTest, ::testing::Values(1, 5, 42, 1234));

// Every fact of a 5 x 5 maze, in one string.
std::string Facts(const std::string& name) {
    std::string facts;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            for (const char* fact :
                 {"NORTH", "EAST", "SOUTH", "WEST", "START", "FINISH", "DETAIL_0", "DETAIL_9"}) {
                facts += Memory::Get(MazeGenerator::Key(name, x, y, fact), "-").Text() + " ";
            }
        }
    }
    return facts;
}

// The maze is carved from a stream of its own: what the game drew before (the talk sounds of the
// dialogue read on the way) does not move the maze a seed gives, and another seed gives another.
class MazeStreamTest : public testsupport::StateFixture {};

TEST_F(MazeStreamTest, TheMazeASeedGivesDoesNotMoveWithWhatElseTheGameDrew) {
    engine::Random::SeedShared(9);
    MazeGenerator().BuildMaze(5, 5, "quiet", 0, 0);
    engine::Random::SeedShared(9);
    for (int i = 0; i < 73; ++i) {
        engine::Random::Shared().Value();
    }
    MazeGenerator().BuildMaze(5, 5, "talked", 0, 0);
    EXPECT_EQ(Facts("talked"), Facts("quiet"));
    engine::Random::SeedShared(10);
    MazeGenerator().BuildMaze(5, 5, "other", 0, 0);
    EXPECT_NE(Facts("other"), Facts("quiet"));
}

TEST(MazeGeneratorEdges, TooSmallMazesEndWithTheOpeningsTheyHave) {
    testsupport::ResetGameState();
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 4}, std::pair{0, 3}}) {
        MazeGenerator generator;
        generator.BuildMaze(w, h, "tiny", 0, 0);
        EXPECT_EQ(generator.Width(), w);
    }
    testsupport::ResetGameState();
}

// Sizes the screen cannot show are cut to the largest it can; the maze built is still a spanning
// tree with its two extra openings, carved without a call per cell (700 x 700 once overflowed the
// stack, and 46341 squared an int).
TEST(MazeGeneratorEdges, OversizedMazesAreCutToTheLargestTheMinimapShows) {
    struct Case {
        int width, height, builtWidth, builtHeight;
    };
    constexpr int kMax = MazeGenerator::MAX_SIDE;
    for (const Case& c :
         {Case{700, 700, kMax, kMax}, Case{46341, 46341, kMax, kMax}, Case{2147483647, 3, kMax, 3},
          Case{-2147483647 - 1, 4, 0, 4}, Case{kMax, 1, kMax, 1}}) {
        testsupport::ResetGameState();
        engine::Random::SeedShared(7);
        MazeGenerator generator;
        generator.BuildMaze(c.width, c.height, "big", 0, 0);
        EXPECT_EQ(generator.Width(), c.builtWidth) << c.width;
        EXPECT_EQ(generator.Height(), c.builtHeight) << c.height;
        if (c.builtWidth == 0) {
            continue;
        }
        std::set<std::pair<int, int>> seen{{0, 0}};
        std::vector<std::pair<int, int>> open{{0, 0}};
        int passages = 0;
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            const std::pair<const char*, std::pair<int, int>> ways[] = {
                {"NORTH", {x, y + 1}}, {"SOUTH", {x, y - 1}}, {"EAST", {x + 1, y}}, {"WEST", {x - 1, y}}};
            for (const auto& [way, next] : ways) {
                if (Flag("big", x, y, way)) {
                    ++passages;
                    if (seen.insert(next).second) {
                        open.push_back(next);
                    }
                }
            }
        }
        const int cells = c.builtWidth * c.builtHeight;
        EXPECT_EQ(static_cast<int>(seen.size()), cells) << c.width << "x" << c.height;
        // Each passage is seen from both ends: a tree's cells - 1, and up to two more.
        EXPECT_GE(passages / 2, cells - 1);
        EXPECT_LE(passages / 2, cells + 1);
    }
    testsupport::ResetGameState();
}

} // namespace
