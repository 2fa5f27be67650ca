// The save slots across launches, played headless as a player does, in English and in Japanese: a
// new game from the title, the pause menu's Save tab in the Sunset Apartment and a save named on the
// kana and roman keyboard; then a second launch on the same data folder, whose main menu's Load tab
// lists the slot with its name, chapter, date and miniature, and loads it. And a slot overwritten on
// the pause menu's Save tab and one deleted on the main menu's Load tab, each after its warning. The
// runs fix the clock (--now), so the slots' dates and the listing's picture are the same on every run.
// Last, a save named on the keyboard with the arrow keys and Return alone.
#include "tests/e2e/StagedSetRun.h"
#include "tests/support/GameRun.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;
using testsupport::ExpectShotsMatch;
using testsupport::GameRun;
using testsupport::LogShot;
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// A launch from the start-up on, in out with its data folder out/data (kept from a launch before),
// in `language` ("" for English), at the local time `now`, until a log line holds quitOn (which holds
// no single quote); `extra` holds further vyn arguments.
GameRun Launch(const fs::path& out, const std::string& input, const std::string& quitOn,
               const std::string& language, const std::string& now, const std::vector<LogShot>& shots,
               const std::string& extra = "") {
    std::string arguments = " --headless --size 640x360 --seed 5 --data-dir data --frames 9000 --now " + now +
                            " --input " + ShellQuoted(kData / input) + " --quit-on '" + quitOn + "'" +
                            testsupport::ScreenshotOnArguments(shots) + extra;
    if (!language.empty()) {
        arguments += " --language " + language;
    }
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

nlohmann::json Dump(const fs::path& out, const std::string& file) {
    return testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data" / file);
}

struct NamedSave {
    std::string language; // "" for English
    std::string firstInput;
    std::string name;
    std::string chapter; // as the load panel shows it
    std::string shot;
};

// The first launch names the save, the second lists it and loads it.
void ExpectNamedSaveListedAndLoaded(const NamedSave& save) {
    const fs::path out =
        fs::path(VYN_E2E_OUTPUT_DIR) / ("SaveSlotsListed" + (save.language.empty() ? "" : "-" + save.language));
    fs::remove_all(out);

    const GameRun first =
        Launch(out, save.firstInput, "--- load panel: saved", save.language, "2019-03-09T14:05", {});
    ExpectRunWithoutFaults(first);
    ExpectInOrder(first, {"--- main menu: new game", "--- set SunsetApartment loaded", "--- pause menu: save",
                          "--- load panel: Slot0 is empty", "--- kana keyboard: done \"" + save.name + "\"",
                          "--- load panel: saving \"" + save.name + "\" to Slot0",
                          "--- load panel: saved \"" + save.name + "\""});
    const nlohmann::json record = Dump(out, "Slot0.meta");
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record.value("DescriptiveName", ""), save.name);
    EXPECT_EQ(record.value("Set", ""), "SunsetApartment");
    EXPECT_EQ(record.value("Date", ""), "2019-03-09T14:05:00");
    const nlohmann::json slot = Dump(out, "Slot0.vyn");
    ASSERT_TRUE(slot.is_object()) << slot.dump();
    EXPECT_EQ(slot.value("currentSet", ""), "SunsetApartment");

    // The second launch, a day later: the listing still shows the day of the save.
    const std::vector<LogShot> shots = {{"--- load panel: shown", save.shot, 30}};
    const GameRun second = Launch(out, "saveslots-second.input", "--- set SunsetApartment loaded", save.language,
                                  "2019-03-10T09:00", shots);
    ExpectRunWithoutFaults(second);
    ExpectInOrder(second, {"--- launch 2", "--- main menu: load",
                           "--- load panel: Slot0 holds \"" + save.name + "\", chapter \"" + save.chapter +
                               "\", date \"3.9.19 | 14:05\"",
                           "--- load panel: Slot0 shows the miniature of SunsetApartment", "--- load panel: shown",
                           "--- load game Slot0", "--- load panel: loading Slot0", "--- set SunsetApartment loaded"});
    EXPECT_EQ(second.log.find("--- main menu: new game"), std::string::npos) << second.log;
    ExpectShotsMatch(second, out, kData, shots);

    // The working state the second quit wrote is the slot's game, key by key.
    const nlohmann::json loaded = Dump(out, "Core_Memory.vyn");
    ASSERT_TRUE(loaded.is_object()) << loaded.dump();
    testsupport::ExpectSameVariables(slot, loaded, testsupport::LoadedSlotDifferences());
    EXPECT_EQ(loaded.value("$achPersist_ironman_failed", ""), "true");
}

TEST(SaveSlotsE2ETest, ASaveNamedOnTheKeyboardIsListedAfterARelaunchAndLoadsKeyByKey) {
    ExpectNamedSaveListedAndLoaded({"", "saveslots-first.input", "Rest", "Prologue", "saveslots-listed.png"});
}

// The same in Japanese, the save named on the hiragana keyboard with a voiced kana.
TEST(SaveSlotsE2ETest, InJapaneseASaveNamedInKanaIsListedAfterARelaunchAndLoadsKeyByKey) {
    ExpectNamedSaveListedAndLoaded(
        {"jp", "saveslots-jp-first.input", "ゆうが", "プロローグ", "saveslots-jp-listed.png"});
}

