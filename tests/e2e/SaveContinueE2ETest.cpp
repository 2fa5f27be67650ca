// A story saved, the game quit, and the game started again to continue it, played headless as a player
// does: a new game from the title, the story saving itself when Vyn rests on her bed, the quit; then a
// second launch on the same data folder, "Continue" on the main menu, and the apartment again with the
// resting line. The slot, its record and the working state written at the second quit are read with
// vyn-save: the continued game holds every variable of the slot, and the screen shows the saved line.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

GameRun Play(const fs::path& out, const std::string& input, const std::string& quitOn,
             const std::string& shot) {
    return testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --size 640x360 --seed 5 --data-dir data --frames 9000 --input " +
                 ShellQuoted(kData / input) + " --quit-on \"" + quitOn + "\"" + " --screenshot-on \"" +
                 quitOn + ":" + shot + "\"");
}

using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;

TEST(SaveContinueE2ETest, ASavedStoryContinuesAfterTheGameIsStartedAgain) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SaveContinue";
    fs::remove_all(out);

    const GameRun first =
        Play(out, "save-continue-first.input", "--- save Slot0 written", "savecontinue-saved.png");
    ExpectRunWithoutFaults(first);
    ExpectInOrder(first, {"--- first launch", "--- main menu: new game", "--- set SunsetApartment loaded",
                          "--- set object Bed: use", "--- dialogue request Prologue node BedUse",
                          "--- save Slot0 written"});
    const nlohmann::json slot =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.vyn");
    ASSERT_TRUE(slot.is_object()) << slot.dump();
    EXPECT_EQ(slot.value("currentSet", ""), "SunsetApartment");
    EXPECT_EQ(slot.value("currDialog", ""), "Prologue");
    EXPECT_EQ(slot.value("currNode", ""), "BedUse");
    EXPECT_EQ(slot.value("currMusic", ""), "Apartment");
    EXPECT_EQ(slot.value("$achPersist_ironman_failed", ""), "false");
    const nlohmann::json record =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.meta");
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record.value("DescriptiveName", ""), "Sunset");
    EXPECT_EQ(record.value("Set", ""), "SunsetApartment");

    const GameRun second =
        Play(out, "save-continue-second.input", "set SunsetApartment loaded", "savecontinue-continued.png");
    ExpectRunWithoutFaults(second);
    ExpectInOrder(second, {"--- launch 2", "--- main menu: continue", "----- Loading the Saved Continue",
                           "--- load game Slot0", "--- set SunsetApartment loaded"});
    EXPECT_EQ(second.log.find("--- main menu: new game"), std::string::npos) << second.log;

    // The working state the second quit wrote is the slot's game, key by key. It differs only where
    // loading and quitting say so: a loaded story can no longer earn the ironman achievement, the
    // quit records the set's active objects, and the stamp and record belong to the slot file.
    const nlohmann::json continued =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
    ASSERT_TRUE(continued.is_object()) << continued.dump();
    testsupport::ExpectSameVariables(slot, continued, testsupport::LoadedSlotDifferences());
    EXPECT_EQ(continued.value("$achPersist_ironman_failed", ""), "true");

    for (const char* shot : {"savecontinue-saved.png", "savecontinue-continued.png"}) {
        EXPECT_TRUE(testsupport::MatchesReference(out / shot, kData / shot, out)) << shot;
    }
}

} // namespace
