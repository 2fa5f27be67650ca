// The scene director's ways into the story that the set objects' tags ask for: a new story and the
// warp to a chapter, which ends on the overworld map.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/input/InputManager.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

#include "engine/platform/Log.h"

namespace game {

namespace {

constexpr std::string_view kFirstSet = "SunsetApartment";

} // namespace

int SceneManager::Act() {
    return InvariantNumber::ParseInt(Memory::Get("$chapter", 0).Text()).value_or(0);
}

void SceneManager::SetAct(int act) {
    Memory::Set("$chapter", act);
}

void SceneManager::NewGame() {
    inMainMenu = false;
    // The exhibition build has its own start in place of the new story.
    StartRoutine(ExpoDemo ? ExpoDemoRoutine() : NewGameRoutine());
}

engine::Routine SceneManager::FreshStoryRoutine() {
    Memory::ClearAll(false);
    engine::Routine defaults = LoadDefaultOptions(-1, false);
    co_await std::move(defaults);
    engine::Routine date = LoadDate();
    co_await std::move(date);
}

engine::Routine SceneManager::NewGameRoutine() {
    InputManager::SetBlocked(true);
    engine::Routine fresh = FreshStoryRoutine();
    co_await std::move(fresh);
    Memory::Set("currentSet", kFirstSet);
    // The store was just cleared, so the act is 0: the prologue's title card, the set load asked for,
    // then the evening's time card, which the title card chains before the set shows.
    engine::Routine card = LoadTitleCardThenSetRoutine(std::string(kFirstSet), std::nullopt, 0, std::nullopt);
    co_await std::move(card);
    Memory::Set("started_game", true);
    Memory::Set("$achPersist_ironman_failed", false);
}

void SceneManager::LoadWarp() {
    StartRoutine(LoadWarpRoutine());
}

engine::Routine SceneManager::LoadWarpRoutine() {
    inMainMenu = false;
    InputManager::SetBlocked(true);
    Memory::Set("$use_warp", true);
    Memory::Set("currentSet", kFirstSet);
    if (Memory::IsUndefined("$chapter")) {
        engine::Routine defaults = LoadDefaultOptions(-1, false);
        co_await std::move(defaults);
        SetAct(0);
    }
    engine::Routine date = LoadDate();
    co_await std::move(date);
    engine::Routine map = LoadMapRoutine();
    co_await std::move(map);
    AudioManager::Instance().playMusic("TitleScreen", 0.8f, 1, false, false, true, false, false);
}

} // namespace game
