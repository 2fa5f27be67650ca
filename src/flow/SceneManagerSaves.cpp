// The scene director's ways in and out of a story's saved state: a new story in a chosen language,
// continuing, writing and loading a save slot, and what the director does when the application loses
// focus, is sent to the background or quits (the quit is in SceneManager.cpp).
#include "src/flow/SceneManager.h"

#include "src/input/InputManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DataFolder.h"

#include <exception>
#include <optional>

namespace game {
namespace {

// A boolean setting or variable; a value that is no boolean counts as the fallback, with a log line,
// so that a damaged setting cannot stop an application event half-way.
bool ReadBool(std::string_view key, bool fallback) {
    try {
        return Memory::Get(key, fallback).ToBool();
    } catch (const std::exception& error) {
        engine::LogWarning(std::string("--- ") + error.what());
        return fallback;
    }
}

// The run-in-background switch follows the setting at every focus change, pause and resume; answers it.
bool ApplyRunInBackground() {
    const bool runInBackground = ReadBool("runInBackground", true);
    engine::Platform::SetRunInBackground(runInBackground);
    return runInBackground;
}

std::string SlotFilePath(const std::string& baseName) {
    const std::string file = baseName + std::string(SaveFormat::EXTENSION);
    auto path = engine::DataFolder::PathOf(file);
    return path.Ok() ? path.Value().string() : file;
}

// Runs then once the routine of that handle has ended.
engine::Routine WhenDone(engine::RoutineHandle routine, std::function<void()> then) {
    while (routine.IsRunning()) {
        co_await engine::NextFrame();
    }
    then();
}

} // namespace

void SceneManager::ENNewGame() {
    LanguageManager::SetLocalization(LocalizationCode::EN);
    const bool wasInMainMenu = inMainMenu;
    NewGame();
    inMainMenu = wasInMainMenu;
}

void SceneManager::JPNewGame() {
    LanguageManager::SetLocalization(LocalizationCode::JP);
    const bool wasInMainMenu = inMainMenu;
    NewGame();
    inMainMenu = wasInMainMenu;
}

void SceneManager::ENRestart() {
    LanguageManager::SetLocalization(LocalizationCode::EN);
    StartRoutine(FadeToSplashIntroRoutine());
}

void SceneManager::JPRestart() {
    LanguageManager::SetLocalization(LocalizationCode::JP);
    StartRoutine(FadeToSplashIntroRoutine());
}

void SceneManager::Continue() {
    if (!ReadBool("started_game", false)) {
        NewGame();
        return;
    }
    engine::Log("----- Loading the Saved Continue");
    const int slot = Memory::GetMostRecentSaveSlot();
    if (slot < 0) {
        // A story was started but never saved: nothing to go back to, and nothing is changed.
        engine::Log("--- continue: there is no saved game to continue; the game stays where it is");
        return;
    }
    LoadGame(SaveSlotType::STANDARD, slot, nullptr);
}

void SceneManager::SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName,
                            std::function<void()> finalizeCall, int saveSlot) {
    // A type beyond STANDARD is refused here, before any routine starts.
    std::string name = SaveFormat::GetNameForType(slotType, saveSlot);
    std::string displayName = slotType == SaveSlotType::STANDARD ? saveDescriptiveName : name;
    const int slot = saveSlot < 0 && slotType == SaveSlotType::STANDARD ? Memory::SaveSlot() : saveSlot;
    StartRoutine(SaveGameRoutine(std::move(name), std::move(displayName), slot, std::move(finalizeCall)));
}

engine::Routine SceneManager::SaveGameRoutine(std::string name, std::string displayName, int slot,
                                              std::function<void()> finalizeCall) {
    co_await engine::Seconds(0.5);
    // The store's two steps (the working state, then the slot's two files) at two frame ends in a
    // row: its own wait between them lasts only until this frame ends.
    engine::Routine save = Memory::SaveGame(name, displayName, slot);
    while (save.MoveNext()) {
        co_await engine::EndOfFrame();
    }
    engine::Log("--- save " + name + " written");
    if (finalizeCall) {
        finalizeCall();
    }
}

void SceneManager::VitaSaveGame() {
    SaveGame(SaveSlotType::STANDARD, "", nullptr, -1);
}

