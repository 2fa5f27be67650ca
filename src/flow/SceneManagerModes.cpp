// The ways into the story besides the ordinary new game: the EX start that fast-forwards to the last
// act ("Endless"), the separate TRELL story, the exhibition build's start, and the move from the
// ending credits on to "Endless".
#include "src/flow/SceneManager.h"

#include "src/input/InputManager.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

#include "engine/platform/Log.h"

namespace game {

namespace {

constexpr int kLastAct = 8;

bool StoredBool(const char* key) {
    return InvariantNumber::ToLower(Memory::Get(key, false).Text()) == Memory::BOOLEAN_TRUE;
}

} // namespace

void SceneManager::StartEX() {
    InputManager::SetBlocked(true);
    StartRoutine(ExRoutine());
}

engine::Routine SceneManager::ExRoutine() {
    Memory::Set("$use_warp", true);
    if (!StoredBool("started_game")) {
        engine::Routine fresh = LoadDefaultOptions(-1, false);
        co_await std::move(fresh);
    }
    while (Act() <= kLastAct - 1) {
        engine::Routine advance = AdvanceActRoutine();
        co_await std::move(advance);
    }
    for (const char* node :
         {"setup", "Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Chapter 5", "Chapter 6", "Endless"}) {
        engine::Routine defaults = LoadAndParse("Setup/default", node);
        co_await std::move(defaults);
    }
    engine::Routine date = LoadDate();
    co_await std::move(date);
    const int version = InvariantNumber::ParseInt(Memory::Get("version", 0).Text()).value_or(0);
    if (version < VersionValue || StoredBool("changedLanguage")) {
        Memory::Set("changedLanguage", false);
        engine::Routine update = LoadDefaultOptions(-1, true);
        co_await std::move(update);
    }
    Memory::Set("$use_warp", false);
    Memory::Set("currentSet", "SunsetApartment");
    engine::Routine card = LoadTitleCardThenSetRoutine("SunsetApartment", std::nullopt, 0, "Endless");
    co_await std::move(card);
    Memory::Set("started_game", true);
}

void SceneManager::StartAtAct(int act, std::string set, std::string timeCard) {
    inMainMenu = false;
    InputManager::SetBlocked(true);
    StartRoutine(StartAtActRoutine(act, std::move(set), std::move(timeCard)));
}

engine::Routine SceneManager::StartAtActRoutine(int act, std::string set, std::string timeCard) {
    engine::Routine fresh = FreshStoryRoutine();
    co_await std::move(fresh);
    Memory::Set("started_game", true);
    // A story begun part way was not played unbroken from its start.
    Memory::Set("$achPersist_ironman_failed", true);
    // The acts advance one by one, as the story's own act advances do, each reading its defaults.
    while (Act() < act) {
        engine::Routine advance = AdvanceActRoutine();
        co_await std::move(advance);
    }
    Memory::Set("currentSet", set);
    StartRoutine(LoadTitleCardThenSetRoutine(set, std::nullopt, 0, std::nullopt));
    ShowTimeCard(timeCard);
}

void SceneManager::NewTRELL() {
    StartRoutine(TRELLRoutine());
}

engine::Routine SceneManager::TRELLRoutine() {
    InputManager::SetBlocked(true);
    Memory::ClearAll(false);
    engine::Routine options = LoadTRELLOptions(-1, false);
    co_await std::move(options);
    Memory::Set("currentSet", "TRELL_Market");
    engine::Routine load = LoadSetRoutine("TRELL_Market", false, true, {}, {}, 0, 0, "", "", "", false);
    co_await std::move(load);
    Memory::Set("started_game", true);
}

engine::Routine SceneManager::ExpoDemoRoutine() {
    InputManager::SetBlocked(true);
    Memory::ClearAll(false);
    Memory::Set("$expodemo", ExpoDemo);
    engine::Routine options = LoadExpoDemoOptions(2, false);
    co_await std::move(options);
    Memory::Set("currentSet", "Genus");
    engine::Routine cutscene = RunCutscene("opening");
    co_await std::move(cutscene);
    engine::Routine load = LoadSetRoutine("Genus", false, true, {}, {}, 0, 0, "", "", "", false);
    co_await std::move(load);
    Memory::Set("started_game", true);
}

} // namespace game
