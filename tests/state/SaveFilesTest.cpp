#include "src/state/ArgumentError.h"
#include "src/state/Configuration.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/SaveFormat.h"
#include "src/state/detail/MemoryFiles.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/StateFixture.h"

#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using game::Memory;
using game::SaveDisplayInfo;
using game::SaveFormat;
using game::SaveSlotType;
using game::detail::StateStorage;

class SaveFilesTest : public testsupport::StateFixture {
protected:
    // Files are put in place directly, so the folder must be there.
    SaveFilesTest() { EXPECT_TRUE(StateStorage::CreateFolder().Ok()); }

    game::StringTable ReadTable(std::string_view name) {
        auto table = StateStorage::ReadTable(name);
        EXPECT_TRUE(table.Ok()) << table.error;
        return table.Ok() ? *table.value : game::StringTable{};
    }
    // Writes a slot pair as the slot save does, with a chosen date.
    void MakeSave(const std::string& name, const std::string& set, game::SaveDate date) {
        ASSERT_TRUE(StateStorage::WriteTable(name + ".vyn", {{"currentSet", set}}).Ok());
        SaveDisplayInfo info;
        info.DescriptiveName = name;
        info.Set = set;
        info.Date = date;
        ASSERT_TRUE(StateStorage::WriteDisplayInfo(name + ".meta", info).Ok());
    }
};

TEST_F(SaveFilesTest, FlushWritesOnlyWhenChangedOrForced) {
    EXPECT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_FALSE(data.Has("Core_Memory.vyn"));
    Memory::Set("$coins", 3);
    EXPECT_TRUE(Memory::MemoryTableChanged());
    EXPECT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_FALSE(Memory::MemoryTableChanged());
    EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$coins"), "3");
    EXPECT_EQ(log.Count("--- Saved Game to "), 1);

    // The second flush without a write writes nothing.
    data.Write("Core_Memory.vyn", {1, 2, 3});
    EXPECT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_EQ(data.Read("Core_Memory.vyn"), (std::vector<std::uint8_t>{1, 2, 3}));
    // Forced, it writes the state and the settings.
    EXPECT_TRUE(Memory::FlushToStorage(true, false));
    EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$coins"), "3");
    EXPECT_TRUE(data.Has("Core_Memory.cfg"));
}

TEST_F(SaveFilesTest, FlushWhileLockedWritesTheSnapshot) {
    Memory::Set("$v", "before");
    Memory::LockState();
    Memory::Set("$v", "during");
    ASSERT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$v"), "before");
}

TEST_F(SaveFilesTest, FlushReplacesTheWorkingStateWithoutLeavingTemporaries) {
    Memory::Set("$v", "1");
    ASSERT_TRUE(Memory::FlushToStorage(false, false));
    Memory::Set("$v", "2");
    ASSERT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$v"), "2");
    EXPECT_EQ(data.Files(), (std::vector<std::string>{"Core_Memory.vyn"}));
}

TEST_F(SaveFilesTest, SlotSaveCopiesTheStateAndWritesTheRecord) {
    Memory::Set("currentSet", "Rooftop");
    Memory::Set("$chapter", 2);
    Memory::LockState();
    Memory::Set("$chapter", 3);
    ASSERT_TRUE(Memory::SaveGameNow("Slot1", "Before the fight"));
    // Saved while locked: the slot holds the state from before the lock.
    EXPECT_EQ(ReadTable("Slot1.vyn").at("$chapter"), "2");
    auto info = StateStorage::ReadDisplayInfo("Slot1.meta");
    ASSERT_TRUE(info.Ok()) << info.error;
    EXPECT_EQ(info.value->DescriptiveName, "Before the fight");
    EXPECT_EQ(info.value->Set, "Rooftop");
    EXPECT_EQ(info.value->Chapter, "3");
    EXPECT_GT(info.value->Date, game::SaveDate::FromCalendar(2020, 1, 1));

    // Saving again into the same name replaces both files.
    Memory::UnlockState();
    Memory::Set("$chapter", 4);
    ASSERT_TRUE(Memory::SaveGameNow("Slot1", "Later"));
    EXPECT_EQ(ReadTable("Slot1.vyn").at("$chapter"), "4");
    EXPECT_EQ(StateStorage::ReadDisplayInfo("Slot1.meta").value->DescriptiveName, "Later");
}

