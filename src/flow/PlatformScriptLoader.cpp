#include "src/flow/PlatformScriptLoader.h"

#include "src/audio/PlatformControllerAndroid.h"
#include "src/flow/SceneManager.h"
#include "src/state/Memory.h"
#include "src/state/Passage.h"
#include "src/state/ScriptNode.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

std::vector<std::string> PlatformScriptLoader::TopLevelSetTargets(const Passage& passage) {
    std::vector<std::string> targets;
    for (const ScriptNodePtr& node : passage.getNodeChain()) {
        if (node && node->Kind() == ScriptNodeKind::SetVariable) {
            targets.emplace_back(static_cast<const SetVariableScriptNode&>(*node).Target);
        }
    }
    return targets;
}

void PlatformScriptLoader::KeepTopLevelSets(const Passage& passage) {
    std::vector<std::string>& kept = Memory::DoNotClearTheseVariables();
    for (std::string& target : TopLevelSetTargets(passage)) {
        kept.push_back(std::move(target));
    }
}

engine::Routine PlatformScriptLoader::LoadAndParse(std::string dialogFileName, std::string setupNode) {
    // The director's reading of a setup passage, with the protection of the loader's form.
    engine::Routine run =
        SceneManager::Instance().LoadAndParse(std::move(dialogFileName), std::move(setupNode), true);
    co_await std::move(run);
}

void PlatformScriptLoader::Start() {
    StartRoutine(StartUpRoutine());
}

engine::Routine PlatformScriptLoader::StartUpRoutine() {
    engine::Log("Start!");
    GetScene().DontDestroyOnLoad(&GetObject());
    ClearFlags();
    // The sign-in starts with the controller; when it reports, success or not, it sets both flags.
    GetObject().GetOrAddComponent<PlatformControllerAndroid>();
    engine::Log("LOAD VARIABLES INTO MEMORY");
    for (std::string_view script : StartUpScripts) {
        engine::Routine step = LoadAndParse(std::string(script), "setup");
        co_await std::move(step);
    }
    engine::Log("LOADING MAIN SCENE");
    if (auto loaded = GetScene().LoadScene(MainScene); !loaded) {
        // Without "Main" there is no start-up component to go on; the run says so instead of
        // standing on a black screen without a word.
        engine::LogError("vyn: cannot start the game: " + loaded.Error());
    }
    co_await engine::Seconds(2);
    engine::Log("--- PlatformScriptLoad Start Completed");
    PlatformScriptLoaded = true;
}

void PlatformScriptLoader::Register() {
    engine::RegisterComponent<PlatformScriptLoader>("PlatformScriptLoader");
}

} // namespace game
