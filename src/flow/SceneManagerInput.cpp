// The scene director's side of input: what a blocked event does during a cutscene.
#include "src/flow/SceneManager.h"

#include "src/input/InputEvent.h"

namespace game {

namespace {

// How long the quit prompt stays up, and how much of it must pass before a second press counts (so
// that the press that showed the prompt does not also end the cutscene).
constexpr float kQuitWindow = 3.0f;
constexpr float kQuitArmedBelow = 2.8f;

} // namespace

void SceneManager::SendInput(const InputEvent& inputEvent) {
    if (!playingCutscene || cutsceneInputBlock) {
        return;
    }
    if (!Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::PAUSE | InputFlag::TAP | InputFlag::SELECT))) {
        return;
    }
    if (cutsceneQuitTimeLeft <= 0) {
        cutsceneQuitTimeLeft = kQuitWindow;
        StartRoutine(CutsceneQuitRoutine());
    } else if (cutsceneQuitTimeLeft < kQuitArmedBelow) {
        endCutsceneRequested = true;
    }
}

engine::Routine SceneManager::CutsceneQuitRoutine() {
    // Counted down frame by frame on game time; showing the prompt itself arrives with the GUI.
    while (cutsceneQuitTimeLeft > 0) {
        co_await engine::NextFrame();
        cutsceneQuitTimeLeft -= GetTime().Delta();
    }
    cutsceneQuitTimeLeft = 0;
}

} // namespace game