TEST_F(SaveFilesTest, SlotSaveOfAnUnwrittenStoreStillWritesTheSlot) {
    ASSERT_TRUE(Memory::SaveGameNow("AUTO_SAVE", "AUTO_SAVE"));
    EXPECT_TRUE(data.Has("AUTO_SAVE.vyn"));
    EXPECT_TRUE(data.Has("AUTO_SAVE.meta"));
}

TEST_F(SaveFilesTest, ListingIndexesRecordsByPositionAndCounts) {
    MakeSave("Slot0", "A", game::SaveDate::FromCalendar(2026, 1, 1));
    MakeSave("Slot2", "B", game::SaveDate::FromCalendar(2026, 3, 1));
    MakeSave("AUTO_SAVE", "C", game::SaveDate::FromCalendar(2026, 5, 1));
    MakeSave("EX_SAVE", "D", game::SaveDate::FromCalendar(2026, 6, 1));
    const auto names = Memory::SaveFiles();
    EXPECT_EQ(names, (std::vector<std::string>{"Slot0.vyn", "Slot2.vyn"}));
    ASSERT_NE(SaveDisplayInfo::GetDisplayInfoForSlot(0), nullptr);
    ASSERT_NE(SaveDisplayInfo::GetDisplayInfoForSlot(1), nullptr);
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(0)->Set, "A");
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(1)->Set, "B");
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(2), nullptr);
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(-1), nullptr);
    EXPECT_EQ(Memory::NumberOfSavedGames(), 2);
    EXPECT_EQ(Memory::GetMostRecentSaveSlot(), 1);
    // The EX save is counted here, the automatic one is not.
    Memory::UpdateSaveLength();
    EXPECT_EQ(Memory::NumberOfSavedGames(), 3);
}

// Copies kept aside and leftovers of writes carry the extension inside their names; they are no slots,
// neither in the listing nor in the count, and their records do not shift the slots' records.
TEST_F(SaveFilesTest, ListingLeavesOutFilesThatOnlyHoldTheExtensionsInTheirNames) {
    MakeSave("Slot0", "A", game::SaveDate::FromCalendar(2026, 1, 1));
    MakeSave("Slot1", "B", game::SaveDate::FromCalendar(2026, 2, 1));
    const std::vector<std::uint8_t> bytes(16, 0xff);
    for (const char* name : {"Slot0.vyn.refused", "Slot1.vyn.refused-2", "Slot0.meta.refused", "Slot2.vyn.old",
                             "Slot0.vynx"}) {
        data.Write(name, bytes);
    }
    log.Clear();
    EXPECT_EQ(Memory::SaveFiles(), (std::vector<std::string>{"Slot0.vyn", "Slot1.vyn"}));
    EXPECT_EQ(Memory::NumberOfSavedGames(), 2);
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(1)->Set, "B");
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(2), nullptr);
    EXPECT_EQ(log.Count("damaged"), 0) << log.All();
    Memory::UpdateSaveLength();
    EXPECT_EQ(Memory::NumberOfSavedGames(), 2);
    // The copies are left as they were.
    EXPECT_EQ(data.Read("Slot0.vyn.refused"), bytes);
}

TEST_F(SaveFilesTest, ListingSkipsABadRecordAndGoesOn) {
    MakeSave("Slot0", "A", game::SaveDate::FromCalendar(2026, 1, 1));
    MakeSave("Slot1", "B", game::SaveDate::FromCalendar(2026, 2, 1));
    MakeSave("Slot2", "C", game::SaveDate::FromCalendar(2026, 3, 1));
    (void)Memory::SaveFiles();
    ASSERT_NE(SaveDisplayInfo::GetDisplayInfoForSlot(1), nullptr);
    auto bytes = data.Read("Slot1.meta");
    bytes.resize(bytes.size() / 2);
    data.Write("Slot1.meta", bytes);
    log.Clear();
    const auto names = Memory::SaveFiles();
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(log.Count("Slot1.meta"), 1);
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(0)->Set, "A");
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(1), nullptr);
    EXPECT_EQ(SaveDisplayInfo::GetDisplayInfoForSlot(2)->Set, "C");
    EXPECT_EQ(Memory::GetMostRecentSaveSlot(), 2);
    EXPECT_EQ(data.Read("Slot1.meta"), bytes);
}

