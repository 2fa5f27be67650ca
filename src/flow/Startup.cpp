/*
 * Brings the game from launch to the splash in one routine that must keep its order: wait for the
 * platform, apply the settings, show the instructions, start the splash. The settings step runs
 * without a pause and passes its results on through the Memory store and the SceneManager's
 * fields. Defaults are loaded only when the stored launch count is not above 0.
 */
#include "src/flow/Startup.h"

#include "src/audio/AudioManager.h"
#include "src/flow/PlatformScriptLoader.h"
#include "src/flow/SceneManager.h"
#include "src/state/Configuration.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace game {

namespace {

// Goes through the value's text, so a missing variable, or text that does not parse as a number,
// counts as 0.
int IntegerValue(std::string_view key) {
    return InvariantNumber::ParseInt(Memory::Get(key, 0).Text()).value_or(0);
}

// The persisted unlocks are back in the store (Configuration::UpdateManagers); they must outlive a
// new game's clearing of the store as well, like the protected setup variables.
void KeepPersistedUnlocks() {
    for (std::string_view list : {Configuration::MUSIC_UNLOCKS, Configuration::ACH_PERSIST}) {
        const std::string items = Configuration::Contains(list) ? Configuration::Get(list) : std::string();
        std::size_t from = 0;
        // Splits the list by hand and needs a delimiter one character long. With X as the
        // delimiter, "abXcd" keeps "ab" (0 to 2), then "cd" (3 to 5), and from = 6 ends the loop.
        // Empty items are skipped, and an empty list keeps nothing.
        while (from <= items.size()) {
            const std::size_t comma = std::min(items.find(Configuration::DELIMITER, from), items.size());
            if (comma > from) {
                Memory::KeepAcrossClear(items.substr(from, comma - from));
            }
            from = comma + 1;
        }
    }
}

} // namespace

void Startup::Start() {
    StartRoutine(StartUpRoutine());
}

engine::Routine Startup::StartUpRoutine() {
    // In practice until the sign-in has reported, successful or not.
    while (!PlatformScriptLoader::Ready()) {
        co_await engine::NextFrame();
    }
    ApplySettings();
    engine::Routine instructions = ShowInstructionRoutine();
    // Awaited, so the splash does not start until the overlay has been removed.
    co_await std::move(instructions);
    SceneManager::Instance().SplashIntro();
}

void Startup::ApplySettings() {
    SceneManager& director = SceneManager::Instance();
    Memory::RestoreConfiguration();
    engine::Platform::SetCursorVisible(false);
    Memory::Set("windowed", engine::Platform::IsFullScreen());
    // Stores "$PLATFORM" and reads the jukebox unlocks and the achievements' flags back.
    Configuration::UpdateManagers();
    // Has to follow UpdateManagers, which brings back the unlocks that are marked here.
    KeepPersistedUnlocks();
    LanguageManager::SetLocalization(startLanguage.value_or(LocalizationCode::EN));
    director.JPBuild = false;
    engine::Log("LANGUAGE: " + LanguageManager::LocalizationString());
    const engine::LocalDateTime today = engine::LocalDateTime::Now();
    Memory::Set("$currMonth", today.month);
    Memory::Set("$currDay", today.day);
    // Before any settings file exists the count is undefined, which counts 0: the first launch.
    if (IntegerValue("launch_count") <= 0) {
        engine::Log("--- first launch: the default settings");
        Configuration::SetDefaults(Configuration::Current());
        // The default table has no platform and an unchanged language: what this start stored above
        // goes back in, or a first launch would run without "$PLATFORM".
        Utils::SetUpPlatform();
        LanguageManager::SetLocalization(startLanguage.value_or(LocalizationCode::EN));
    }
    // Raised only after the first-launch test: a first launch reads 0, takes the defaults and
    // stores 1. Raising it earlier would make that test fail on every launch.
    Memory::Set("launch_count", IntegerValue("launch_count") + 1);
    engine::Log("--- launch " + std::to_string(IntegerValue("launch_count")));
    director.LastActiveObjectString =
        Memory::Get("LAST_ACTIVE_OBJECT_STRING", Memory::UNDEFINED_STRING).Text();
    director.ExpoDemo = ExpoDemo;
    director.ExpoDemoQuitTab = ExpoDemoQuitTab;
    director.VersionString = Version;
    director.VersionValue = VersionValue;
    director.WarpEnabled = false;
    AudioManager::SetVOEnabled(VoiceOverEnabled);
    // Written after the restore and the defaults, so it replaces a text speed that came from
    // either.
    Memory::Set("textSpeed", "2.0");
    // Depends on the language, so it comes after the second SetLocalization above.
    Memory::Set("JPversion", LanguageManager::IsJapanese(), true);
    if (!Memory::SaveFiles().empty()) {
        Memory::Set("started_game", true);
    }
}

engine::Routine Startup::ShowInstructionRoutine() {
    engine::Ref<engine::Object> overlay;
    if (engine::Resources* resources = engine::Resources::CurrentOrNull()) {
        if (auto source = resources->Load<engine::Template>(InstructionOverlay)) {
            overlay = GetScene().Instantiate(*source);
            overlay->SetName(std::string(InstructionOverlay));
        }
    }
    // A missing template is only logged: the loop below still waits for the time limit, a press or
    // a touch, and start-up continues.
    if (!overlay) {
        engine::LogError("--- no instruction overlay \"" + std::string(InstructionOverlay) + "\"; going on");
    }
    engine::Log("--- instructions shown");
    float shown = 0;
    while (true) {
        const engine::InputState& input = engine::Input::State();
        // Tested before the first wait, so a button already held when the overlay appears closes
        // it at once. The button counts while it is down, not just when it goes down.
        if (shown >= InstructionSeconds || input.GetMouseButton(engine::MouseButton::Left) ||
            input.TouchCount() > 0) {
            break;
        }
        // Adds frame time, so the limit is in seconds whatever the frame rate: at 60 frames a
        // second, 5 s is about 300 passes.
        shown += GetTime().Delta();
        co_await engine::NextFrame();
    }
    // Null when no overlay was created; then there is nothing to destroy.
    if (engine::Object* object = overlay.Get()) {
        GetScene().Destroy(object);
    }
    engine::Log("--- instructions closed");
}

// Only the scene's values are registered; startLanguage is static and set from code.
void Startup::Register() {
    engine::RegisterComponent<Startup>("Startup")
        .Field("Version", &Startup::Version)
        .Field("VersionValue", &Startup::VersionValue)
        .Field("ExpoDemo", &Startup::ExpoDemo)
        .Field("ExpoDemoQuitTab", &Startup::ExpoDemoQuitTab)
        .Field("VoiceOverEnabled", &Startup::VoiceOverEnabled);
}

} // namespace game
