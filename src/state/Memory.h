// The variable store: the one process-wide table of named text variables that holds all game state,
// with its settings routing, write side effects, lock/commit/rollback and its save files.
#pragma once

#include "src/state/DoorState.h"
#include "src/state/LocalizationCode.h"
#include "src/state/SaveSlotType.h"
#include "src/state/ScriptValue.h"
#include "src/state/Sentinels.h"
#include "src/state/StringTable.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// All members are static; everything runs on the game thread. Reads return a `ScriptValue`; a read
// with an empty or sentinel key raises `ArgumentNullError`, a write with one is ignored. A key that the
// settings hold (`Configuration`) is read from and written to the settings instead of main memory.
class Memory {
public:
    static constexpr std::string_view UNDEFINED_STRING = Sentinels::UNDEFINED_STRING;
    static constexpr std::string_view EMPTY_VALUE_STRING = Sentinels::EMPTY_VALUE_STRING;
    static constexpr std::string_view NOT_FOUND_STRING = Sentinels::NOT_FOUND_STRING;
    static constexpr std::string_view BOOLEAN_TRUE = "true";
    static constexpr std::string_view BOOLEAN_FALSE = "false";
    static constexpr char SCENE_LOCAL_PREFIX = '%';
    static constexpr char DIALOG_LOCAL_PREFIX = '#';
    static constexpr std::string_view SCENE_LOCALS = "localSceneVariables";
    static constexpr std::string_view DIALOG_LOCALS = "localDialogVariables";
    static constexpr char DELIMITER = ',';
    static constexpr std::string_view ACHIEVEMENT_PREFIX = "$achPersist_";
    static constexpr std::string_view ACHIEVEMENT_CHECK_PREFIX = "$ach";
    static constexpr std::string_view MUSIC_PREFIX = "music_";
    static constexpr std::string_view SAVE_SLOT_NAME = "saveSlot";
    static constexpr std::string_view SAVE_NUMBER_NAME = "numSaveGames";
    static constexpr int SLOT_MINIMUM = 0;
    static constexpr int SLOT_MAXIMUM = 4;
    static constexpr std::string_view SLOT_MINIMUM_STRING = "0";
    static constexpr int EX_SAVE_SLOT = -1;
    static constexpr int AUTO_SAVE_SLOT = -2;
    static constexpr int QUICK_SAVE_SLOT = -3;
    static constexpr int CONTINUE_SAVE_SLOT = 99;

    // The shared undefined marker: value "[Memory Value Not Defined]", empty name.
    static const ScriptValue& UNDEFINED();

    // ---- Reads -------------------------------------------------------------------------------------
    // Main memory, then the settings, then the default. A stored "[Empty Value]" reads as the empty text;
    // a stored empty text (only a file can hold one) reads as the default.
    static ScriptValue Get(std::string_view key, std::string_view defaultValue);
    static ScriptValue Get(std::string_view key, const char* defaultValue) {
        return Get(key, std::string_view(defaultValue));
    }
    static ScriptValue Get(std::string_view key, const std::string& defaultValue) {
        return Get(key, std::string_view(defaultValue));
    }
    // The default as number text, lower-cased ("1e+07").
    static ScriptValue Get(std::string_view key, float defaultValue);
    static ScriptValue Get(std::string_view key, double defaultValue) {
        return Get(key, static_cast<float>(defaultValue));
    }
    static ScriptValue Get(std::string_view key, int defaultValue) {
        return Get(key, static_cast<float>(defaultValue));
    }
    static ScriptValue Get(std::string_view key, bool defaultValue);
    static ScriptValue Get(std::string_view key, LocalizationCode defaultValue);

    static bool Contains(std::string_view key);
    static bool IsUndefined(std::string_view key);
    static bool IsUndefined(const ScriptValue& value);
    static bool IsNumeric(std::string_view key);
    static bool IsNumeric(const ScriptValue& value);

    // ---- Writes ------------------------------------------------------------------------------------
    // `force` also writes into the lock snapshot so the value survives a rollback; `permanent` has no
    // effect. An empty value is stored as "[Empty Value]".
    static void Set(std::string_view key, std::string_view value, bool force = false, bool permanent = false);
    static void Set(std::string_view key, const char* value, bool force = false, bool permanent = false) {
        Set(key, std::string_view(value), force, permanent);
    }
    static void Set(std::string_view key, const std::string& value, bool force = false,
                    bool permanent = false) {
        Set(key, std::string_view(value), force, permanent);
    }
    static void Set(std::string_view key, float value, bool force = false, bool permanent = false);
    static void Set(std::string_view key, double value, bool force = false, bool permanent = false) {
        Set(key, static_cast<float>(value), force, permanent);
    }
    static void Set(std::string_view key, int value, bool force = false, bool permanent = false) {
        Set(key, static_cast<float>(value), force, permanent);
    }
    static void Set(std::string_view key, bool value, bool force = false, bool permanent = false);
    static void Set(std::string_view key, LocalizationCode value, bool force = false, bool permanent = false);
    static void Set(std::string_view key, DoorState value, bool force = false,
                    bool permanent = false);

