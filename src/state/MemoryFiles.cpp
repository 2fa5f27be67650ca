// The variable store's files: the working state, the settings, slot saves and their listing.
#include "src/state/detail/MemoryFiles.h"
#include "src/state/Configuration.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/SaveFormat.h"
#include "src/state/detail/MemoryState.h"
#include "src/state/detail/StateStorage.h"

#include "engine/platform/Log.h"
#include "engine/text/Hex.h"

#include <optional>

namespace game {
namespace {

using detail::StateStorage;

bool HasPart(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A settings or working-state file that does not read is about to be written over: its defaults
// or the current game go to the same name within a few frames. Moving it aside first (to its name
// with ".refused" added, replacing an older one) keeps what it held to be looked at or mended.
// Answers the end of the refusal's log line: where the file went, or why it could not go.
// Older refused files stay too: the next free name of ".refused", ".refused-2" ... ".refused-100" is
// taken (the last is replaced once all are taken).
std::string KeepRefusedAside(std::string_view name) {
    const std::string first = std::string(name) + std::string(SaveFormat::REFUSED_SUFFIX);
    std::string aside = first;
    for (int n = 2; n <= 100 && StateStorage::FileExists(aside); ++n) {
        aside = first + "-" + std::to_string(n);
    }
    const auto moved = StateStorage::Rename(name, aside);
    return moved.Ok() ? "; the file is kept as " + StateStorage::PathOf(aside)
                      : "; it could not be kept aside: " + moved.Error();
}

// The first write of the settings or the working state in a run goes over what the last run left.
// A file there that the game cannot read (so never read this run) is kept aside first: writing over
// it would lose what it held without a word.
void KeepAsideBeforeFirstWrite(std::string_view name, bool& checked, std::string_view what) {
    if (checked) {
        return;
    }
    checked = true;
    if (!StateStorage::FileExists(name)) {
        return;
    }
    if (auto table = StateStorage::ReadTable(name); !table.Ok()) {
        engine::LogError("--- " + std::string(what) + " " + StateStorage::PathOf(name) +
                         " refused before it was written over: " + table.error + KeepRefusedAside(name));
    }
}

bool EnsureFolder() {
    if (StateStorage::FolderExists()) {
        return true;
    }
    if (const auto created = StateStorage::CreateFolder(); !created.Ok()) {
        engine::LogError("--- " + created.Error());
        return false;
    }
    return true;
}

std::string StampOf(const SaveDisplayInfo& info) {
    return std::to_string(info.Date.ticks);
}

// True when the slot of this record file has a state file written by the same save. A state file
// from before the stamps has none and counts as matching.
bool StateMatchesRecord(std::string_view metaFile, const SaveDisplayInfo& info) {
    const std::string_view base = metaFile.substr(0, metaFile.rfind(SaveFormat::META));
    const std::string stateFile = std::string(base) + std::string(SaveFormat::EXTENSION);
    if (!StateStorage::FileExists(stateFile)) {
        engine::LogError("--- Save " + std::string(base) + " is damaged: its record has no state file " +
                         StateStorage::PathOf(stateFile));
        return false;
    }
    auto table = StateStorage::ReadTable(stateFile);
    if (!table.Ok()) {
        engine::LogError("--- Save " + std::string(base) + " is damaged: " + table.error);
        return false;
    }
    const auto stamp = table.value->find(SaveFormat::SAVE_STAMP_KEY);
    if (stamp == table.value->end() || stamp->second == StampOf(info)) {
        return true;
    }
    engine::LogError("--- Save " + std::string(base) + " is damaged: " + StateStorage::PathOf(stateFile) +
                     " and " + StateStorage::PathOf(metaFile) +
                     " come from different saves (the save was interrupted)");
    return false;
}

std::string ToHex(const detail::Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xf]);
    }
    return text;
}

// Empty for text that is no even run of hexadecimal digits.
std::optional<detail::Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    detail::Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = engine::HexDigit(text[i]);
        const int low = engine::HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

bool IsSlotStateFile(std::string_view file) {
    return file.ends_with(SaveFormat::EXTENSION) && !HasPart(file, SaveFormat::RESERVED_CHAR);
}

