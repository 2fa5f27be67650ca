// The EX screen's achievements button, which opens the chapter-select warp when the scene allows it or
// the story has been finished.
#include "src/flow/SceneManager.h"

#include "src/state/Memory.h"

#include "engine/platform/Log.h"

namespace game {

bool SceneManager::EXWarpOpen() const {
    return EXWarp || Memory::Get(STORY_FINISHED, false).Text() == Memory::BOOLEAN_TRUE;
}

void SceneManager::CallAchievements() {
    if (EXWarpOpen()) {
        LoadWarp();
    }
    engine::Log("Calling the Achievement UI");
}

} // namespace game
