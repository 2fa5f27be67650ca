// The scene director's cutscenes: a folder of templates under "Cutscenes/" and a dialogue file of
// the same path, played by the dialogue printer on a stage of their own with input blocked.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/CutsceneReference.h"
#include "src/input/InputManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

// Counts a running cutscene routine for as long as it lives, however it ends (a stopped routine is
// destroyed without running the rest of its body).
class CutsceneCount {
public:
    explicit CutsceneCount(int& count) : count(count) { ++count; }
    ~CutsceneCount() { --count; }
    CutsceneCount(const CutsceneCount&) = delete;
    CutsceneCount& operator=(const CutsceneCount&) = delete;

private:
    int& count;
};

// Stops a skipped cutscene's printing at once: nothing more of its script runs (no later tag loads
// a set or plays a sound behind the player's back), its finish call does not come, and the
// dialogue menu leaves the stack. The node variables were never written by the cutscene.
void StopCutsceneDialogue() {
    DialogManager& dialogue = DialogManager::Instance();
    if (Typewriter* printer = dialogue.dialogTypewriter.Get()) {
        printer->onFinishCallback = nullptr;
        printer->ClearText();
        printer->takeInput = true;
        printer->callbackDialogManagerOnFinish = false;
    }
    dialogue.finishedDialog(true, true);
}

} // namespace

void SceneManager::LaunchCutscene(const std::string& cutscenePath, std::function<void()> callback) {
    StartRoutine(LaunchCutsceneRoutine(cutscenePath, std::move(callback)));
}

engine::Routine SceneManager::LaunchCutsceneRoutine(std::string cutscenePath,
                                                    std::function<void()> callback) {
    CutsceneCount running(cutsceneRoutines);
    engine::Routine cutscene = RunCutscene(cutscenePath);
    co_await std::move(cutscene);
    engine::Log("--- cutscene " + cutscenePath + " ended");
    if (callback) {
        callback();
    } else {
        // Nobody said what follows: the stage is the cutscene's and input is blocked, so the player
        // goes back to the main menu rather than being left in front of it.
        engine::LogWarning("--- cutscene " + cutscenePath + " has no follow-up; back to the main menu");
        FadeToMainMenu("", true, true, true, false);
    }
}

engine::Routine SceneManager::RunCutscene(std::string cutscenePath) {
    CutsceneCount running(cutsceneRoutines);
    ++cutsceneStarts;
    const std::string folder = "Cutscenes/" + cutscenePath;
    engine::Log("--- cutscene " + cutscenePath + " started");
    if (gameOver) {
        InputManager::SetBlocked(false);
        gameOver = false;
    } else {
        InputManager::SetBlocked(true);
    }
    engine::Routine cover = FadeOverlay(TitleCardFadeTime, false);
    co_await std::move(cover);

    ClearSceneRootObjects();
    ClearSetLists();
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
    }
    Memory::Set("$block_music", false);
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->StopMusic(false);
    }

    engine::Routine loadReference = LoadObjectToSceneRoot(folder + "/reference");
    co_await std::move(loadReference);
    const engine::Object* referenceObject = _loadedGo.Get();
    const CutsceneReference* reference =
        referenceObject != nullptr ? referenceObject->GetComponent<CutsceneReference>() : nullptr;
    if (reference == nullptr) {
        // Nothing to play: the launcher's follow-up replaces the covered, empty stage.
        engine::LogError("--- cutscene " + cutscenePath + ": " + folder +
                         "/reference has no CutsceneReference");
        co_return;
    }
    const std::vector<std::string> pieces = reference->PieceNames();
    for (const std::string& piece : pieces) {
        engine::Routine loadPiece = LoadObjectToSceneRoot(folder + "/" + piece);
        co_await std::move(loadPiece);
        if (engine::Object* loaded = _loadedGo.Get()) {
            loaded->SetActive(false);
        }
    }
    const bool japanese = LanguageManager::IsJapanese();
    engine::Routine loadGui = LoadObjectToSceneRoot(japanese ? "GUIs/JPCutsceneGUI" : "GUIs/CutsceneGUI");
    co_await std::move(loadGui);

    DialogManager& dialogue = DialogManager::Instance();
    dialogue.ClearAssetCache();
    BuildSetLists(rootObject.Get(), false, nullptr);
    engine::Routine setup = LoadAndParse(folder, "setup");
    co_await std::move(setup);

    engine::Routine reveal = FadeOverlay(TransitionsFadeTime, true);
    co_await std::move(reveal);

    Typewriter* printer = dialogue.dialogTypewriter.Get();
    if (printer == nullptr) {
        // No printer would ever say the dialogue ended.
        engine::LogError("--- cutscene " + cutscenePath + ": the cutscene GUI brought no dialogue printer");
        co_return;
    }
    playingCutscene = true;
    printer->onFinishCallback = [this] {
        playingCutscene = false;
    };
    engine::Log("--- cutscene " + cutscenePath + " playing");
    dialogue.LoadDialog(folder, std::nullopt, true, std::nullopt, true, true, false);

    while (true) {
        co_await engine::EndOfFrame();
        if (!playingCutscene) {
            break;
        }
        if (_killCutscene) {
            playingCutscene = false;
            _killCutscene = false;
            StopCutsceneDialogue();
            engine::Log("--- cutscene " + cutscenePath + " skipped");
            break;
        }
    }
}

} // namespace game