TEST_F(SaveFilesTest, MostRecentWithoutSavesIsMinusOne) {
    EXPECT_EQ(Memory::GetMostRecentSaveSlot(), -1);
    EXPECT_TRUE(Memory::SaveFiles().empty());
}

TEST_F(SaveFilesTest, DeleteRemovesBothFilesWherePresent) {
    MakeSave("Slot3", "A", {});
    ASSERT_TRUE(Memory::HasSave("Slot3"));
    Memory::DeleteDesktop("Slot3");
    EXPECT_FALSE(Memory::HasSave("Slot3"));
    EXPECT_FALSE(data.Has("Slot3.meta"));
    Memory::DeleteDesktop("Slot3");
    EXPECT_EQ(testsupport::ErrorLines(log), 0);
}

TEST_F(SaveFilesTest, NamesForTypes) {
    Memory::SetSaveSlot(3);
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::STANDARD, -1), "Slot3");
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::STANDARD, 1), "Slot1");
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::CONTINUE, 0), "");
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::AUTO, 0), "AUTO_SAVE");
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::QUICK, 0), "QUICK_SAVE");
    EXPECT_EQ(SaveFormat::GetNameForType(SaveSlotType::EX, 0), "EX_SAVE");
    EXPECT_THROW(SaveFormat::GetNameForType(static_cast<SaveSlotType>(5), 0), game::ArgumentError);
    EXPECT_EQ(SaveFormat::GetNameForSlot(4), "Slot4");
}

