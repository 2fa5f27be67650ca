#include "app/DemoDialogue.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/SceneManager.h"
#include "src/state/LanguageManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

namespace app {

void DemoDialogue::Start() {
    engine::Log("vyn: opening dialogue " + file + " at " + node.value_or("Root"));
    if (game::Typewriter* printer = game::DialogManager::Instance().dialogTypewriter.Get()) {
        printer->onFinishCallback = [] {
            engine::Log("vyn: the dialogue ended");
        };
    }
    game::SceneManager::Instance().LoadDialog(file, node.value_or(""));
}

void StartDemoDialogue(engine::Scene& scene, const Options& options) {
    if (options.language == "jp") {
        game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    } else if (options.language == "es") {
        game::LanguageManager::SetLocalization(game::LocalizationCode::ES);
    } else if (options.language == "en") {
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    }
    game::SceneManager::Instance().WordwrapEnabled = true;
    const bool japanese = game::LanguageManager::Localization() == game::LocalizationCode::JP;
    const char* guiPath = japanese ? "GUIs/JPGUILeft" : "GUIs/DefaultGUILeft";
    engine::Resources& resources = engine::Resources::Current();
    // Content folders made of one test scene have no GUI: they open on their scene alone.
    if (!resources.Exists<engine::Template>(guiPath)) {
        engine::Log(std::string("vyn: the content has no ") + guiPath + "; no dialogue opens");
        return;
    }
    auto gui = resources.Load<engine::Template>(guiPath);
    if (!gui) {
        engine::LogError(std::string("vyn: the GUI ") + guiPath + " does not load; no dialogue opens");
        return;
    }
    scene.Instantiate(*gui);
    auto* opener = scene.CreateObject("DemoDialogue")->AddComponent<DemoDialogue>();
    if (!options.dialogFile.empty()) {
        opener->file = options.dialogFile;
        opener->node = options.dialogNode;
    }
}

} // namespace app