// A save writes its slot's state file, then its record. One stopped between the two (a crash, a kill,
// a full disk) leaves the new state beside the old record, or beside none for a first save. The state
// file carries the record it was saved with, so the record is written again from it and the slot
// shows the save that was made. A state file without a carried record (written before there was one),
// or whose record does not read, is left for the listing to judge.
void MendInterruptedSave(const std::string& stateFile) {
    auto table = StateStorage::ReadTable(stateFile);
    if (!table.Ok()) {
        return;
    }
    const auto carried = table.value->find(SaveFormat::SAVE_RECORD_KEY);
    const auto stamp = table.value->find(SaveFormat::SAVE_STAMP_KEY);
    if (carried == table.value->end() || stamp == table.value->end()) {
        return;
    }
    const std::string base = stateFile.substr(0, stateFile.size() - SaveFormat::EXTENSION.size());
    const std::string metaFile = base + std::string(SaveFormat::META);
    if (StateStorage::FileExists(metaFile)) {
        auto current = StateStorage::ReadDisplayInfo(metaFile);
        if (current.Ok() && StampOf(*current.value) == stamp->second) {
            return;
        }
    }
    const auto bytes = FromHex(carried->second);
    if (!bytes) {
        return;
    }
    auto record = StateStorage::DecodeDisplayInfo(*bytes, stateFile);
    if (!record.Ok() || StampOf(*record.value) != stamp->second) {
        return;
    }
    if (const auto written = StateStorage::WriteDisplayInfo(metaFile, *record.value); !written.Ok()) {
        engine::LogError("--- Save " + base +
                         " was interrupted, and its record could not be written again: " + written.Error());
        return;
    }
    engine::Log("--- Save " + base + " was interrupted between its two files; its record " +
                StateStorage::PathOf(metaFile) + " was written again from " +
                StateStorage::PathOf(stateFile));
}

} // namespace

bool Memory::FlushToStorage(bool force, bool fromSave, int /*slot*/, std::string_view /*displayName*/) {
    auto& state = detail::GetMemoryState();
    if (!state.memoryTableChanged && !force) {
        return true;
    }
    if (!fromSave && (force || Configuration::HasChanged())) {
        (void)SaveConfigurationDesktop();
    }
    if (!EnsureFolder()) {
        return false;
    }
    // Written beside the old file and renamed over it: the previous state survives a failed write.
    const std::string_view name = SaveFormat::MAIN_MEMORY_NAME;
    KeepAsideBeforeFirstWrite(name, state.workingStateFileChecked, "Working state");
    if (const auto written = StateStorage::WriteTable(name, Serialize()); !written.Ok()) {
        engine::LogError("--- Could not save the game to " + StateStorage::PathOf(name) + ": " +
                         written.Error());
        return false;
    }
    engine::Log("--- Saved Game to " + StateStorage::PathOf(name));
    state.memoryTableChanged = false;
    return true;
}

bool Memory::SaveConfigurationDesktop() {
    if (!EnsureFolder()) {
        Configuration::SetHasChanged(true);
        return false;
    }
    const std::string_view name = SaveFormat::CONFIGURATION_NAME;
    KeepAsideBeforeFirstWrite(name, detail::GetMemoryState().settingsFileChecked, "Settings file");
    if (const auto written = StateStorage::WriteTable(name, Configuration::MemoryStructure());
        !written.Ok()) {
        // Still changed, so the next forced flush tries again.
        Configuration::SetHasChanged(true);
        engine::LogError("--- Could not write the settings " + StateStorage::PathOf(name) + ": " +
                         written.Error());
        return false;
    }
    return true;
}

void Memory::RestoreConfiguration() {
    (void)RestoreConfigurationDesktop();
}

bool Memory::RestoreConfigurationDesktop() {
    // The settings are read first at start-up: the leftovers of writes a crash interrupted go then.
    StateStorage::RemoveStaleTemporaries();
    const std::string_view name = SaveFormat::CONFIGURATION_NAME;
    detail::GetMemoryState().settingsFileChecked = true;
    if (!StateStorage::FileExists(name)) {
        return false;
    }
    auto table = StateStorage::ReadTable(name);
    if (!table.Ok()) {
        engine::LogError("--- Settings file " + StateStorage::PathOf(name) +
                         " refused, keeping the current settings: " + table.error + KeepRefusedAside(name));
        return false;
    }
    Configuration::Deserialize(std::move(*table.value));
    return true;
}

bool Memory::RefreshFromStorage(const std::function<void()>& callback) {
    const std::string_view name = SaveFormat::MAIN_MEMORY_NAME;
    detail::GetMemoryState().workingStateFileChecked = true;
    if (!StateStorage::FileExists(name)) {
        return false;
    }
    auto table = StateStorage::ReadTable(name);
    if (!table.Ok()) {
        engine::LogError("--- Working state " + StateStorage::PathOf(name) +
                         " refused, keeping the current game: " + table.error + KeepRefusedAside(name));
        return false;
    }
    Deserialize(std::move(*table.value), callback);
    return true;
}

