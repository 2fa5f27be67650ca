#include "src/flow/SceneManager.h"

#include "src/state/Memory.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {
namespace {

void CollectActive(const engine::Object& object, std::vector<std::string>& names) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    names.push_back(object.Name());
    for (const engine::Object* child : object.Children()) {
        CollectActive(*child, names);
    }
}

} // namespace

engine::Routine SceneManager::LoadAndParse(std::string file, std::string passage) {
    // Reading the script resource, running the passage's logic and executing its tags without
    // printing arrive with the script interpreter and the typewriter; a missing file or passage is
    // skipped, so until then every step is skipped.
    (void)file;
    (void)passage;
    co_return;
}

engine::Routine SceneManager::LoadDefaultOptions(int act, bool update) {
    if (!update) {
        co_await LoadAndParse("Setup/default", act == -1 ? "setup" : Utils::ActNameFromInt(act));
    }
    if (act != -1) {
        co_return;
    }
    for (const char* file : {"Setup/var", "Setup/animations", "Setup/sounds", "Setup/speech", "Setup/text",
                             "Setup/objects"}) {
        co_await LoadAndParse(file, "setup");
    }
    if (panic) {
        co_await LoadAndParse("Setup/panic", "setup");
    }
    Memory::Set("version", static_cast<float>(VersionValue));
}

engine::Routine SceneManager::LoadDate() { co_await LoadAndParse("Setup/date", "date"); }

engine::Routine SceneManager::LoadSetupVariables() {
    for (const char* file : {"Setup/speech", "Setup/text", "Setup/objects", "Setup/var"}) {
        co_await LoadAndParse(file, "setup");
    }
    if (panic) {
        co_await LoadAndParse("Setup/panic", "setup");
    }
    // The drinks table reload arrives with the drinks service.
    co_await LoadAndParse("Setup/languageswitch", "setup");
}

void SceneManager::LoadSet(std::string set, bool fromTitleCard, bool clearLocals, std::function<void()> onTransition,
                           std::function<void()> onComplete, float x, float y, std::string setupPath,
                           std::string setupNode, std::string additionalSetup, bool skipFadeOut) {
    // Clearing the dialogue text and unregistering the menus arrive with the dialogue and menu
    // subsystems.
    if (clearLocals) {
        Memory::ClearSceneLocals();
    }
    Memory::Set("scrollSet", Memory::BOOLEAN_FALSE);
    Memory::Set("started_game", Memory::BOOLEAN_TRUE);
    lastSetLoad = SetLoadRequest{std::move(set), fromTitleCard, clearLocals, {x, y, 0}, std::move(setupPath),
                                 std::move(setupNode), std::move(additionalSetup), skipFadeOut};
    StartRoutine(SetLoadRoutine(std::move(onTransition), std::move(onComplete)));
}

engine::Routine SceneManager::SetLoadRoutine(std::function<void()> onTransition, std::function<void()> onComplete) {
    const SetLoadRequest request = *lastSetLoad;
    // Fading, loading the set's template and GUI and running its setup script arrive with the game
    // flow; the resume variables are recorded already.
    Memory::Set("lastSet", Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text());
    Memory::Set("currentSet", request.set);
    Memory::Set("$currentSet", request.set);
    for (const char* emptied : {"currProfile", "currMusic", "currNode", "currDialog"}) {
        Memory::Set(emptied, Memory::EMPTY_VALUE_STRING);
    }
    if (onTransition) {
        onTransition();
    }
    co_await engine::Seconds(0.2);
    (void)Memory::FlushToStorage(false, false);
    if (onComplete) {
        onComplete();
    }
}

std::vector<std::string> SceneManager::GetActiveObjects() const {
    std::vector<std::string> names;
    for (const engine::Object* root : GetScene().Roots()) {
        CollectActive(*root, names);
    }
    return names;
}

} // namespace game
