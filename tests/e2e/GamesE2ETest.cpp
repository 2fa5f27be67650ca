// The games-room demo played headless as a player would: the glyph test won, the shooting grid
// cleared after a miss, and a drink chosen from the bar's second menu page and taken along. The
// outcomes' dialogue requests are in the log, their story variables in the working state, and the
// screens some frames after the lines the printer, the choices and the outcomes log are the reference
// pictures.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::LogShot;
using testsupport::ShellQuoted;

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The position of text in the log, npos when it is not there.
std::size_t Find(const GameRun& run, const std::string& text, std::size_t from = 0) {
    return run.log.find(text, from);
}

TEST(GamesE2ETest, PlayerWinsTheGlyphTestClearsTheGridAndTakesADrink) {
    // Each picture: what the player sees some frames after the line it waits for.
    const std::vector<LogShot> shots = {
        // three glyphs of the symbol tapped, the countdown running
        {"--- printer DialogBox cleared page 3", "games-glyphs.png", 46},
        // the miss: the grid with both drones and the reticle on the centre
        {"--- dialogue request DemoGames node GridShot", "games-grid.png"},
        // the bar's menu after turning the page
        {"--- text menu DialogMenu takes input: Harbour Tonic", "games-drinks.png", 69},
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "GamesDemo";
    fs::remove_all(out);
    const GameRun run = testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) + " --headless --size 640x360 --seed 5 --data-dir data" +
                 " --dialog DemoGames --frames 6000 --input " +
                 ShellQuoted(kReferences / "games-demo.input") + testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(Find(run, "error: "), std::string::npos) << run.log;
    EXPECT_EQ(Find(run, "exception in"), std::string::npos) << run.log;
    EXPECT_EQ(Find(run, "not available yet"), std::string::npos) << run.log;

    // Each outcome once, in the order the player caused them.
    std::size_t at = 0;
    for (const char* node : {"GlyphStart", "GlyphWon", "GridShot", "GridKill", "GridKill", "GridCleared"}) {
        at = Find(run, std::string("--- dialogue request DemoGames node ") + node, at);
        ASSERT_NE(at, std::string::npos) << node << "\n" << run.log;
        ++at;
    }
    EXPECT_EQ(Find(run, "node GlyphStart", Find(run, "node GlyphStart") + 1), std::string::npos);
    EXPECT_EQ(Find(run, "node GridCleared", Find(run, "node GridCleared") + 1), std::string::npos);

    const GameRun dump = testsupport::RunIn(out / "dump", ShellQuoted(VYN_SAVE_EXECUTABLE) + " dump " +
                                                              ShellQuoted(out / "data/Core_Memory.vyn"));
    ASSERT_EQ(dump.status, 0) << dump.log;
    const nlohmann::json state = nlohmann::json::parse(dump.log, nullptr, false);
    ASSERT_TRUE(state.is_object()) << dump.log;
    EXPECT_EQ(state.value("$glyphsWon", ""), "true");
    EXPECT_EQ(state.value("$glyphSuccessesRemaining", ""), "0");
    EXPECT_EQ(state.value("$dronesDown", ""), "2");
    EXPECT_EQ(state.value("$gridCleared", ""), "true");
    // The drink on the first line after the page was turned is the one published and served.
    EXPECT_EQ(state.value("$drink_name", ""), state.value("$drink_1_name", "?"));
    EXPECT_EQ(state.value("$inventory_drink", ""), "true");
    EXPECT_EQ(state.value("$ach_tooSophisticated", ""), "1");
    EXPECT_EQ(state.value("$ach_sophisticatedTaste", ""), "1");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

} // namespace