std::vector<std::string> Memory::SaveFiles() {
    std::vector<std::string> names;
    if (!StateStorage::FolderExists()) {
        return names;
    }
    auto files = StateStorage::ListFiles();
    if (!files.Ok()) {
        engine::LogError("--- Could not list the saved games: " + files.error);
        return names;
    }
    bool mended = false;
    for (const std::string& file : *files.value) {
        if (IsSlotStateFile(file)) {
            const std::string meta =
                file.substr(0, file.size() - SaveFormat::EXTENSION.size()) + std::string(SaveFormat::META);
            const bool hadRecord = StateStorage::FileExists(meta);
            MendInterruptedSave(file);
            mended = mended || (!hadRecord && StateStorage::FileExists(meta));
        }
    }
    if (mended) {
        // A record written for a first save is a new file of the folder.
        files = StateStorage::ListFiles();
        if (!files.Ok()) {
            engine::LogError("--- Could not list the saved games: " + files.error);
            return names;
        }
    }
    for (const std::string& file : *files.value) {
        if (HasPart(file, SaveFormat::RESERVED_CHAR)) {
            continue;
        }
        // Only names that end in the extensions count: a refused copy kept aside ("Slot0.vyn.refused")
        // or a leftover of a write is no slot.
        if (file.ends_with(SaveFormat::EXTENSION)) {
            names.push_back(file);
        } else if (file.ends_with(SaveFormat::META)) {
            // A record whose state file is gone is no slot: it is reported and left out.
            const std::string base = file.substr(0, file.rfind(SaveFormat::META));
            if (!StateStorage::FileExists(base + std::string(SaveFormat::EXTENSION))) {
                engine::LogError("--- Save " + base + " is damaged: its record has no state file " +
                                 StateStorage::PathOf(base + std::string(SaveFormat::EXTENSION)));
            }
        }
    }
    // Each record goes to the place of its own state file, so a slot without a record (a save of
    // an old build) or with a broken one shifts no other slot's record.
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
        const std::string& name = names[static_cast<std::size_t>(index)];
        const std::string file = name.substr(0, name.rfind(SaveFormat::EXTENSION)) + std::string(SaveFormat::META);
        if (!StateStorage::FileExists(file)) {
            SaveDisplayInfo::ClearDisplayInfoForSave(index);
            continue;
        }
        auto info = StateStorage::ReadDisplayInfo(file);
        if (info.Ok()) {
            info.value->Damaged = !StateMatchesRecord(file, *info.value);
            SaveDisplayInfo::SetDisplayInfoForSave(index, std::move(*info.value));
        } else {
            // The slot keeps its place in the listing and shows as having no record.
            engine::LogError("--- Save record " + StateStorage::PathOf(file) + " skipped: " + info.error);
            SaveDisplayInfo::ClearDisplayInfoForSave(index);
        }
    }
    // The places past the last save show no record of an earlier listing (a deleted save's).
    for (int index = static_cast<int>(names.size()); index < 5; ++index) {
        SaveDisplayInfo::ClearDisplayInfoForSave(index);
    }
    SetNumberOfSavedGames(static_cast<int>(names.size()));
    return names;
}

void Memory::UpdateSaveLength() {
    int count = 0;
    if (StateStorage::FolderExists()) {
        auto files = StateStorage::ListFiles();
        if (!files.Ok()) {
            engine::LogError("--- Could not list the saved games: " + files.error);
        } else {
            for (const std::string& file : *files.value) {
                if (file.ends_with(SaveFormat::EXTENSION) && !HasPart(file, "Core_Memory") &&
                    !HasPart(file, SaveFormat::AUTO_SAVE_NAME) &&
                    !HasPart(file, SaveFormat::QUICK_SAVE_NAME)) {
                    ++count;
                }
            }
        }
    }
    SetNumberOfSavedGames(count);
}

bool Memory::HasSave(std::string_view name) {
    return StateStorage::FileExists(std::string(name) + std::string(SaveFormat::EXTENSION));
}

void Memory::DeleteDesktop(std::string_view name) {
    for (const std::string_view extension : {SaveFormat::EXTENSION, SaveFormat::META}) {
        const std::string file = std::string(name) + std::string(extension);
        if (!StateStorage::FileExists(file)) {
            continue;
        }
        if (const auto deleted = StateStorage::Delete(file); !deleted.Ok()) {
            engine::LogError("--- " + deleted.Error());
        }
    }
    // The saves after a deleted slot move down, so the spare slot never names another save's file.
    if (name.starts_with(SaveFormat::SLOT_PREFIX)) {
        DefragmentSaveFiles();
    }
}