TEST_F(SaveFilesTest, RefreshReadsTheWorkingStateAndUnlocks) {
    ASSERT_TRUE(StateStorage::WriteTable("Core_Memory.vyn", {{"$from", "file"}}).Ok());
    Memory::Set("$old", "x");
    Memory::LockState();
    bool called = false;
    EXPECT_TRUE(Memory::RefreshFromStorage([&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(Memory::ShouldRestore());
    EXPECT_TRUE(Memory::IsUndefined("$old"));
    EXPECT_EQ(Memory::Get("$from", "").Text(), "file");
}

TEST_F(SaveFilesTest, SlotReadLoadsAGoodSlotThroughTheWorkingState) {
    ASSERT_TRUE(StateStorage::WriteTable("Slot0.vyn", {{"currentSet", "Bar"}}).Ok());
    Memory::Set("$current", "game");
    std::string error;
    EXPECT_EQ(game::detail::ReadSlotIntoStore("Slot0", error), game::detail::SlotReadOutcome::Loaded);
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Bar");
    EXPECT_TRUE(Memory::IsUndefined("$current"));
    EXPECT_EQ(data.Read("Core_Memory.vyn"), data.Read("Slot0.vyn"));
    EXPECT_EQ(game::detail::ReadSlotIntoStore("Slot4", error), game::detail::SlotReadOutcome::Missing);
}

// Every damaged working-state or slot file is refused, logs once naming the file, and leaves the
// store and every file as they were.
TEST_F(SaveFilesTest, DamagedStateFilesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(StateStorage::WriteTable("Slot0.vyn", {{"currentSet", "Bar"}, {"$chapter", "2"}}).Ok());
    const auto good = data.Read("Slot0.vyn");
    std::vector<std::vector<std::uint8_t>> bad = {{}, {0x00}, std::vector<std::uint8_t>(100, 0xff)};
    for (size_t cut = 1; cut < good.size(); cut += 3) {
        bad.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    }

    Memory::Set("$current", "game");
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    const auto workingState = data.Read("Core_Memory.vyn");
    for (const auto& bytes : bad) {
        data.Write("Slot0.vyn", bytes);
        log.Clear();
        std::string error;
        EXPECT_EQ(game::detail::ReadSlotIntoStore("Slot0", error), game::detail::SlotReadOutcome::Refused)
            << bytes.size() << " bytes";
        EXPECT_NE(error.find("Slot0.vyn"), std::string::npos) << error;
        EXPECT_EQ(log.Count("Slot0.vyn"), 1);
        EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
        EXPECT_EQ(data.Read("Core_Memory.vyn"), workingState);
        EXPECT_EQ(data.Read("Slot0.vyn"), bytes);

        data.Write("Core_Memory.vyn", bytes);
        log.Clear();
        EXPECT_FALSE(Memory::RefreshFromStorage());
        EXPECT_EQ(log.Count("Core_Memory.vyn"), 1);
        EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
        data.Write("Core_Memory.vyn", workingState);
    }
    // The accepted case: the good slot loads.
    data.Write("Slot0.vyn", good);
    std::string error;
    EXPECT_EQ(game::detail::ReadSlotIntoStore("Slot0", error), game::detail::SlotReadOutcome::Loaded);
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Bar");
}

// A working state that does not read is moved aside, whole, before the next flush writes the
// current game over its place; a later refusal keeps the older copy beside it, and no copy is a save.
TEST_F(SaveFilesTest, RefusedWorkingStateIsKeptAsideFromTheNextFlush) {
    Memory::Set("$current", "game");
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    const auto good = data.Read("Core_Memory.vyn");
    const std::vector<std::vector<std::uint8_t>> bad = {
        {0x00}, std::vector<std::uint8_t>(100, 0xff), {good.begin(), good.begin() + 20}};
    const char* asides[] = {"Core_Memory.vyn.refused", "Core_Memory.vyn.refused-2",
                            "Core_Memory.vyn.refused-3"};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const auto& bytes = bad[i];
        data.Write("Core_Memory.vyn", bytes);
        log.Clear();
        EXPECT_FALSE(Memory::RefreshFromStorage());
        EXPECT_EQ(log.Count("Core_Memory.vyn refused"), 1) << log.All();
        EXPECT_EQ(log.Count(std::string("the file is kept as ") + data.PathOf(asides[i]).string()), 1)
            << log.All();
        EXPECT_FALSE(data.Has("Core_Memory.vyn"));
        EXPECT_EQ(data.Read(asides[i]), bytes);

        Memory::Set("$current", "next");
        ASSERT_TRUE(Memory::FlushToStorage(false, false));
        EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$current"), "next");
        for (std::size_t j = 0; j <= i; ++j) {
            EXPECT_EQ(data.Read(asides[j]), bad[j]);
        }
        EXPECT_TRUE(Memory::SaveFiles().empty());
    }
}

// A settings or working-state file left unreadable by the last run and not read in this one is kept
// aside before the first write over its place: the flush, the slot load's copy, a settings change.
TEST_F(SaveFilesTest, AnUnreadFileThatDoesNotReadIsKeptAsideBeforeTheFirstWrite) {
    const std::vector<std::uint8_t> bad = {0x00, 0x01, 0x02};
    const struct {
        const char* name;
        const char* file;
        std::function<void()> write;
    } cases[] = {
        {"flush", "Core_Memory.vyn",
         [] {
             Memory::Set("$v", "1");
             ASSERT_TRUE(Memory::FlushToStorage(false, false));
         }},
        {"slot load", "Core_Memory.vyn",
         [] {
             ASSERT_TRUE(StateStorage::WriteTable("Slot2.vyn", {{"$v", "2"}}).Ok());
             std::string error;
             ASSERT_EQ(game::detail::ReadSlotIntoStore("Slot2", error),
                       game::detail::SlotReadOutcome::Loaded);
         }},
        {"settings change", "Core_Memory.cfg",
         [] {
             Memory::Set("textSpeed", "3");
         }},
    };
    for (const auto& c : cases) {
        testsupport::ResetGameState();
        for (const std::string& file : data.Files()) {
            std::filesystem::remove(data.PathOf(file));
        }
        data.Write(c.file, bad);
        log.Clear();
        c.write();
        EXPECT_EQ(data.Read(std::string(c.file) + ".refused"), bad) << c.name;
        EXPECT_EQ(log.Count("refused before it was written over"), 1) << c.name << "\n" << log.All();
        EXPECT_EQ(log.Count(data.PathOf(std::string(c.file) + ".refused").string()), 1) << c.name;
        EXPECT_NE(data.Read(c.file), bad) << c.name;
    }
}

// When the refused file cannot be moved (here a folder holds the name), the log line says so.
TEST_F(SaveFilesTest, RefusedWorkingStateThatCannotMoveIsReported) {
    std::filesystem::create_directories(data.PathOf("Core_Memory.vyn.refused") / "old");
    data.Write("Core_Memory.vyn", {0x00});
    EXPECT_FALSE(Memory::RefreshFromStorage());
    EXPECT_EQ(log.Count("it could not be kept aside"), 1) << log.All();
    EXPECT_EQ(data.Read("Core_Memory.vyn"), (std::vector<std::uint8_t>{0x00}));
}

} // namespace

namespace {

// A write that breaks off (a full disk, a crash) leaves the previous working state whole, and the
// store stays marked as changed so the next flush writes it again.
TEST_F(SaveFilesTest, BrokenFlushKeepsThePreviousWorkingState) {
    Memory::Set("$v", "first");
    ASSERT_TRUE(Memory::FlushToStorage(false, false));
    const auto before = data.Read("Core_Memory.vyn");
    for (const bool leaveTemporary : {false, true}) {
        Memory::Set("$v", "second");
        engine::DataFolder::SetWriteFaultForTesting(engine::DataFolder::WriteFault{10, leaveTemporary});
        log.Clear();
        EXPECT_FALSE(Memory::FlushToStorage(false, false));
        engine::DataFolder::SetWriteFaultForTesting(std::nullopt);
        EXPECT_EQ(log.Count("Core_Memory.vyn"), 1) << log.All();
        EXPECT_EQ(data.Read("Core_Memory.vyn"), before);
        EXPECT_TRUE(Memory::MemoryTableChanged());
        // A leftover temporary file is no save.
        EXPECT_TRUE(Memory::SaveFiles().empty());
    }
    ASSERT_TRUE(Memory::FlushToStorage(false, false));
    EXPECT_EQ(ReadTable("Core_Memory.vyn").at("$v"), "second");
}

// A slot save whose flush breaks off writes no slot, so an older save in that slot stays whole.
TEST_F(SaveFilesTest, BrokenSlotSaveKeepsTheOlderSave) {
    Memory::Set("$v", "old");
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "Old"));
    const auto oldState = data.Read("Slot0.vyn");
    const auto oldRecord = data.Read("Slot0.meta");
    Memory::Set("$v", "new");
    engine::DataFolder::SetWriteFaultForTesting(engine::DataFolder::WriteFault{10, false});
    EXPECT_FALSE(Memory::SaveGameNow("Slot0", "New"));
    engine::DataFolder::SetWriteFaultForTesting(std::nullopt);
    EXPECT_EQ(data.Read("Slot0.vyn"), oldState);
    EXPECT_EQ(data.Read("Slot0.meta"), oldRecord);
}

