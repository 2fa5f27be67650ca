// The demo set played headless to a save: the player points at and taps the set's objects, takes a
// keycard from the toolbox, uses it on the door (it becomes a ticket), saves at the diary and gives
// the ticket to the neighbour. The slot written by the story's save tag holds the game as it was at
// the diary; the working state written when the run ends holds the game after it.
#include "tests/support/GameRun.h"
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
using testsupport::LogShot;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

TEST(SetDemoSaveE2ETest, ObjectsGiveSwapAndTakeItemsAndTheDiarySavesThemToSlotOne) {
    const std::vector<LogShot> shots = {
        {"--- inventory shown for Door", "setdemo-inventory.png"},         // the door's "item": the keycard
        {"--- item pop-up: Keycard has become Ticket", "setdemo-replaced.png"}, // the keycard is a ticket
        {"--- item pop-up: Ticket removed", "setdemo-removed.png"},            // the ticket given away
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SetDemoSave";
    fs::remove_all(out);
    const GameRun run =
        testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                    " --headless --size 640x360 --seed 5 --data-dir data --scene SetDemo" +
                                    " --frames 3000 --quit-on '--- set object Neighbor: look' --input " + ShellQuoted(kData / "setdemo-save.input") +
                                    testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;

    // In the order the script plays them.
    const char* expected[] = {
        "--- set menu over 4 objects",        "--- set object Diary: look",
        "--- set object Toolbox: use",        "--- dialogue request SetDemo node Toolbox",
        "--- set object Door: useKeycard",    "--- dialogue request SetDemo node DoorKeycard",
        "--- set object Diary: use",          "--- dialogue request SetDemo node Diary",
        "--- set object Neighbor: useTicket", "--- dialogue request SetDemo node NeighborTicket",
        "--- set object Neighbor: look",
    };
    std::size_t from = 0;
    for (const char* line : expected) {
        const std::size_t at = run.log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << line << "\n"
                                         << run.log;
        from = at;
    }

    // The slot: saved at the diary, with the ticket still held.
    const nlohmann::json slot =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot1.vyn");
    ASSERT_TRUE(slot.is_object()) << slot.dump();
    EXPECT_EQ(slot.value("$inventory_keycard", ""), "false");
    EXPECT_EQ(slot.value("$inventory_ticket", ""), "true");
    EXPECT_EQ(slot.value("$toolboxEmpty", ""), "true");
    EXPECT_EQ(slot.value("$doorOpen", ""), "true");
    EXPECT_EQ(slot.value("$diaryRead", ""), "true");
    EXPECT_EQ(slot.value("$diaryEntries", ""), "1");
    EXPECT_EQ(slot.value("currentSet", ""), "SetDemo");
    // Saved in the middle of the diary's dialogue, which a continue resumes.
    EXPECT_EQ(slot.value("currDialog", ""), "SetDemo");
    EXPECT_EQ(slot.value("currNode", ""), "Diary");
    // Nothing that happened after the save.
    EXPECT_FALSE(slot.contains("$gaveTicket")) << slot.dump();

    const nlohmann::json meta =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot1.meta");
    ASSERT_TRUE(meta.is_object()) << meta.dump();
    EXPECT_EQ(meta.value("DescriptiveName", ""), "Street");
    EXPECT_EQ(meta.value("Set", ""), "SetDemo");

    // The working state at the end: the ticket given to the neighbour.
    const nlohmann::json state =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$inventory_ticket", ""), "false");
    EXPECT_EQ(state.value("$gaveTicket", ""), "true");
    EXPECT_EQ(state.value("$ach_item_count", ""), "2");
    EXPECT_EQ(state.value("$lookedAtNeighbor", ""), "true");

    testsupport::ExpectShotsMatch(run, out, kData, shots);
}

} // namespace
