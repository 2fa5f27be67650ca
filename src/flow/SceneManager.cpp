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
#include "src/state/LanguageManager.h"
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
#include "engine/templates/ComponentRegistry.h"
#include "src/ui/MouseFollow.h"

namespace game {

void SceneManager::Init() {
    InstallLowerLayerLinks();
    InstallScreenLayerLinks();
    StartRoutine(InitWhenReady());
}

void SceneManager::Awake() {
    SceneManager* running = GetInstanceOrNull<SceneManager>();
    if (running == nullptr || running == this) {
        return;
    }
    running->TransitionsFadeTime = TransitionsFadeTime;
    running->TitleCardFadeTime = TitleCardFadeTime;
    running->TimeCardFadeTime = TimeCardFadeTime;
    running->TimeCardReadTime = TimeCardReadTime;
    running->WaitBeforeMenuTime = WaitBeforeMenuTime;
    running->EXWarp = EXWarp;
    running->WordwrapEnabled = WordwrapEnabled;
    if (cursor) {
        running->cursor = cursor;
    }
    // The placed object holds nothing else: it goes, so that "SceneManager" names the service alone
    // for the tags' messages.
    engine::Object& placed = GetObject();
    if (placed.ChildCount() == 0 && placed.GetComponents<engine::Component>().size() == 1) {
        GetScene().Destroy(&placed);
    } else {
        GetScene().Destroy(this);
    }
}

void SceneManager::Register() {
    engine::RegisterComponent<SceneManager>("SceneManager")
        .Field("TransitionsFadeTime", &SceneManager::TransitionsFadeTime)
        .Field("TitleCardFadeTime", &SceneManager::TitleCardFadeTime)
        .Field("TimeCardFadeTime", &SceneManager::TimeCardFadeTime)
        .Field("TimeCardReadTime", &SceneManager::TimeCardReadTime)
        .Field("WaitBeforeMenuTime", &SceneManager::WaitBeforeMenuTime)
        .Field("EXWarp", &SceneManager::EXWarp)
        .Field("WordwrapEnabled", &SceneManager::WordwrapEnabled)
        .Field("cursor", &SceneManager::cursor);
}

const engine::MessageTable& SceneManager::Messages() {
    static const auto table = engine::MessageTable::For<SceneManager>()
                                  .Public("LoadInventory", &SceneManager::LoadInventory)
                                  .Public("AddMenuItem", &SceneManager::AddMenuItem)
                                  .Public("SetMenuText", &SceneManager::SetMenuText)
                                  .Public("SetDefaultMenuText", &SceneManager::SetDefaultMenuText)
                                  .Public("PushSetMenu", &SceneManager::PushSetMenu)
                                  .Public("ClearSceneRootObjects", &SceneManager::ClearSceneRootObjects)
                                  .Public("AdvanceAct", &SceneManager::AdvanceAct)
                                  .Public("NewGame", &SceneManager::NewGame)
                                  .Public("LoadWarp", &SceneManager::LoadWarp)
                                  .Public("CallAchievements", &SceneManager::CallAchievements)
                                  .Public("PauseGame", &SceneManager::PauseGame)
                                  .Public("UnpauseGame", &SceneManager::UnpauseGame)
                                  .Public("SetScrollMemory", &SceneManager::SetScrollMemory)
                                  .Public("CheckScrollValues", &SceneManager::CheckScrollValues)
                                  .Public("CheckScrollComplete", &SceneManager::CheckScrollComplete)
                                  .Public("LetsGoToMainMenu", &SceneManager::LetsGoToMainMenu)
                                  .Public("FadeOutAndInForMainMenu", &SceneManager::FadeOutAndInForMainMenu)
                                  .Public("FadeToSplashIntro", &SceneManager::FadeToSplashIntro)
                                  .Public("SplashIntro", &SceneManager::SplashIntro)
                                  .Public("PauseButton", &SceneManager::PauseButton)
                                  // The overworld map and the story modes.
                                  .Public("LoadMap", &SceneManager::LoadMap)
                                  .Public("SetupWarp", &SceneManager::SetupWarp)
                                  .Public("StartEX", &SceneManager::StartEX)
                                  .Public("NewTRELL", &SceneManager::NewTRELL)
                                  // New game, continue, save and load by name.
                                  .Public("ENNewGame", &SceneManager::ENNewGame)
                                  .Public("JPNewGame", &SceneManager::JPNewGame)
                                  .Public("ENRestart", &SceneManager::ENRestart)
                                  .Public("JPRestart", &SceneManager::JPRestart)
                                  .Public("Continue", &SceneManager::Continue)
                                  .Public("VitaSaveGame", &SceneManager::VitaSaveGame)
                                  .Public("VitaLoadGame", &SceneManager::VitaLoadGame);
    return table;
}

engine::Routine SceneManager::LoadAndParse(std::string dialogFileName, std::string passage, bool keepTopLevelSets) {
    // Setup files sit with the language's dialogue: "Setup/default" is "Dialogs/en/Setup/default".
    const std::string file = LanguageManager::DialogFolder() + dialogFileName;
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

void SceneManager::ParseString(const std::string& toParse) {
    if (!parser) {
        parser = GetObject().GetOrAddComponent<Typewriter>();
        // It only runs tags: it must not answer the reader's presses (nor use up the frame's pause
        // query) beside the dialogue printer.
        parser->decorative = true;
    }
    parser->ParseBlock(toParse);
}

void SceneManager::OnApplicationQuit() {
    Manager::OnApplicationQuit();
    // A cutscene or a card holds the store in a state that is not the player's to keep; the copy a
    // scene file placed is no service and writes nothing.
    if (GetInstanceOrNull<SceneManager>() != this || PlayingCutscene() || CutsceneRunning() ||
        playingTransition) {
        return;
    }
    Memory::UnlockAndRestore();
    (void)GetActiveObjectString();
    (void)Memory::FlushToStorage(true, false);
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
