#include "src/flow/SceneManager.h"
#include "src/flow/ScreenLayerLinks.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/LowerLayerLinks.h"
#include "src/flow/PlatformScriptLoader.h"
#include "src/input/InputManager.h"
#include "src/minigames/DrinkManager.h"
#include "src/minigames/TargetManager.h"
#include "src/render/ScreenShaker.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/Passage.h"
#include "src/state/Tale.h"
#include "src/state/Utils.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

void SceneManager::Init() {
    InstallLowerLayerLinks();
    InstallScreenLayerLinks();
}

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

engine::Routine SceneManager::LoadAndParse(std::string file, std::string passage, bool keepTopLevelSets) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    // A missing file or passage is skipped: not every act has every script. The note names it, so an
    // author sees a misspelt name; play goes on with what the other scripts set.
    if (resources == nullptr || !resources->Exists<engine::TextAsset>(file)) {
        engine::Log("--- setup script " + file + " not found; skipped");
        co_return;
    }
    auto request = resources->LoadAsync<engine::TextAsset>(file);
    co_await request;
    // A caller that steps this routine by hand does not wait for the background load.
    std::shared_ptr<const engine::TextAsset> asset = request.Get();
    if (!asset) {
        asset = resources->Load<engine::TextAsset>(file);
    }
    if (!asset) {
        engine::Log("--- setup script " + file + " is no text; skipped");
        co_return;
    }
    try {
        const auto tale = Tale::ParseTaleFile(asset->text, file);
        if (!tale->HasPassage(passage)) {
            engine::Log("--- setup script " + file + " has no passage " + passage + "; skipped");
            co_return;
        }
        const Passage& setup = tale->GetPassageNamed(passage);
        if (keepTopLevelSets) {
            PlatformScriptLoader::KeepTopLevelSets(setup);
        }
        const std::string text = tale->GetPassageNamed(passage).RunLogic();
        ParseString(text);
    } catch (const std::exception& error) {
        engine::LogError("--- setup script " + file + " (" + passage + "): " + error.what());
    }
}

// Each step is made into a named local before it is awaited: temporaries inside a co_await
// expression are not handled safely by every compiler we build with.
engine::Routine SceneManager::LoadDefaultOptions(int act, bool update) {
    if (!update) {
        std::string passage = act == -1 ? std::string("setup") : Utils::ActNameFromInt(act);
        engine::Routine step = LoadAndParse("Setup/default", std::move(passage));
        co_await std::move(step);
    }
    if (act != -1) {
        co_return;
    }
    for (const char* file :
         {"Setup/var", "Setup/animations", "Setup/sounds", "Setup/speech", "Setup/text", "Setup/objects"}) {
        engine::Routine step = LoadAndParse(file, "setup");
        co_await std::move(step);
    }
    if (Panic) {
        engine::Routine step = LoadAndParse("Setup/panic", "setup");
        co_await std::move(step);
    }
    Memory::Set("version", static_cast<float>(VersionValue));
}

engine::Routine SceneManager::LoadDate() {
    engine::Routine step = LoadAndParse("Setup/date", "date");
    co_await std::move(step);
}

engine::Routine SceneManager::LoadSetupVariables() {
    for (const char* file : {"Setup/speech", "Setup/text", "Setup/objects", "Setup/var"}) {
        engine::Routine step = LoadAndParse(file, "setup");
        co_await std::move(step);
    }
    if (Panic) {
        engine::Routine step = LoadAndParse("Setup/panic", "setup");
        co_await std::move(step);
    }
    DrinkManager::Instance().Reload();
    engine::Routine step = LoadAndParse("Setup/languageswitch", "setup");
    co_await std::move(step);
}

void SceneManager::LoadSet(std::string set, bool fromTitleCard, bool clearLocals,
                           std::function<void()> onTransition, std::function<void()> onComplete, float x,
                           float y, std::string setupPath, std::string setupNode, std::string additionalSetup,
                           bool skipFadeOut) {
    // The dialogue box keeps its text here: clearing it is a step of the set load's transition,
    // which is not built yet.
    MenuManager::ClearMenus();
    if (clearLocals) {
        Memory::ClearSceneLocals();
    }
    Memory::Set("scrollSet", Memory::BOOLEAN_FALSE);
    Memory::Set("started_game", Memory::BOOLEAN_TRUE);
    lastSetLoad = SetLoadRequest{std::move(set),
                                 fromTitleCard,
                                 clearLocals,
                                 {x, y, 0},
                                 std::move(setupPath),
                                 std::move(setupNode),
                                 std::move(additionalSetup),
                                 skipFadeOut};
    StartRoutine(SetLoadRoutine(std::move(onTransition), std::move(onComplete)));
}

bool SceneManager::GameplayMenuActive(const InputEvent&) {
    const std::int64_t frame = GetTime().FrameCount();
    if (frame == lastPauseQueryFrame) {
        return false;
    }
    lastPauseQueryFrame = frame;
    if (!guiObjects || KeyboardActive) {
        return false;
    }
    const ScriptValue blockPause = Memory::Get("$block_pause", Memory::BOOLEAN_FALSE);
    return InvariantNumber::ToLower(blockPause.Text()) != Memory::BOOLEAN_TRUE;
}

void SceneManager::ParseString(const std::string& toParse) {
    if (!parser) {
        parser = GetObject().GetOrAddComponent<Typewriter>();
        // It only runs tags: it must not answer the reader's presses (nor use up the frame's pause
        // query) beside the dialogue printer.
        parser->decorative = true;
    }
    parser->ParseBlock(toParse);
}

engine::Routine SceneManager::SetLoadRoutine(std::function<void()> onTransition,
                                             std::function<void()> onComplete) {
    const SetLoadRequest request = *lastSetLoad;
    DialogManager::Instance().ClearAssetCache();
    // A shooting game does not outlive its set.
    TargetManager::Instance().Clear(false);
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
    } else {
        InputManager::SetBlocked(false);
    }
}

void SceneManager::OnApplicationQuit() {
    Manager::OnApplicationQuit();
    // A card or a cutscene may be half-way through changing the store: the last written state stands.
    if (playingTransition || PlayingCutscene()) {
        return;
    }
    Memory::UnlockAndRestore();
    (void)Memory::FlushToStorage(true, false);
}

std::vector<std::string> SceneManager::GetActiveObjects() const {
    std::vector<std::string> names;
    for (const engine::Object* root : GetScene().Roots()) {
        CollectActive(*root, names);
    }
    return names;
}

ScreenShaker* SceneManager::GetScreenShaker() {
    if (!rootObject) {
        // Until the set loads keep it, the scene root is found where every scene puts it.
        if (engine::Camera* camera = engine::Camera::Main(); camera && camera->GetObject().ChildCount() > 0) {
            rootObject = camera->GetObject().Child(0);
        }
    }
    if (!screenShaker) {
        screenShaker = GetObject().GetOrAddComponent<ScreenShaker>();
    }
    screenShaker->Setup(rootObject.Get(), _setRoot.Get());
    return screenShaker.Get();
}

} // namespace game
