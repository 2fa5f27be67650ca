// The scene director's ways into the story that the set objects' tags ask for: a new story and the
// warp to a chapter. The screens they end on (the cards, the overworld map) grow with the game flow;
// until then each says in the log that it is not available, and play goes on.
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
    if (ExpoDemo) {
        engine::Log("--- the exhibition start is not available; starting the story");
    }
    StartRoutine(NewGameRoutine());
}

engine::Routine SceneManager::NewGameRoutine() {
    InputManager::SetBlocked(true);
    Memory::ClearAll(false);
    engine::Routine defaults = LoadDefaultOptions(-1, false);
    co_await std::move(defaults);
    engine::Routine date = LoadDate();
    co_await std::move(date);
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
    // Without the map the player would be left with input blocked: the map releases it, so the
    // stand-in does too.
    engine::Log("--- the overworld map is not available yet; the warp stops at act " + std::to_string(Act()));
    InputManager::SetBlocked(false);
    AudioManager::Instance().playMusic("TitleScreen", 0.8f, 1, false, false, true, false, false);
}

} // namespace game
