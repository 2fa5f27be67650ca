#include "src/state/Configuration.h"

#include "src/state/ArgumentError.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/ScriptParseException.h"
#include "src/state/ScriptValue.h"
#include "src/state/Sentinels.h"
#include "src/state/StoreDirector.h"
#include "src/state/Utils.h"
#include "src/state/detail/PlatformFacts.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <memory>
#include <stdexcept>

namespace game {
namespace {

struct ConfigurationState {
    std::unique_ptr<Configuration> instance;
    bool hasChanged = false;
};

ConfigurationState& C() {
    static ConfigurationState state;
    return state;
}

StringTable DefaultTable() {
    const std::string undefined(Sentinels::UNDEFINED_STRING);
    const detail::LocalDate today = detail::TodayLocal();
    return StringTable{
        {"launch_count", "0"},
        {"started_game", "false"},
        {"version", undefined},
        {"$PLATFORM", undefined},
        {"$CONSOLE", "true"},
        {"$expodemo", "false"},
        {"$currDay", std::to_string(today.day)},
        {"$currMonth", std::to_string(today.month)},
        {"musicVolume", "1"},
        {"sfxVolume", "1"},
        {"voVolume", "1"},
        {"$voEnabled", "true"},
        {std::string(Configuration::MUSIC_UNLOCKS), ""},
        {"textAdvance", "false"},
        {"textSpeed", "2"},
        {"JPversion", "false"},
        {"language", "EN"},
        {"changedLanguage", "false"},
        {"screenShake", "1"},
        {"screenShakeEnabled", "true"},
        {"rumble", "true"},
        // Named after what the player switches it to, so it holds "true" while the screen is full.
        {"windowed", detail::IsFullScreen() ? "true" : "false"},
        {"flipGUI", "false"},
        {"bigUI", "true"},
        {"virtualCursor", "true"},
        {"runInBackground", "true"},
        {std::string(Configuration::ACH_PERSIST), ""},
    };
}

// Whether a setting's stored value reads as what its default is: a language, a switch or a number,
// the way the game's reads decode it (an empty value reads as the default). Other settings take any
// text.
bool FitsDefault(std::string_view key, const std::string& value, const std::string& defaultValue) {
    if (value.empty()) {
        return true;
    }
    const ScriptValue stored(value == Sentinels::EMPTY_VALUE_STRING ? std::string() : value,
                             std::string(key));
    try {
        if (key == "language") {
            (void)stored.ToLocalizationCode();
        } else if (defaultValue == "true" || defaultValue == "false") {
            (void)stored.ToBool();
        } else if (InvariantNumber::ParseFloat(defaultValue)) {
            (void)stored.ToFloat();
        }
    } catch (const ArgumentError&) {
        return false;
    }
    return true;
}

void ForEachListItem(std::string_view list, const std::function<void(std::string_view)>& action) {
    while (true) {
        const size_t comma = list.find(Configuration::DELIMITER);
        action(list.substr(0, comma));
        if (comma == std::string_view::npos) {
            return;
        }
        list.remove_prefix(comma + 1);
    }
}

} // namespace

StringTable& Configuration::Table() {
    return Current()._configurationDictionary;
}

Configuration& Configuration::Current() {
    auto& state = C();
    if (!state.instance) {
        state.instance = std::make_unique<Configuration>();
        SetDefaults(*state.instance);
    }
    return *state.instance;
}

void Configuration::SetDefaults(Configuration& instance) {
    instance._configurationDictionary = DefaultTable();
}

bool Configuration::Contains(std::string_view key) {
    return Table().contains(key);
}

const std::string& Configuration::Get(std::string_view key) {
    const auto it = Table().find(key);
    if (it == Table().end()) {
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the settings.");
    }
    return it->second;
}

void Configuration::UpdateVariable(std::string_view key, std::string_view value) {
    C().hasChanged = true;
    auto& table = Table();
    if (const auto it = table.find(key); it != table.end()) {
        it->second.assign(value);
    } else {
        table.emplace(std::string(key), std::string(value));
    }
    // A failed write is logged by the writer; the setting still holds for this run.
    (void)Memory::SaveConfigurationDesktop();
}

void Configuration::Clear() {
    SetDefaults(Current());
}

bool Configuration::HasChanged() {
    return C().hasChanged;
}

void Configuration::SetHasChanged(bool changed) {
    C().hasChanged = changed;
}

const StringTable& Configuration::MemoryStructure() {
    C().hasChanged = false;
    return Table();
}

void Configuration::SetMemoryStructure(StringTable table) {
    Table() = std::move(table);
}

void Configuration::Deserialize(StringTable table) {
    // A value a hand edit or a damaged disk left outside its setting's domain would fail every read
    // of that setting on every start: it falls back to the default, and the next write stores that.
    bool repaired = false;
    for (const auto& [key, defaultValue] : DefaultTable()) {
        const auto it = table.find(key);
        if (it != table.end() && !FitsDefault(key, it->second, defaultValue)) {
            engine::LogWarning("--- Setting " + key + ": \"" + ScriptError::Excerpt(it->second) +
                               "\" is not a valid value, using the default \"" + defaultValue + "\"");
            it->second = defaultValue;
            repaired = true;
        }
    }
    C().hasChanged = repaired;
    Table() = std::move(table);
}

void Configuration::UpdateManagers(std::string_view, std::string_view) {
    Utils::SetUpPlatform();
    const std::string musicUnlocks = Contains(MUSIC_UNLOCKS) ? Get(MUSIC_UNLOCKS) : std::string();
    ForEachListItem(musicUnlocks, [](std::string_view key) { Memory::Set(key, 1.0f); });
    if (const auto& hooks = Memory::GetAchievementHooks(); hooks.restoreValues) {
        hooks.restoreValues();
    }
    const std::string achPersist = Contains(ACH_PERSIST) ? Get(ACH_PERSIST) : std::string();
    ForEachListItem(achPersist, [](std::string_view key) { Memory::Set(key, Memory::BOOLEAN_TRUE); });
    // The director lives in the scene; without one (tools, tests of the store alone, the settings read
    // before the first scene loads) there is no demo: start-up sets the flag on the director it makes.
    StoreDirector* director =
        engine::Scene::CurrentOrNull() != nullptr ? Installed<StoreDirector>::GetOrNull() : nullptr;
    if (director != nullptr && director->ExpoDemo()) {
        Memory::Set("$expodemo", Memory::BOOLEAN_TRUE);
    }
}

void Configuration::ResetForTests() {
    C() = ConfigurationState{};
}

} // namespace game
