// The inventory demo played headless by pointer and by keys: the ring opens on the set's objects, the
// whole inventory opens from the bag, an item's option line plays its dialogue and returns to the
// inventory, and the item used on the door through the ring's "item" verb becomes another, read in
// the pop-up.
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
using testsupport::Shot;

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The story events both runs log, in order.
const std::vector<std::string> kEvents = {
    "--- set object Toolbox: use",          "--- dialogue request SetDemo node Toolbox",
    "--- set object Bag: use",              "--- dialogue request SetDemo node KeycardLook",
    "--- set object Door: useKeycard",      "--- dialogue request SetDemo node DoorKeycard",
};

GameRun Play(const fs::path& out, const std::string& input, int frames, const std::vector<Shot>& shots) {
    fs::remove_all(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                       " --headless --size 640x360 --seed 3 --data-dir data --scene InventoryDemo" +
                                       " --frames " + std::to_string(frames) + " --input " +
                                       ShellQuoted(kReferences / input) + testsupport::ScreenshotArguments(shots));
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
    const std::vector<Shot> shots = {
        {495, "inventory-options.png"}, // the keycard's option lines above the inventory's grid
        {1080, "inventory-popup.png"},  // the keycard has become a ticket
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "InventoryDemoMouse";
    const GameRun run = Play(out, "inventory-mouse.input", 1260, shots);
    ExpectPlayedThrough(run, out);
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

TEST(InventoryDemoE2ETest, ByKeysTheRingAndTheInventoryAreSteeredAndTheItemIsUsedOnTheDoor) {
    const std::vector<Shot> shots = {
        {1290, "inventory-keys-ring.png"}, // the door's ring, "item" reached by the arrows and captioned
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "InventoryDemoKeys";
    const GameRun run = Play(out, "inventory-keys.input", 1600, shots);
    ExpectPlayedThrough(run, out);
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

} // namespace
