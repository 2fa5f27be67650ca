// The tunnel maze's room menus as the shipped dialogue builds them, over generated mazes in every
// language: a menu never offers more lines than the dialogue box shows, a room's own menu and its
// "other ways" menu together offer each open way of the room exactly once (no way is hidden and
// none is offered twice), and a player who always takes a room's second line walks the maze to its
// stairs. The chosen line's <set $tunnelOrientation=...> is run as the menu would run it.
#include "src/dialogue/DialogPageFit.h"
#include "src/puzzles/MazeGenerator.h"
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "tests/flow/ContentScripts.h"
#include "tests/support/StateFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using game::MazeGenerator;
using game::Memory;

// One choice line: what it shows and the node it leads to.
struct Choice {
    std::string line;
    std::string node;
};

// The choice lines of a node's menu once its logic has run (the lines its conditions leave).
std::vector<Choice> Menu(game::Tale& tale, const std::string& node) {
    const std::string text = tale.CreatePointer(node).GetCurrentPassage().RunLogic();
    std::vector<Choice> choices;
    const std::size_t open = text.find("<menu>");
    const std::size_t close = text.find("</menu>");
    if (open == std::string::npos || close == std::string::npos) {
        return choices;
    }
    std::size_t at = open;
    while ((at = text.find("[[", at)) != std::string::npos && at < close) {
        const std::size_t end = text.find("]]", at);
        const std::string inner = text.substr(at + 2, end - at - 2);
        choices.push_back({inner, inner.substr(inner.rfind('|') + 1)});
        at = end + 2;
    }
    return choices;
}

// Runs the orientation a chosen way line sets, as the menu runs a chosen line's tags.
void Take(const Choice& choice) {
    const std::string key = "<set $tunnelOrientation=";
    if (const std::size_t at = choice.line.find(key); at != std::string::npos) {
        const std::size_t from = at + key.size();
        Memory::Set("$tunnelOrientation", choice.line.substr(from, choice.line.find('>', from) - from));
    }
}

std::string RoomName(int x, int y) {
    return "Room_" + std::to_string(x) + "_" + std::to_string(y);
}

// The rooms the open ways of room (x, y) lead to.
std::set<std::string> OpenWays(int x, int y) {
    const std::tuple<const char*, int, int> ways[] = {
        {"NORTH", 0, 1}, {"EAST", 1, 0}, {"SOUTH", 0, -1}, {"WEST", -1, 0}};
    std::set<std::string> rooms;
    for (const auto& [way, dx, dy] : ways) {
        if (Memory::Get(MazeGenerator::Key("tunnel", x, y, way), "").Text() == "true") {
            rooms.insert(RoomName(x + dx, y + dy));
        }
    }
    return rooms;
}

struct Walk {
    std::string language;
    int seed;
};

class TunnelMenusTest : public testsupport::StateFixture, public ::testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        const std::string path = "Dialogs/" + GetParam().language + "/Tunnels.txt";
        tale = game::Tale::ParseTaleFile(contentcheck::ReadAll(contentcheck::SourceContent() / path), path);
        engine::Random::SeedShared(static_cast<std::uint64_t>(GetParam().seed));
        MazeGenerator generator;
        generator.BuildMaze(5, 5, "tunnel", 0, 0);
        Memory::Set("$tunnelOrientation", std::string("north"));
    }

    // The menu of a node, checked against the box's lines.
    std::vector<Choice> Shown(const std::string& node) {
        std::vector<Choice> choices = Menu(*tale, node);
        EXPECT_LE(choices.size(), static_cast<std::size_t>(game::DialogPageFit::BOX_LINES)) << node;
        return choices;
    }

    // Room (x, y) entered: its menu and its other ways together offer every open way once.
    std::vector<Choice> Enter(int x, int y) {
        const std::string room = RoomName(x, y);
        std::vector<Choice> own = Shown(room);
        std::multiset<std::string> offered;
        bool others = false;
        for (const Choice& choice : own) {
            if (choice.node.starts_with("Room_")) {
                offered.insert(choice.node);
            }
            others = others || choice.node.starts_with("Ways_");
        }
        if (others) {
            for (const Choice& choice : Shown("Ways_" + std::to_string(x) + "_" + std::to_string(y))) {
                if (choice.node.starts_with("Room_")) {
                    offered.insert(choice.node);
                }
            }
        }
        const std::set<std::string> open = OpenWays(x, y);
        EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), open) << room;
        EXPECT_EQ(offered.size(), open.size()) << room << ": a way offered twice";
        return own;
    }

    std::unique_ptr<game::Tale> tale;
};

TEST_P(TunnelMenusTest, TheSecondLineOfEveryRoomLeadsToTheStairsAndEveryMenuFitsTheBox) {
    int x = 0;
    int y = 0;
    for (int step = 0; step < 200; ++step) {
        const std::vector<Choice> own = Enter(x, y);
        ASSERT_GE(own.size(), 2u) << RoomName(x, y);
        EXPECT_EQ(own[0].node, "Map_" + std::to_string(x) + "_" + std::to_string(y));
        const Choice& next = own[1];
        if (next.node == "ToChase") {
            EXPECT_EQ(Memory::Get(MazeGenerator::Key("tunnel", x, y, "FINISH"), "").Text(), "true");
            return;
        }
        ASSERT_TRUE(next.node.starts_with("Room_")) << RoomName(x, y) << " offers " << next.line;
        Take(next);
        x = next.node[5] - '0';
        y = next.node[7] - '0';
    }
    ADD_FAILURE() << "the second lines never reached the stairs";
}

// A player who wanders, taking any line of the room or of its other ways, meets only menus that fit.
TEST_P(TunnelMenusTest, AWanderingPlayerMeetsOnlyMenusThatFitAndOfferEveryWay) {
    int x = 0;
    int y = 0;
    for (int step = 0; step < 120; ++step) {
        std::vector<Choice> choices = Enter(x, y);
        for (const Choice& choice : Menu(*tale, "Ways_" + std::to_string(x) + "_" + std::to_string(y))) {
            choices.push_back(choice);
        }
        std::vector<Choice> ways;
        for (const Choice& choice : choices) {
            if (choice.node.starts_with("Room_")) {
                ways.push_back(choice);
            }
        }
        ASSERT_FALSE(ways.empty()) << RoomName(x, y);
        const auto pick =
            static_cast<std::size_t>(engine::Random::Shared().Value() * static_cast<float>(ways.size()));
        const Choice& next = ways[std::min(pick, ways.size() - 1)];
        Take(next);
        x = next.node[5] - '0';
        y = next.node[7] - '0';
    }
}

std::vector<Walk> Walks() {
    std::vector<Walk> walks;
    for (const char* language : contentcheck::kLanguages) {
        for (int seed = 1; seed <= 12; ++seed) {
            walks.push_back({language, seed});
        }
    }
    return walks;
}

INSTANTIATE_TEST_SUITE_P(Mazes, TunnelMenusTest, ::testing::ValuesIn(Walks()), [](const auto& info) {
    return info.param.language + "Seed" + std::to_string(info.param.seed);
});

} // namespace
