#include "app/DemoDialogue.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/Startup.h"
#include "src/state/LanguageManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <optional>

namespace app {
namespace {

struct Request {
    std::string file;
    std::optional<std::string> node;
};

// The command line's choice, kept for the scene's DemoDialogue; empty when none was given.
std::optional<Request>& CommandLineRequest() {
    static std::optional<Request> request;
    return request;
}

// The set --set names; empty when none was given.
std::string& CommandLineSet() {
    static std::string set;
    return set;
}

// The story mode --start names; empty when none was given.
std::string& CommandLineStartMode() {
    static std::string mode;
    return mode;
}

// The act --act names; none when none was given.
std::optional<int>& CommandLineAct() {
    static std::optional<int> act;
    return act;
}

// Where each act of the bundled story begins: the set its act advance loads and the time card it
// shows (the prologue's card chains its own). The EX start already opens "Endless".
struct ActStart {
    int act;
    const char* set;
    const char* timeCard;
};
constexpr ActStart kActStarts[] = {
    {1, "BrineStreet", "21_fog_morning"},
    {2, "PumpStation", "21_rain_evening"},
    {3, "SignalHouse", "21_storm_night"},
    {7, "SignalHouse", "22_clear_dawn"},
};

} // namespace

void DemoDialogue::SetActRequest(int requestedAct) {
    CommandLineAct() = requestedAct;
}

void DemoDialogue::SetStartModeRequest(std::string requestedMode) {
    CommandLineStartMode() = std::move(requestedMode);
}

void DemoDialogue::SetRequest(std::string requestedFile, std::optional<std::string> requestedNode) {
    CommandLineRequest() = Request{std::move(requestedFile), std::move(requestedNode)};
}

void DemoDialogue::SetSetRequest(std::string requestedSet) {
    CommandLineSet() = std::move(requestedSet);
}

void DemoDialogue::Start() {
    if (const std::string& mode = CommandLineStartMode(); !mode.empty()) {
        engine::Log("vyn: starting the " + mode + " story mode");
        game::SceneManager& director = game::SceneManager::Instance();
        if (mode == "expo") {
            // As the exhibition build runs: its new game is the exhibition start.
            director.ExpoDemo = true;
            director.NewGame();
        } else if (mode == "ex") {
            // The EX start: the acts run through to "Endless" and the apartment loads under its card.
            director.StartEX();
        } else {
            director.NewTRELL();
        }
        return;
    }
    if (const std::optional<int> act = CommandLineAct()) {
        engine::Log("vyn: beginning a fresh story at act " + std::to_string(*act));
        game::SceneManager& director = game::SceneManager::Instance();
        if (*act == 0) {
            director.NewGame();
        } else if (*act == 8) {
            director.StartEX();
        } else {
            const auto start = std::find_if(std::begin(kActStarts), std::end(kActStarts),
                                            [&](const ActStart& s) { return s.act == *act; });
            director.StartAtAct(*act, start->set, start->timeCard);
        }
        return;
    }
    if (const std::string& set = CommandLineSet(); !set.empty()) {
        engine::Log("vyn: opening set " + set);
        // The set load brings the GUI of the language and hand and the set's setup script.
        game::SceneManager::Instance().LoadSet(set, false, true, nullptr, nullptr);
        return;
    }
    std::string dialogFile = file;
    std::string dialogNode = node;
    if (const auto& request = CommandLineRequest()) {
        dialogFile = request->file;
        dialogNode = request->node.value_or("");
    }
    game::SceneManager::Instance().WordwrapEnabled = true;
    const bool japanese = game::LanguageManager::Localization() == game::LocalizationCode::JP;
    const char* guiPath = japanese ? "GUIs/JPDemoGUI" : "GUIs/DemoGUI";
    auto gui = engine::Resources::Current().Load<engine::Template>(guiPath);
    if (!gui) {
        engine::LogError(std::string("vyn: no GUI at ") + guiPath + "; the dialogue has nowhere to print");
        return;
    }
    engine::Object* placed = GetScene().Instantiate(*gui);
    game::SceneManager::Instance().TakeGuiPieces(placed->GetComponent<game::GUIObjects>());
    if (game::Typewriter* printer = game::DialogManager::Instance().dialogTypewriter.Get()) {
        printer->onFinishCallback = [] {
            engine::Log("vyn: the dialogue ended");
        };
    }
    engine::Log("vyn: opening dialogue " + dialogFile + " at " + (dialogNode.empty() ? "Root" : dialogNode));
    game::SceneManager::Instance().LoadDialog(dialogFile, dialogNode);
}

void ApplyGameOptions(const Options& options) {
    std::optional<game::LocalizationCode> language;
    if (options.language == "jp") {
        language = game::LocalizationCode::JP;
    } else if (options.language == "es") {
        language = game::LocalizationCode::ES;
    } else if (options.language == "en") {
        language = game::LocalizationCode::EN;
    }
    if (language) {
        game::LanguageManager::SetLocalization(*language);
        // The start-up starts in English unless told otherwise.
        game::Startup::startLanguage = language;
    }
    if (!options.dialogFile.empty()) {
        DemoDialogue::SetRequest(options.dialogFile, options.dialogNode);
    }
    if (!options.set.empty()) {
        DemoDialogue::SetSetRequest(options.set);
    }
    if (!options.startMode.empty()) {
        DemoDialogue::SetStartModeRequest(options.startMode);
    }
    if (options.act) {
        DemoDialogue::SetActRequest(*options.act);
    }
}

void RegisterDemoDialogue() {
    engine::RegisterComponent<DemoDialogue>("DemoDialogue")
        .Field("file", &DemoDialogue::file)
        .Field("node", &DemoDialogue::node);
}

} // namespace app