void SceneManager::VitaLoadGame() {
    LoadGame(SaveSlotType::STANDARD, -1, nullptr);
}

void SceneManager::LoadGame(SaveSlotType slotType, int saveSlot, std::function<void()> finalizeCall) {
    // A type beyond STANDARD is refused here, before the screen is touched.
    const std::string name = SaveFormat::GetNameForType(slotType, saveSlot);
    engine::Log("--- load game " + name);
    slotLoadFade = StartRoutine(FadeOverlay(TransitionsFadeTime, false));
    StartRoutine(LoadGameRoutine(slotType, saveSlot, std::move(finalizeCall)));
}

engine::Routine SceneManager::LoadGameRoutine(SaveSlotType slotType, int saveSlot,
                                              std::function<void()> finalizeCall) {
    const bool wasInMainMenu = inMainMenu;
    inMainMenu = false;
    const std::string name = SaveFormat::GetNameForType(slotType, saveSlot);
    std::optional<std::string> refusal;
    if (slotType != SaveSlotType::CONTINUE && !Memory::HasSave(name)) {
        // Nothing to load: the current game is kept whole rather than half resumed.
        refusal = "there is no such save (" + SlotFilePath(name) + " does not exist)";
    } else {
        // The store's routine, one step at each frame's end: its own half-second pause lasts only
        // until the first frame ends.
        engine::Routine load = Memory::LoadGame(slotType, saveSlot, std::move(finalizeCall), false,
                                                [&refusal](const std::string& why) { refusal = why; });
        while (load.MoveNext()) {
            co_await engine::EndOfFrame();
        }
        if (!refusal && Memory::IsUndefined("currentSet")) {
            // The store now holds the slot's game, but no set load was asked for: without this the
            // screen would stay covered and input blocked.
            engine::LogError("--- Save " + name + " names no set to go to; the screen comes back as it was");
            co_await RevealAfterSlotLoad();
            co_return;
        }
    }
    if (!refusal) {
        co_return;
    }
    engine::LogError("--- Save " + name + " was not loaded: " + *refusal + "; the game goes on where it was");
    inMainMenu = wasInMainMenu;
    co_await RevealAfterSlotLoad();
}

engine::Routine SceneManager::RevealAfterSlotLoad() {
    InputManager::SetBlocked(true);
    while (slotLoadFade.IsRunning()) {
        co_await engine::NextFrame();
    }
    engine::Routine reveal = FadeOverlay(TransitionsFadeTime, true);
    co_await std::move(reveal);
    Paused = false;
    InputManager::SetBlocked(false);
}

void SceneManager::LoadSetOfSlot(std::string set, std::function<void()> onComplete, float x, float y,
                                 std::string setupPath, std::string setupNode, std::string additionalSetup) {
    auto load = [this, set = std::move(set), onComplete = std::move(onComplete), x, y,
                 setupPath = std::move(setupPath), setupNode = std::move(setupNode),
                 additionalSetup = std::move(additionalSetup)]() mutable {
        LoadSet(
            std::move(set), false, false, [] {}, std::move(onComplete), x, y, std::move(setupPath),
            std::move(setupNode), std::move(additionalSetup), true);
    };
    if (!slotLoadFade.IsRunning()) {
        load();
        return;
    }
    StartRoutine(WhenDone(slotLoadFade, std::move(load)));
}

void SceneManager::OnApplicationFocus(bool hasFocus) {
    if (GetInstanceOrNull<SceneManager>() != this) {
        return;
    }
    if (!ApplyRunInBackground()) {
        GetScene().GetTime().SetTimeScale(hasFocus ? 1.0f : 0.0f);
    }
}

void SceneManager::OnApplicationPause(bool paused) {
    if (GetInstanceOrNull<SceneManager>() != this) {
        return;
    }
    const bool runInBackground = ApplyRunInBackground();
    (void)GetActiveObjectString();
    // A cutscene or a card holds the store in a state that is not the player's to keep.
    if (!PlayingCutscene() && !playingTransition) {
        (void)Memory::FlushToStorage(false, false);
    }
    if (!runInBackground) {
        GetScene().GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
    }
}

} // namespace game
