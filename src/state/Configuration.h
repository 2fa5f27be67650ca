// The player's settings: a table of text keys and values with defaults, written to "Core_Memory.cfg"
// at every change and reached through the variable store.
#pragma once

#include "src/state/StringTable.h"

#include <string>
#include <string_view>

namespace game {

class Configuration {
public:
    static constexpr std::string_view MUSIC_UNLOCKS = "musicUnlocks";
    static constexpr std::string_view ACH_PERSIST = "achPersist";
    static constexpr char DELIMITER = ',';

    // The one instance; the first use builds the default table.
    static Configuration& Current();

    // Replaces the table of the instance with a new default table. Writes no file.
    static void SetDefaults(Configuration& instance);

    static bool Contains(std::string_view key);
    // The value of a setting; a key the table lacks raises std::out_of_range.
    static const std::string& Get(std::string_view key);
    // Stores the value (adding the key when new) and writes the settings file at once.
    static void UpdateVariable(std::string_view key, std::string_view value);
    // Back to the default table; writes no file.
    static void Clear();

    // True between a change and the write of the settings file.
    static bool HasChanged();
    static void SetHasChanged(bool changed);

    // The table the file writer stores; reading it counts as the write, so it clears `HasChanged`.
    static const StringTable& MemoryStructure();
    static void SetMemoryStructure(StringTable table);
    // Makes a table read from the settings file the settings, replacing the defaults whole.
    static void Deserialize(StringTable table);

    // Puts the persisted unlocks ("musicUnlocks", "achPersist") back into the variable store, restores
    // the achievement values and records the platform and the expo-demo switch.
    static void UpdateManagers(std::string_view unused1 = {}, std::string_view unused2 = {});

    // Drops the instance and the flag, so the next use starts from the defaults. Tests only.
    static void ResetForTests();

private:
    static StringTable& Table();

    StringTable _configurationDictionary;
};

} // namespace game
