// The scene director's operations that the printer's commands ask for. The screens behind several of
// them (title and time cards, cutscenes, the main menu, the splash, the set menu) grow with the game
// flow; until then each request does its share on the game state and says in the log what it was
// asked.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"
#include "src/state/Utils.h"
#include "src/ui/InputManager.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace game {
namespace {

void CollectNamed(engine::Object& object, std::string_view name, std::vector<engine::Object*>& found) {
    if (object.IsDestroyed()) {
        return;
    }
    if (object.Name() == name) {
        found.push_back(&object);
    }
    for (engine::Object* child : object.Children()) {
        CollectNamed(*child, name, found);
    }
}

void SetActiveWithChildren(engine::Object& object, bool active) {
    object.SetActive(active);
    for (engine::Object* child : object.Children()) {
        SetActiveWithChildren(*child, active);
    }
}

} // namespace

void SceneManager::FadeToSplashIntro() {
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
        audio->StopMusic(true);
    }
    engine::Log("--- splash intro");
}

void SceneManager::LaunchCutscene(const std::string& cutscenePath, std::function<void()> callback) {
    StartRoutine(CutsceneRoutine(cutscenePath, std::move(callback)));
}

engine::Routine SceneManager::CutsceneRoutine(std::string path, std::function<void()> callback) {
    if (gameOver) {
        InputManager::SetBlocked(false);
        gameOver = false;
    }
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
    }
    // The cutscene player arrives with the game flow; until then the cutscene is empty and its
    // finish action runs on the next frame, as it would after a cutscene the player quits at once.
    engine::Log("--- cutscene " + path + ": the cutscene player is not available yet");
    co_await engine::NextFrame();
    if (callback) {
        callback();
    }
}

void SceneManager::StartCreditsEXSkip() {
    InputManager::SetBlocked(true);
    cutsceneSkipping = false;
    engine::Log("--- credits skip into EX mode");
}

void SceneManager::SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName,
                            std::function<void()> finalizeCall, int saveSlot) {
    std::string name = SaveFormat::GetNameForType(slotType, saveSlot);
    std::string displayName = slotType == SaveSlotType::STANDARD ? saveDescriptiveName : name;
    const int slot = saveSlot < 0 && slotType == SaveSlotType::STANDARD ? Memory::SaveSlot() : saveSlot;
    StartRoutine(SaveGameRoutine(std::move(name), std::move(displayName), slot, std::move(finalizeCall)));
}

engine::Routine SceneManager::SaveGameRoutine(std::string name, std::string displayName, int slot,
                                              std::function<void()> finalizeCall) {
    co_await engine::Seconds(0.5);
    engine::Routine save = Memory::SaveGame(name, displayName, slot);
    co_await std::move(save);
    if (finalizeCall) {
        finalizeCall();
    }
}

std::vector<engine::Object*> SceneManager::GetObject(std::string_view name) const {
    // The set registries arrive with the set menu; until then the set's objects are the objects
    // under the set root.
    std::vector<engine::Object*> found;
    if (_setRoot) {
        CollectNamed(*_setRoot, name, found);
    }
    return found;
}

void SceneManager::ScrollScene(engine::Vector3 scroll, bool instant, float time) {
    InputManager::SetBlocked(true);
    if (instant) {
        if (_setRoot) {
            _setRoot->SetLocalPosition(_setRoot->LocalPosition() + scroll);
        }
        InputManager::SetBlocked(false);
        RefreshSetMenu(true);
        return;
    }
    scrollQueue.emplace_back(scroll, time);
    if (!scrolling) {
        scrolling = true;
        StartRoutine(ScrollRoutine());
    }
}

engine::Routine SceneManager::ScrollRoutine() {
    while (!scrollQueue.empty()) {
        const auto [scroll, time] = scrollQueue.front();
        scrollQueue.pop_front();
        const engine::Vector3 start = _setRoot ? _setRoot->LocalPosition() : engine::Vector3{};
        float elapsed = 0;
        while (elapsed < time) {
            co_await engine::NextFrame();
            elapsed += GetTime().Delta();
            if (_setRoot) {
                const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
                _setRoot->SetLocalPosition(start + scroll * t);
            }
        }
        if (_setRoot) {
            _setRoot->SetLocalPosition(start + scroll);
        }
    }
    scrolling = false;
    InputManager::SetBlocked(false);
    RefreshSetMenu(true);
}

} // namespace game
