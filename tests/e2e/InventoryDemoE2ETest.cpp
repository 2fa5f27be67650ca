// The inventory demo played headless by pointer, by keys and on a gamepad: the ring opens on the set's
// objects, the whole inventory opens from the bag, an item's option line plays its dialogue and
// returns to the inventory, and the item used on the door through the ring's "item" verb becomes
// another, read in the pop-up. Screenshots are taken on the lines the game logs at those moments.
#include "tests/support/GameRun.h"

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

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The story events both runs log, in order.
const std::vector<std::string> kEvents = {
    "--- set object Toolbox: use",          "--- dialogue request SetDemo node Toolbox",
    "--- set object Bag: use",              "--- dialogue request SetDemo node KeycardLook",
    "--- set object Door: useKeycard",      "--- dialogue request SetDemo node DoorKeycard",
};

// Plays until the last pop-up has closed and the run has written its state; the frame count is only
// a bound for a run that goes wrong.
GameRun Play(const fs::path& out, const std::string& input, const std::vector<LogShot>& shots) {
    fs::remove_all(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                       " --headless --size 640x360 --seed 3 --data-dir data --scene InventoryDemo" +
                                       " --frames 3000 --quit-on '--- item pop-up closed: Keycard has become'" +
                                       " --input " + ShellQuoted(kReferences / input) +
                                       testsupport::ScreenshotOnArguments(shots));
}

void ExpectPlayedThrough(const GameRun& run, const fs::path& out) {
    ASSERT_EQ(run.status, 0) << run.log;
    std::size_t from = 0;
    for (const std::string& event : kEvents) {
        const std::size_t at = run.log.find(event, from);
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << event << "\n" << run.log;
        from = at;
    }
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;

    const GameRun dump = testsupport::RunIn(out / "dump", ShellQuoted(VYN_SAVE_EXECUTABLE) + " dump " +
                                                              ShellQuoted(out / "data/Core_Memory.vyn"));
    ASSERT_EQ(dump.status, 0) << dump.log;
    const nlohmann::json state = nlohmann::json::parse(dump.log, nullptr, false);
    ASSERT_TRUE(state.is_object()) << dump.log;
    EXPECT_EQ(state.value("$inventory_keycard", ""), "false");
    EXPECT_EQ(state.value("$inventory_ticket", ""), "true");
    EXPECT_EQ(state.value("$achPersist_SetDemo_Door_useKeycard", ""), "true");
    EXPECT_EQ(state.value("$ach_item_count", ""), "1");
}

TEST(InventoryDemoE2ETest, ByPointerTheWholeInventoryOpensAnItemsOptionsAndTheItemIsUsedOnTheDoor) {
    const std::vector<LogShot> shots = {
        // the keycard's option lines above the inventory's grid, the first one highlighted
        {"--- text menu DialogMenu takes input: Look at it.", "inventory-options.png"},
        // the keycard has become a ticket
        {"--- item pop-up: Keycard has become Ticket", "inventory-popup.png"},
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "InventoryDemoMouse";
    const GameRun run = Play(out, "inventory-mouse.input", shots);
    ExpectPlayedThrough(run, out);
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

// The door's ring, "item" reached by the arrows (the d-pad) and captioned: the same picture by keys
// and on the pad, whose confirm also closes the pop-ups and turns the held pages.
const std::vector<LogShot> kRingShot = {{"--- ring: item on Door", "inventory-keys-ring.png"}};

TEST(InventoryDemoE2ETest, ByKeysTheRingAndTheInventoryAreSteeredAndTheItemIsUsedOnTheDoor) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "InventoryDemoKeys";
    const GameRun run = Play(out, "inventory-keys.input", kRingShot);
    ExpectPlayedThrough(run, out);
    testsupport::ExpectShotsMatch(run, out, kReferences, kRingShot);
}

TEST(InventoryDemoE2ETest, OnAGamepadTheSameStepsReachTheSameEnd) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "InventoryDemoPad";
    const GameRun run = Play(out, "inventory-pad.input", kRingShot);
    ExpectPlayedThrough(run, out);
    testsupport::ExpectShotsMatch(run, out, kReferences, kRingShot);
}

} // namespace