    // ---- Clearing and locals -----------------------------------------------------------------------
    // Removes every main-memory variable that `DoNotClearTheseVariables` does not name; with
    // resetConfiguration also puts the settings back to their defaults (no file is written).
    static void ClearAll(bool resetConfiguration);
    // Keys that `ClearAll` keeps; start-up adds the variables its setup scripts set.
    static std::vector<std::string>& DoNotClearTheseVariables();
    // Adds the key to `DoNotClearTheseVariables` unless it is there already. Every write of a
    // "$achPersist_" key with "true" and of a "music_" key does it, so an unlock made during a run
    // outlives a new game started in that run.
    static void KeepAcrossClear(std::string_view key);
    static void ClearSceneLocals();
    static void ClearDialogLocals();
    // Empties every variable named in the comma list held by listName, then the list itself.
    static void ClearList(std::string_view listName);

    // ---- Lock, commit, rollback --------------------------------------------------------------------
    // Takes a snapshot of main memory and locks; a second lock keeps the first snapshot.
    static void LockState();
    // Commit: unlocks and keeps the current values.
    static void UnlockState();
    // Roll back: when locked, unlocks and puts the snapshot back.
    static void UnlockAndRestore();
    static bool ShouldRestore();
    static void SetShouldRestore(bool locked);

    // ---- Save slot bookkeeping ---------------------------------------------------------------------
    static int SaveSlot();
    // A negative slot stores 0; anything above `SLOT_MAXIMUM` stores `SLOT_MAXIMUM`.
    static void SetSaveSlot(int slot);
    static int NumberOfSavedGames();
    static void SetNumberOfSavedGames(int count);

    // Main memory was written since the last flush to file.
    static bool MemoryTableChanged();

    // ---- Achievement hook --------------------------------------------------------------------------
    // The achievement service plugs in here: `check` sees the key of every main-memory write whose
    // key begins with "$ach"; `restoreValues` puts its cached values back (settings restore).
    struct AchievementHooks {
        std::function<void(std::string_view key)> check;
        std::function<void()> restoreValues;
    };
    static void SetAchievementHooks(AchievementHooks hooks);
    static const AchievementHooks& GetAchievementHooks();

    // ---- Files (the per-user data folder) ----------------------------------------------------------
    // Writes the working state "Core_Memory.vyn" (the snapshot while locked) when main memory changed
    // or force is set; without fromSave it also writes the settings when forced or changed. The file
    // is replaced atomically. Returns false, with a log line, when a write failed.
    static bool FlushToStorage(bool force, bool fromSave, int slot = 0, std::string_view displayName = {});

    // The slot save as a routine of two steps (flush; then copy the state file to name + ".vyn" and
    // write the display record name + ".meta"). The scene director advances it once per frame.
    static engine::Routine SaveGame(std::string name, std::string displayName, int slot = 0);
    // Both steps at once; false (logged) when a file could not be written.
    static bool SaveGameNow(std::string_view name, std::string_view displayName);

    // The slot load routine. The slot file is read and checked before anything changes: a bad file
    // is refused (logged, onRefused runs with the reason, input unblocked) and the current game and
    // files stay as they were. finalizeCall runs at the end of an accepted load.
    static engine::Routine LoadGame(SaveSlotType type, int slot, std::function<void()> finalizeCall,
                                    bool configurationOnly = false,
                                    std::function<void(const std::string&)> onRefused = {});

    // Reads "Core_Memory.vyn" into main memory (unlocking, emptying the snapshot) and runs the
    // callback. Does nothing when the file is missing; a bad file is refused with a log line and
    // changes no variable, and is moved aside to "Core_Memory.vyn.refused" so the next flush cannot
    // write over it. True when the file was read.
    static bool RefreshFromStorage(const std::function<void()>& callback = {});

    // The names (with extension) of the player saves in name order; fills the display table.
    static std::vector<std::string> SaveFiles();
    static void UpdateSaveLength();
    // Closes the gaps that deleted slots leave in the standard slot files: the saves keep their order
    // and move down to "Slot" + their place in the listing, records with them.
    static void DefragmentSaveFiles();
    static bool HasSave(std::string_view name);
    static void DeleteDesktop(std::string_view name);
    // The display-table index of the most recent player save; -1 when there is none.
    static int GetMostRecentSaveSlot();

    // The table a flush writes: the snapshot while locked, else main memory.
    static const StringTable& Serialize();
    // Makes a table read from a file main memory: empties main memory and the snapshot, unlocks.
    static void Deserialize(StringTable table, const std::function<void()>& callback = {});

    // Settings file "Core_Memory.cfg".
    static void RestoreConfiguration();
    static bool SaveConfigurationDesktop();
    static bool RestoreConfigurationDesktop();

    // Empties every table, flag, list and hook. Tests only.
    static void ResetForTests();

private:
    static void WriteSideEffects(std::string_view key, const std::string& value, bool force);
    static void AppendToLocalList(std::string_view listName, std::string_view key);
};

} // namespace game
