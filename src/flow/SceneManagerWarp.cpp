// The chapter-select warp, reached from the EX screen's buttons. The overworld map it opens arrives
// with the game menus; until then the warp prepares the store and the music and says what it would
// open.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/state/Memory.h"
#include "src/state/Sentinels.h"

#include "engine/platform/Log.h"

namespace game {

void SceneManager::LoadWarp() {
    StartRoutine(WarpRoutine());
}

void SceneManager::CallAchievements() {
    if (EXWarp) {
        StartRoutine(WarpRoutine());
    }
    engine::Log("Calling the Achievement UI");
}

engine::Routine SceneManager::WarpRoutine() {
    // Input stays free: the map that would release it is not there yet.
    Memory::Set("$use_warp", true);
    Memory::Set("currentSet", "SunsetApartment");
    if (Memory::Get("$chapter", Sentinels::UNDEFINED_STRING).Text() == Sentinels::UNDEFINED_STRING) {
        co_await LoadDefaultOptions(-1, false);
        Memory::Set("$chapter", 0);
    }
    co_await LoadDate();
    engine::Log("--- warp: the overworld map is not available yet");
    AudioManager::Instance().playMusic("TitleScreen", 0.8f);
}

} // namespace game
