/*
 * Keeps the game's variables as text under their keys in one shared state. The typed Get and Set
 * overloads convert to or from text and pass on to the text versions, which choose between the
 * settings in Configuration and the table mainMemory. A write to mainMemory then runs
 * WriteSideEffects, which updates the snapshot, calls the achievement hook and maintains the lists
 * of locals and unlocks. LockState takes the snapshot, Serialize hands it out while the lock
 * holds, and UnlockAndRestore copies it back.
 */
#include "src/state/Memory.h"

#include "src/state/ArgumentError.h"
#include "src/state/Configuration.h"
#include "src/state/InvariantNumber.h"
#include "src/state/detail/MemoryState.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <unordered_set>

namespace game {
namespace detail {

MemoryState& GetMemoryState() {
    static MemoryState state;
    return state;
}

} // namespace detail

namespace {

detail::MemoryState& S() {
    return detail::GetMemoryState();
}

// The two sides treat such a key differently: Get raises an error, Set ignores the write.
// ClearList relies on the latter.
bool IsBadKey(std::string_view key) {
    return key.empty() || Sentinels::IsSentinel(key);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The settings lists may be missing from a settings file written by an older game; such a list
// counts as empty and is added back as a setting by its next update.
std::string SettingsList(std::string_view name) {
    if (!Configuration::Contains(name)) {
        return {};
    }
    const std::string& value = Configuration::Get(name);
    // The marker stands for a list without entries; kept as text, it would end up in front of the
    // first key added.
    return value == Sentinels::EMPTY_VALUE_STRING ? std::string() : value;
}

// Searches on from the place of the last removal: taking ";a" out of ";a;b;a" leaves ";b;a", then
// ";b".
std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

} // namespace

const ScriptValue& Memory::UNDEFINED() {
    static const ScriptValue undefined{std::string(UNDEFINED_STRING), std::string()};
    return undefined;
}

// Looks in mainMemory first, then in the settings. A missing key or a stored empty string gives
// the default, whereas the empty marker gives an empty text, so a variable that was cleared on
// purpose does not fall back to its default.
ScriptValue Memory::Get(std::string_view key, std::string_view defaultValue) {
    if (IsBadKey(key)) {
        throw ArgumentNullError("key");
    }
    const std::string* found = nullptr;
    if (const auto it = S().mainMemory.find(key); it != S().mainMemory.end()) {
        found = &it->second;
    } else if (Configuration::Contains(key)) {
        found = &Configuration::Get(key);
    }
    if (found == nullptr || found->empty()) {
        return ScriptValue(std::string(defaultValue), std::string(key));
    }
    if (*found == EMPTY_VALUE_STRING) {
        return ScriptValue(std::string(), std::string(key));
    }
    return ScriptValue(*found, std::string(key));
}

ScriptValue Memory::Get(std::string_view key, float defaultValue) {
    // The view refers to a temporary string that lives until this call returns; the text version
    // copies the default into its result. A default of 10000000 is formatted as "1E+07" and passed
    // on as "1e+07".
    return Get(key, std::string_view(InvariantNumber::ToLower(InvariantNumber::FormatFloat(defaultValue))));
}

ScriptValue Memory::Get(std::string_view key, bool defaultValue) {
    return Get(key, defaultValue ? BOOLEAN_TRUE : BOOLEAN_FALSE);
}

ScriptValue Memory::Get(std::string_view key, LocalizationCode defaultValue) {
    return Get(key, LocalizationFolder(defaultValue));
}

bool Memory::Contains(std::string_view key) {
    return S().mainMemory.contains(key) || Configuration::Contains(key);
}

// Asking with the marker as default makes a missing key and a stored marker look alike. A variable
// set to empty reads as "" and so is not undefined.
bool Memory::IsUndefined(std::string_view key) {
    return IsUndefined(Get(key, UNDEFINED_STRING));
}

bool Memory::IsUndefined(const ScriptValue& value) {
    return value.Text() == UNDEFINED_STRING;
}

bool Memory::IsNumeric(std::string_view key) {
    return IsNumeric(Get(key, UNDEFINED_STRING));
}

// "2.5" fails as an integer and passes as a float; "Infinity" and "NaN" pass as well, because
// ParseFloat accepts them.
bool Memory::IsNumeric(const ScriptValue& value) {
    return InvariantNumber::ParseInt(value.Text()).has_value() ||
           InvariantNumber::ParseFloat(value.Text()).has_value();
}

void Memory::Set(std::string_view key, std::string_view value, bool force, bool /*permanent*/) {
    if (IsBadKey(key)) {
        return;
    }
    // An empty string in the table would read as missing in Get, so the marker is stored in its
    // place.
    if (value.empty()) {
        value = EMPTY_VALUE_STRING;
    }
    if (Configuration::Contains(key)) {
        // A setting: it lives in the settings file, outlives a new game and is no game-state change.
        Configuration::UpdateVariable(key, value);
        return;
    }
    auto& memory = S().mainMemory;
    auto it = memory.find(key);
    if (it == memory.end()) {
        it = memory.emplace(std::string(key), std::string(value)).first;
    } else {
        it->second.assign(value);
    }
    WriteSideEffects(key, it->second, force);
}

// Runs after the value is stored, so the achievement hook can already read it. The value refers to
// a table entry while AppendToLocalList may insert another, so the table type must keep references
// valid on insertion.
void Memory::WriteSideEffects(std::string_view key, const std::string& value, bool force) {
    auto& state = S();
    // A forced write also enters the snapshot: if gold is 5 at LockState and then set to 7,
    // UnlockAndRestore brings back 5, but 7 when the write was forced.
    if (force && state.shouldRestore) {
        state.restore.insert_or_assign(std::string(key), value);
    }
    if (StartsWith(key, ACHIEVEMENT_CHECK_PREFIX) && state.achievementHooks.check) {
        state.achievementHooks.check(key);
    }
    state.memoryTableChanged = true;
    // Set has already turned away empty keys, so front() has a character to read. The names of the
    // two lists must not begin with either prefix, or appending to a list would call itself
    // without end.
    if (key.front() == SCENE_LOCAL_PREFIX) {
        AppendToLocalList(SCENE_LOCALS, key);
    } else if (key.front() == DIALOG_LOCAL_PREFIX) {
        AppendToLocalList(DIALOG_LOCALS, key);
    }
    if (StartsWith(key, ACHIEVEMENT_PREFIX)) {
        const std::string list = SettingsList(Configuration::ACH_PERSIST);
        const bool recorded = list.find(key) != std::string::npos;
        if (!recorded && value == BOOLEAN_TRUE) {
            Configuration::UpdateVariable(Configuration::ACH_PERSIST, list + DELIMITER + std::string(key));
        } else if (recorded && value != BOOLEAN_TRUE) {
            Configuration::UpdateVariable(Configuration::ACH_PERSIST,
                                          RemoveAll(list, std::string(1, DELIMITER) + std::string(key)));
        }
    }
    if (StartsWith(key, MUSIC_PREFIX)) {
        const std::string list = SettingsList(Configuration::MUSIC_UNLOCKS);
        if (list.find(key) == std::string::npos) {
            Configuration::UpdateVariable(Configuration::MUSIC_UNLOCKS, list + DELIMITER + std::string(key));
        }
    }
    // An unlock made in this run outlives a new game in it too, as the ones read back at start-up do:
    // the settings lists bring them back only at the next launch.
    if ((StartsWith(key, ACHIEVEMENT_PREFIX) && value == BOOLEAN_TRUE) || StartsWith(key, MUSIC_PREFIX)) {
        KeepAcrossClear(key);
    }
}

void Memory::KeepAcrossClear(std::string_view key) {
    std::vector<std::string>& kept = S().doNotClear;
    if (std::find(kept.begin(), kept.end(), key) == kept.end()) {
        kept.emplace_back(key);
    }
}

// Each entry is preceded by the delimiter, the first one included, so ClearList meets an empty
// piece at the start.
void Memory::AppendToLocalList(std::string_view listName, std::string_view key) {
    std::string list = Get(listName, UNDEFINED_STRING).Text();
    if (list == UNDEFINED_STRING) {
        list.clear();
    }
    list.push_back(DELIMITER);
    list.append(key);
    Set(listName, list);
}

void Memory::Set(std::string_view key, float value, bool force, bool permanent) {
    Set(key, std::string_view(InvariantNumber::FormatFloat(value)), force, permanent);
}

void Memory::Set(std::string_view key, bool value, bool force, bool permanent) {
    Set(key, value ? BOOLEAN_TRUE : BOOLEAN_FALSE, force, permanent);
}

void Memory::Set(std::string_view key, LocalizationCode value, bool force, bool permanent) {
    Set(key, LocalizationFolder(value), force, permanent);
}

void Memory::Set(std::string_view key, DoorState value, bool force, bool permanent) {
    Set(key, static_cast<float>(static_cast<int>(value)), force, permanent);
}

// Leaves the snapshot alone: clearing during a lock is undone by UnlockAndRestore. The set holds
// views into doNotClear, which must not change while it is in use.
void Memory::ClearAll(bool resetConfiguration) {
    auto& state = S();
    const std::unordered_set<std::string_view> keep(state.doNotClear.begin(), state.doNotClear.end());
    std::erase_if(state.mainMemory, [&](const auto& entry) { return !keep.contains(entry.first); });
    if (resetConfiguration) {
        Configuration::Clear();
    }
}

std::vector<std::string>& Memory::DoNotClearTheseVariables() {
    return S().doNotClear;
}

void Memory::ClearSceneLocals() {
    ClearList(SCENE_LOCALS);
}

void Memory::ClearDialogLocals() {
    ClearList(DIALOG_LOCALS);
}

// Works on a copy, because setting a local to empty appends its name to the stored list again;
// emptying the list therefore has to come last. The variables stay in the table with the empty
// marker, so Contains still finds them.
void Memory::ClearList(std::string_view listName) {
    const std::string list = Get(listName, UNDEFINED_STRING).Text();
    if (list.empty() || list == EMPTY_VALUE_STRING || list == UNDEFINED_STRING) {
        return;
    }
    std::string_view rest = list;
    while (true) {
        const size_t comma = rest.find(DELIMITER);
        // The empty piece before the first delimiter is a bad key, which Set ignores.
        Set(rest.substr(0, comma), EMPTY_VALUE_STRING);
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    Set(listName, EMPTY_VALUE_STRING);
}

void Memory::LockState() {
    auto& state = S();
    // A second lock keeps the first snapshot; taking a new one would make the changes since then
    // permanent.
    if (state.shouldRestore) {
        return;
    }
    state.restore = state.mainMemory;
    state.shouldRestore = true;
}

// Keeps the changes made during the lock, unlike UnlockAndRestore.
void Memory::UnlockState() {
    S().shouldRestore = false;
}

void Memory::UnlockAndRestore() {
    auto& state = S();
    // Without a lock the snapshot may be empty or out of date, and copying it would overwrite
    // current values.
    if (!state.shouldRestore) {
        return;
    }
    state.shouldRestore = false;
    state.mainMemory = state.restore;
}

bool Memory::ShouldRestore() {
    return S().shouldRestore;
}

// Only flips the flag and copies nothing: after true, Serialize and UnlockAndRestore use whatever
// the snapshot holds.
void Memory::SetShouldRestore(bool locked) {
    S().shouldRestore = locked;
}

int Memory::SaveSlot() {
    return Get(SAVE_SLOT_NAME, SLOT_MINIMUM_STRING).ToInt();
}

// Keeps the stored slot in range: a negative slot becomes the minimum, one above SLOT_MAXIMUM the
// maximum.
void Memory::SetSaveSlot(int slot) {
    if (slot < 0) {
        Set(SAVE_SLOT_NAME, SLOT_MINIMUM_STRING);
        return;
    }
    Set(SAVE_SLOT_NAME, static_cast<float>(slot > SLOT_MAXIMUM ? SLOT_MAXIMUM : slot));
}

int Memory::NumberOfSavedGames() {
    return Get(SAVE_NUMBER_NAME, 0.0f).ToInt();
}

void Memory::SetNumberOfSavedGames(int count) {
    Set(SAVE_NUMBER_NAME, static_cast<float>(count));
}

bool Memory::MemoryTableChanged() {
    return S().memoryTableChanged;
}

void Memory::SetAchievementHooks(AchievementHooks hooks) {
    S().achievementHooks = std::move(hooks);
}

const Memory::AchievementHooks& Memory::GetAchievementHooks() {
    return S().achievementHooks;
}

// During a lock this is the table as it was at LockState plus the forced writes since. The result
// refers to the live state, so later writes show through it.
const StringTable& Memory::Serialize() {
    return S().shouldRestore ? S().restore : S().mainMemory;
}

// Replaces the table directly, so no hooks or lists run for the loaded values. Dropping the lock
// keeps a later UnlockAndRestore from overwriting them, and the callback comes last so that it
// sees the new table.
void Memory::Deserialize(StringTable table, const std::function<void()>& callback) {
    engine::Log("deserializing");
    auto& state = S();
    state.mainMemory = std::move(table);
    state.restore.clear();
    state.shouldRestore = false;
    if (callback) {
        callback();
    }
}

void Memory::ResetForTests() {
    auto& state = S();
    state = detail::MemoryState{};
}

} // namespace game