// A slot is two files written one after the other, the state first; a save stopped between them
// leaves a state and a record of different saves, or a state without a record. The state file carries
// its record, so the listing writes that record again and the slot shows the save that was made. What
// cannot be mended (no state file, one that does not read) is marked as damaged. Slots written before
// the stamp existed list as whole.
TEST_F(SaveFilesTest, ListingMendsASlotWhoseSaveStoppedBetweenItsFiles) {
    Memory::Set("$v", "old");
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "Old"));
    const auto oldState = data.Read("Slot0.vyn");
    const auto oldRecord = data.Read("Slot0.meta");
    Memory::Set("$v", "new");
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "New"));
    const auto newState = data.Read("Slot0.vyn");
    const auto newRecord = data.Read("Slot0.meta");
    ASSERT_NE(oldState, newState);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> state, record; // empty: no such file
        bool damaged;
        std::vector<std::uint8_t> recordAfter;
        const char* shown;
    };
    const Case cases[] = {
        {"both new", newState, newRecord, false, newRecord, "New"},
        {"killed before the record", newState, oldRecord, false, newRecord, "New"},
        {"a first save killed before its record", newState, {}, false, newRecord, "New"},
        {"record first, killed before the state", oldState, newRecord, false, oldRecord, "Old"},
        {"no state file", {}, newRecord, true, newRecord, "New"},
        {"a state file that does not read", {0x00, 0x01}, newRecord, true, newRecord, "New"},
    };
    for (const Case& c : cases) {
        if (c.state.empty()) {
            ASSERT_TRUE(StateStorage::Delete("Slot0.vyn").Ok());
        } else {
            data.Write("Slot0.vyn", c.state);
        }
        if (c.record.empty()) {
            ASSERT_TRUE(StateStorage::Delete("Slot0.meta").Ok());
        } else {
            data.Write("Slot0.meta", c.record);
        }
        log.Clear();
        (void)Memory::SaveFiles();
        const SaveDisplayInfo* info = SaveDisplayInfo::GetDisplayInfoForSlot(0);
        if (c.state.empty()) {
            // A record without its state file is no slot: it is left out.
            EXPECT_EQ(info, nullptr) << c.name;
        } else {
            ASSERT_NE(info, nullptr) << c.name;
            EXPECT_EQ(info->Damaged, c.damaged) << c.name;
            EXPECT_EQ(info->DescriptiveName, c.shown) << c.name;
        }
        EXPECT_EQ(log.Count("Save Slot0 is damaged"), c.damaged ? 1 : 0) << c.name << "\n" << log.All();
        EXPECT_EQ(log.Count("was written again from"), c.record == c.recordAfter ? 0 : 1) << c.name;
        EXPECT_EQ(data.Read("Slot0.meta"), c.recordAfter) << c.name;
        EXPECT_EQ(data.Read("Slot0.vyn"), c.state) << c.name << ": the state file is never changed";
    }
    // A slot from before the stamps.
    MakeSave("Slot0", "A", game::SaveDate::FromCalendar(2026, 1, 1));
    (void)Memory::SaveFiles();
    ASSERT_NE(SaveDisplayInfo::GetDisplayInfoForSlot(0), nullptr);
    EXPECT_FALSE(SaveDisplayInfo::GetDisplayInfoForSlot(0)->Damaged);

    // The stamp is the slot's, not a variable of the game it loads.
    data.Write("Slot0.vyn", newState);
    std::string error;
    ASSERT_EQ(game::detail::ReadSlotIntoStore("Slot0", error), game::detail::SlotReadOutcome::Loaded)
        << error;
    EXPECT_EQ(Memory::Get("$v", "").Text(), "new");
    EXPECT_TRUE(Memory::IsUndefined(std::string(SaveFormat::SAVE_STAMP_KEY)));
    EXPECT_TRUE(Memory::IsUndefined(std::string(SaveFormat::SAVE_RECORD_KEY)));
}

