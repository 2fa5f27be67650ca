// The EX screen's achievements button, which opens the chapter-select warp when the scene allows it.
#include "src/flow/SceneManager.h"

#include "engine/platform/Log.h"

namespace game {

void SceneManager::CallAchievements() {
    if (EXWarp) {
        LoadWarp();
    }
    engine::Log("Calling the Achievement UI");
}

} // namespace game