// Three launches on one data folder. The first saves "Ada" on the Pump Station's pause menu; the second
// saves "Bo" into the spare slot and overwrites "Ada" with "Cy" after the warning, the keyboard
// offering the old name; the third, at the main menu, declines one deletion of the first slot and
// then deletes it: the second slot's save moves up to the first, and no second slot is left.
TEST(SaveSlotsE2ETest, TheSaveTabOverwritesASlotAfterItsWarningAndTheLoadTabDeletesOne) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SaveSlotsOverwriteDelete";
    const GameRun first = e2etest::RunOnStagedSet(out, "PumpStation", "pause-save.input", "--- load panel: saved",
                                                  "", {}, {false, " --now 2019-03-09T14:05"});
    ExpectRunWithoutFaults(first);
    const nlohmann::json ada = Dump(out, "Slot0.meta");
    ASSERT_TRUE(ada.is_object()) << ada.dump();
    EXPECT_EQ(ada.value("DescriptiveName", ""), "Ada");

    const GameRun second =
        e2etest::RunOnStagedSet(out, "PumpStation", "saveslots-overwrite.input", "--- load panel: saved \"Cy\"",
                                "", {}, {true, " --now 2020-01-01T09:00"});
    ExpectRunWithoutFaults(second);
    ExpectInOrder(second, {"--- load panel: Slot0 holds \"Ada\", chapter \"\", date \"3.9.19 | 14:05\"",
                           "--- load panel: Slot1 is empty", "--- load panel: saving \"Bo\" to Slot1",
                           "--- load panel: saved \"Bo\"", "--- load panel: Slot0 holds \"Ada\"",
                           "--- load panel: asking to overwrite", "--- load panel: answered yes",
                           "--- kana keyboard: Ada\n", "--- kana keyboard: \n", "--- kana keyboard: done \"Cy\"",
                           "--- load panel: saving \"Cy\" to Slot0", "--- load panel: saved \"Cy\"",
                           "--- load panel: Slot0 holds \"Cy\", chapter \"\", date \"1.1.20 | 9:00\""});
    const nlohmann::json cy = Dump(out, "Slot0.meta");
    ASSERT_TRUE(cy.is_object()) << cy.dump();
    EXPECT_EQ(cy.value("DescriptiveName", ""), "Cy");
    EXPECT_EQ(cy.value("Date", ""), "2020-01-01T09:00:00");
    const nlohmann::json bo = Dump(out, "Slot1.meta");
    ASSERT_TRUE(bo.is_object()) << bo.dump();
    EXPECT_EQ(bo.value("DescriptiveName", ""), "Bo");
    EXPECT_FALSE(fs::exists(out / "data/Slot2.vyn"));
    const nlohmann::json boState = Dump(out, "Slot1.vyn");
    ASSERT_TRUE(boState.is_object()) << boState.dump();

    const GameRun third = Launch(out, "saveslots-delete.input", "--- load panel: Slot0 holds \"Bo\"", "",
                                 "2020-01-02T10:00", {});
    ExpectRunWithoutFaults(third);
    ExpectInOrder(third, {"--- main menu: load", "--- load panel: Slot0 holds \"Cy\"",
                          "--- load panel: asking to delete", "--- load panel: answered no",
                          "--- load panel: Slot0 holds \"Cy\"", "--- load panel: asking to delete",
                          "--- load panel: answered yes", "--- load panel: deleted Slot0",
                          "--- load panel: Slot0 holds \"Bo\", chapter \"\", date \"1.1.20 | 9:00\""});
    for (const char* gone : {"Slot1.vyn", "Slot1.meta"}) {
        EXPECT_FALSE(fs::exists(out / "data" / gone)) << gone;
    }
    const nlohmann::json first0 = Dump(out, "Slot0.meta");
    ASSERT_TRUE(first0.is_object()) << first0.dump();
    EXPECT_EQ(first0.value("DescriptiveName", ""), "Bo");
    const nlohmann::json movedState = Dump(out, "Slot0.vyn");
    ASSERT_TRUE(movedState.is_object()) << movedState.dump();
    EXPECT_EQ(movedState, boState);
}

// The kana and roman keyboard of the Save tab is played with the arrow keys and Return alone.
TEST(SaveSlotsE2ETest, ASaveIsNamedWithTheArrowKeysAndReturnAlone) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SaveSlotsArrows";
    const GameRun run = e2etest::RunOnStagedSet(out, "PumpStation", "saveslots-arrows.input",
                                                "--- load panel: saved \"BA\"", "", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- kana keyboard: open", "--- kana keyboard: on B", "--- kana keyboard: B\n",
                        "--- kana keyboard: on A", "--- kana keyboard: BA\n", "--- kana keyboard: on Done",
                        "--- kana keyboard: done \"BA\"", "--- load panel: saved \"BA\""});
    const nlohmann::json record = Dump(out, "Slot0.meta");
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record.value("DescriptiveName", ""), "BA");
}

} // namespace
