// The scene director's operations that the printer's commands ask for. The screens behind several of
// them (cutscenes, the set menu) grow with the game
// flow; until then each request does its share on the game state and says in the log what it was
// asked.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/flow/GUIObjects.h"
#include "src/input/InputManager.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/SaveFormat.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

void SetActiveWithChildren(engine::Object& object, bool active) {
    object.SetActive(active);
    for (engine::Object* child : object.Children()) {
        SetActiveWithChildren(*child, active);
    }
}

} // namespace

void SceneManager::StartCreditsEXSkip() {
    InputManager::SetBlocked(true);
    cutsceneSkipping = false;
    StartRoutine(CreditsEXSkip());
}

engine::Routine SceneManager::CreditsEXSkip() {
    engine::Routine advance = AdvanceActRoutine();
    co_await std::move(advance);
    Memory::Set("currentSet", "SunsetApartment");
    // The set load behind the "Endless" card gives input back when it ends.
    engine::Routine card = LoadTitleCardThenSetRoutine("SunsetApartment", std::nullopt, 0, "Endless");
    co_await std::move(card);
}

void SceneManager::ScrollScene(engine::Vector3 scroll, bool instant, float time) {
    InputManager::SetBlocked(true);
    // The arrows come back with the "setScrolling" actions of the objects in view afterwards.
    if (const GUIObjects* gui = guiObjects.Get()) {
        gui->navigation.SetScrollValues(0, 0, 0, 0);
    }
    if (instant) {
        if (_setRoot) {
            _setRoot->SetPosition(_setRoot->Position() + engine::Vector3{scroll.x, scroll.y, 0});
        }
        InputManager::SetBlocked(false);
        FinishScroll(false);
        return;
    }
    scrollQueue.emplace_back(scroll, time);
    if (!scrolling) {
        scrolling = true;
        StartRoutine(ScrollRoutine());
    }
}

void SceneManager::FinishScroll(bool fromScroll) {
    SetScrollMemory();
    RefreshSetMenu(fromScroll);
    CheckScrollComplete();
    CheckScrollValues();
}

engine::Routine SceneManager::ScrollRoutine() {
    while (!scrollQueue.empty()) {
        const auto [scroll, time] = scrollQueue.front();
        scrollQueue.pop_front();
        const engine::Vector3 start = _setRoot ? _setRoot->LocalPosition() : engine::Vector3{};
        const engine::Vector3 end = start + engine::Vector3{scroll.x, scroll.y, 0};
        float elapsed = 0;
        while (elapsed < time) {
            elapsed = std::clamp(elapsed + GetTime().Delta(), 0.0f, time);
            if (_setRoot) {
                // Whole units of the pixel grid, computed from the step's ends so no error builds up.
                const engine::Vector3 at = start + (end - start) * (elapsed / time);
                _setRoot->SetLocalPosition({std::trunc(at.x), std::trunc(at.y), at.z});
            }
            co_await engine::EndOfFrame();
        }
        if (_setRoot) {
            _setRoot->SetLocalPosition(end);
        }
        FinishScroll(true);
    }
    scrolling = false;
    InputManager::SetBlocked(false);
}

} // namespace game
