// The standard slots after deletions: saving into the spare slot after deleting one never writes over
// another save, and the saves that were there keep their names, records and state.
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/SaveFormat.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using game::Memory;
using game::SaveDisplayInfo;
using game::SaveFormat;
using game::detail::StateStorage;

class SaveSlotOrderTest : public testsupport::StateFixture {
protected:
    SaveSlotOrderTest() { EXPECT_TRUE(StateStorage::CreateFolder().Ok()); }

    // What the slot menus do: close the gaps, then save into the first place after the last save.
    void SaveNew(const std::string& name) {
        Memory::DefragmentSaveFiles();
        const int spare = static_cast<int>(Memory::SaveFiles().size());
        Memory::Set("$name", name);
        ASSERT_TRUE(Memory::SaveGameNow(SaveFormat::GetNameForSlot(spare), name));
    }
    void DeleteAt(int place) { Memory::DeleteDesktop(SaveFormat::GetNameForSlot(place)); }

    // Each slot file's record name, checked against the save's own state.
    std::map<std::string, std::string> Slots() {
        std::map<std::string, std::string> slots;
        const auto names = Memory::SaveFiles();
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            const std::string& file = names[static_cast<std::size_t>(i)];
            auto table = StateStorage::ReadTable(file);
            EXPECT_TRUE(table.Ok()) << file;
            const SaveDisplayInfo* info = SaveDisplayInfo::GetDisplayInfoForSlot(i);
            const std::string shown = info ? info->DescriptiveName : "(no record)";
            EXPECT_EQ(table.Ok() ? table.value->at("$name") : "", shown) << file;
            slots[file] = shown;
        }
        return slots;
    }
};

struct Step {
    char what; // 's' save a new one named `name`, 'd' delete the save at `place`
    const char* name;
    int place;
};

struct OrderCase {
    const char* title;
    std::vector<Step> steps;
    std::map<std::string, std::string> slots;
};

class SlotOrder : public SaveSlotOrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SlotOrder, ANewSaveNeverWritesOverAnother) {
    for (const Step& step : GetParam().steps) {
        if (step.what == 's') {
            SaveNew(step.name);
        } else {
            DeleteAt(step.place);
        }
    }
    EXPECT_EQ(Slots(), GetParam().slots);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SlotOrder,
    ::testing::Values(OrderCase{"DeleteTheFirst",
                                {{'s', "A", 0}, {'s', "B", 0}, {'s', "C", 0}, {'d', "", 0}, {'s', "D", 0}},
                                {{"Slot0.vyn", "B"}, {"Slot1.vyn", "C"}, {"Slot2.vyn", "D"}}},
                      OrderCase{"DeleteTheMiddle",
                                {{'s', "A", 0}, {'s', "B", 0}, {'s', "C", 0}, {'d', "", 1}, {'s', "D", 0}},
                                {{"Slot0.vyn", "A"}, {"Slot1.vyn", "C"}, {"Slot2.vyn", "D"}}},
                      OrderCase{"DeleteTheLast",
                                {{'s', "A", 0}, {'s', "B", 0}, {'d', "", 1}, {'s', "C", 0}},
                                {{"Slot0.vyn", "A"}, {"Slot1.vyn", "C"}}},
                      OrderCase{"DeleteAll",
                                {{'s', "A", 0}, {'s', "B", 0}, {'d', "", 0}, {'d', "", 0}, {'s', "C", 0}},
                                {{"Slot0.vyn", "C"}}},
                      OrderCase{
                          "DeleteTwiceThenFill",
                          {{'s', "A", 0},
                           {'s', "B", 0},
                           {'s', "C", 0},
                           {'s', "D", 0},
                           {'d', "", 0},
                           {'d', "", 1},
                           {'s', "E", 0},
                           {'s', "F", 0}},
                          {{"Slot0.vyn", "B"}, {"Slot1.vyn", "D"}, {"Slot2.vyn", "E"}, {"Slot3.vyn", "F"}}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(SaveSlotOrderTest, GapsLeftOnDiskCloseAndKeepEverySave) {
    // Files as an older build left them: a gap, a record without its state, a save without a record.
    Memory::Set("$name", "A");
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "A"));
    Memory::Set("$name", "B");
    ASSERT_TRUE(Memory::SaveGameNow("Slot2", "B"));
    Memory::Set("$name", "(no record)");
    ASSERT_TRUE(Memory::SaveGameNow("Slot4", "x"));
    ASSERT_TRUE(StateStorage::Delete("Slot4.meta").Ok());
    // An older build's state file carries no copy of its record, so nothing can write one again.
    auto old = StateStorage::ReadTable("Slot4.vyn");
    ASSERT_TRUE(old.Ok());
    old.value->erase(std::string(SaveFormat::SAVE_RECORD_KEY));
    ASSERT_TRUE(StateStorage::WriteTable("Slot4.vyn", *old.value).Ok());
    data.Write("Slot1.meta", {1, 2, 3});
    Memory::Set("$name", "other");
    ASSERT_TRUE(Memory::SaveGameNow("Mine", "other"));

    Memory::DefragmentSaveFiles();
    EXPECT_EQ(
        Slots(),
        (std::map<std::string, std::string>{
            {"Mine.vyn", "other"}, {"Slot0.vyn", "A"}, {"Slot1.vyn", "B"}, {"Slot2.vyn", "(no record)"}}));
    EXPECT_FALSE(data.Has("Slot4.vyn"));
    EXPECT_FALSE(data.Has("Slot2.meta"));
}

} // namespace
