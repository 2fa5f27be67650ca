// The scene director's side of input: what a blocked event does during a cutscene, and the skip
// prompt's countdown.
#include "src/flow/SceneManager.h"

#include "src/input/InputEvent.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

// How long the quit prompt stays up, and the time left on it below which a second press counts (so
// that the press that showed the prompt, or a double bounce of it, does not also end the cutscene).
constexpr float kQuitWindow = 3.0f;
constexpr float kQuitArmedBelow = 2.8f;
constexpr const char* kQuitPrompt = "quitCutscene";

} // namespace

void SceneManager::SendInput(const InputEvent& inputEvent) {
    if (cutsceneInputBlock || !playingCutscene) {
        return;
    }
    if (!Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::PAUSE | InputFlag::TAP | InputFlag::SELECT))) {
        return;
    }
    if (!quitCutscene) {
        StartRoutine(QuitCutscene());
    } else if (quitCutsceneTimer < kQuitArmedBelow) {
        _killCutscene = true;
    }
}

engine::Routine SceneManager::QuitCutscene() {
    quitCutscene = true;
    engine::Log("--- cutscene quit prompt shown");
    if (objectList.contains(kQuitPrompt)) {
        SetObjectActive(kQuitPrompt, true, false, false, false);
    }
    // A cutscene that ended meanwhile, by its script or by the skip, takes its prompt with it.
    while (quitCutsceneTimer > 0 && !_killCutscene && playingCutscene) {
        quitCutsceneTimer -= GetTime().Delta();
        co_await engine::EndOfFrame();
    }
    quitCutsceneTimer = kQuitWindow;
    quitCutscene = false;
    if (objectList.contains(kQuitPrompt)) {
        SetObjectActive(kQuitPrompt, false, false, false, false);
    }
}

} // namespace game