int Memory::GetMostRecentSaveSlot() {
    const auto names = SaveFiles();
    int best = -1;
    SaveDate bestDate;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const SaveDisplayInfo* info = SaveDisplayInfo::GetDisplayInfo(i);
        if (info == nullptr) {
            continue;
        }
        if (best < 0 || info->Date > bestDate) {
            best = i;
            bestDate = info->Date;
        }
    }
    return best;
}

namespace detail {

bool SaveSlotState(std::string_view name) {
    if (!EnsureFolder()) {
        return false;
    }
    StateStorage::RemoveStaleTemporaries();
    // The slot's old file stays until its replacement is complete. A store that was never written
    // has no working-state file yet, so the flush is forced then.
    const bool force = !StateStorage::FileExists(SaveFormat::MAIN_MEMORY_NAME);
    if (!Memory::FlushToStorage(force, true)) {
        engine::LogError("--- Save " + std::string(name) +
                         " not written: the working state could not be saved");
        return false;
    }
    return true;
}

bool SaveSlotDisplayInfo(std::string_view name, std::string_view displayName,
                         std::vector<std::string> activeObjects) {
    SaveDisplayInfo info;
    info.DescriptiveName = displayName;
    info.Set = Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text();
    info.Chapter = Memory::Get("$chapter", Memory::UNDEFINED_STRING).Text();
    info.Date = SaveDate::Now();
    info.ActiveObjects = std::move(activeObjects);
    // The slot's state is the working state just flushed, stamped with the record's date: a save
    // stopped between the two writes leaves files whose stamps differ, and the listing says so.
    const std::string stateFile = std::string(name) + std::string(SaveFormat::EXTENSION);
    // Unchanged since it was written, the working-state file holds the table a flush writes, so that
    // table is taken instead of reading the file back; else the file as it was written.
    auto state =
        !GetMemoryState().memoryTableChanged && StateStorage::FileExists(SaveFormat::MAIN_MEMORY_NAME)
            ? FileRead<StringTable>{Memory::Serialize(), {}}
            : StateStorage::ReadTable(SaveFormat::MAIN_MEMORY_NAME);
    if (!state.Ok()) {
        engine::LogError("--- Save " + std::string(name) + " not written: " + state.error);
        return false;
    }
    (*state.value)[std::string(SaveFormat::SAVE_STAMP_KEY)] = StampOf(info);
    (*state.value)[std::string(SaveFormat::SAVE_RECORD_KEY)] = ToHex(StateStorage::EncodeDisplayInfo(info));
    if (const auto written = StateStorage::WriteTable(stateFile, *state.value); !written.Ok()) {
        engine::LogError("--- Save " + std::string(name) + " not written: " + written.Error());
        return false;
    }
    const std::string metaFile = std::string(name) + std::string(SaveFormat::META);
    if (const auto written = StateStorage::WriteDisplayInfo(metaFile, info); !written.Ok()) {
        engine::LogError("--- Save record " + std::string(name) + " not written: " + written.Error());
        return false;
    }
    return true;
}

SlotReadOutcome ReadSlotIntoStore(std::string_view baseName, std::string& error) {
    const std::string source = std::string(baseName) + std::string(SaveFormat::EXTENSION);
    if (!StateStorage::FileExists(source)) {
        return SlotReadOutcome::Missing;
    }
    // Read and check the slot before anything of the current game is touched; the bytes read are the
    // ones copied over the working state, so the file is read once.
    auto bytes = StateStorage::ReadFile(source);
    auto table = bytes.Ok() ? StateStorage::DecodeTable(*bytes.value, source)
                            : FileRead<StringTable>{std::nullopt, bytes.error};
    if (!table.Ok()) {
        error = "save " + StateStorage::PathOf(source) + " refused, keeping the current game: " + table.error;
        engine::LogError("--- " + error);
        return SlotReadOutcome::Refused;
    }
    Memory::ClearAll(false);
    KeepAsideBeforeFirstWrite(SaveFormat::MAIN_MEMORY_NAME, GetMemoryState().workingStateFileChecked,
                              "Working state");
    const auto copied = StateStorage::WriteFile(SaveFormat::MAIN_MEMORY_NAME, *bytes.value);
    // The stamp and the carried record belong to the slot's files, not to the game's variables.
    table.value->erase(std::string(SaveFormat::SAVE_STAMP_KEY));
    table.value->erase(std::string(SaveFormat::SAVE_RECORD_KEY));
    Memory::Deserialize(std::move(*table.value));
    if (!copied.Ok()) {
        // The loaded game is in memory; the next flush writes the working state again.
        engine::LogError("--- " + copied.Error());
        GetMemoryState().memoryTableChanged = true;
    }
    return SlotReadOutcome::Loaded;
}

} // namespace detail
} // namespace game