// Each start (the settings read) and each slot save removes what interrupted writes left behind,
// once it is old enough that no other copy of the game can still be writing it.
TEST_F(SaveFilesTest, LeftoversOfInterruptedWritesGoAtStartAndAtSaving) {
    const auto leaveTemporary = [&] {
        engine::DataFolder::SetWriteFaultForTesting(engine::DataFolder::WriteFault{5, true});
        EXPECT_FALSE(StateStorage::WriteTable("Core_Memory.vyn", {{"$v", "1"}}).Ok());
        engine::DataFolder::SetWriteFaultForTesting(std::nullopt);
        for (const std::string& name : data.Files()) {
            if (name.starts_with(".vyn-tmp-")) {
                std::filesystem::last_write_time(data.PathOf(name),
                                                 std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::minutes(5));
            }
        }
    };
    const auto temporaries = [&] {
        int count = 0;
        for (const std::string& name : data.Files()) {
            count += name.starts_with(".vyn-tmp-") ? 1 : 0;
        }
        return count;
    };
    leaveTemporary();
    leaveTemporary();
    ASSERT_EQ(temporaries(), 2);
    log.Clear();
    Memory::RestoreConfiguration();
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(log.Count("Removed 2 leftover temporary files"), 1) << log.All();
    leaveTemporary();
    ASSERT_TRUE(Memory::SaveGameNow("Slot0", "Zero"));
    EXPECT_EQ(temporaries(), 0);
}

} // namespace
