// The stage and the set load: finding the scene root and the overlay, the overlay fade, loading a
// template into the scene root, emptying the stage, and the set load step by step.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Sidebar.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/GUIObjects.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/minigames/TargetManager.h"
#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

namespace {

bool TemplateExists(const std::string& path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    return resources != nullptr && resources->Exists<engine::Template>(path);
}

void SetOverlayAlpha(TazzleSprite& overlay, float alpha) {
    overlay.SetTintColor({0, 0, 0, alpha});
}

// The main camera's object once it has a child (the scene root), else none.
engine::Object* StageCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr && camera->GetObject().ChildCount() > 0 ? &camera->GetObject() : nullptr;
}

// The scene root, the overlay and the hand, taken from the camera's object.
void TakeStage(SceneManager& director, engine::Object& cameraObject) {
    director.rootObject = cameraObject.Child(0);
    if (engine::Object* overlay = cameraObject.FindChild("OverlayRoot/TransitionOverlay")) {
        director._transitionOverlay = overlay->GetComponent<TazzleSprite>();
    }
    director.flipGUI = Memory::Get("flipGUI", false).ToBool();
}

} // namespace

engine::Routine SceneManager::InitWhenReady() {
    engine::Object* cameraObject = StageCamera();
    while (cameraObject == nullptr) {
        co_await engine::EndOfFrame();
        cameraObject = StageCamera();
    }
    ClearSetLists();
    // A set load asked for in the scene's first frame may have taken the stage already.
    if (!rootObject) {
        TakeStage(*this, *cameraObject);
    }
}

std::string SceneManager::GuiLayoutPath(bool japanese, bool flipped) {
    if (japanese) {
        return flipped ? "GUIs/JPGUIRight" : "GUIs/JPGUILeft";
    }
    return flipped ? "GUIs/DefaultGUIRight" : "GUIs/DefaultGUILeft";
}

std::string SceneManager::SetupScriptPath(const std::string& set) {
    return "Dialogs/" + LanguageManager::LocalizationString() + "/" + set + "/setup";
}

void SceneManager::LoadSet(std::string set, bool fromTitleCard, bool clearLocals,
                           std::function<void()> onTransition, std::function<void()> onComplete, float x,
                           float y, std::string setupPath, std::string setupNode, std::string additionalSetup,
                           bool skipFadeOut) {
    lastSetLoad = SetLoadRequest{set,       fromTitleCard, clearLocals,     {x, y, 0},
                                 setupPath, setupNode,     additionalSetup, skipFadeOut};
    // Refused before anything is cleared, so that the player keeps the set they are in.
    const std::string setPath = "Sets/" + set;
    const std::string guiPath =
        GuiLayoutPath(LanguageManager::IsJapanese(), Memory::Get("flipGUI", false).ToBool());
    for (const std::string& path : {setPath, guiPath}) {
        if (!TemplateExists(path)) {
            engine::LogError("--- set " + set + ": no template at " + path + "; the set is not loaded");
            InputManager::SetBlocked(false);
            return;
        }
    }
    TakeStageIfReady();
    // Without a scene root the old stage could not be cleared: sets would pile up on each other.
    if (!rootObject) {
        engine::LogError("--- set " + set +
                         ": the scene has no scene root (a child of the main camera); the set is not loaded");
        InputManager::SetBlocked(false);
        return;
    }
    if (guiObjects && guiObjects->dialogTypewriter) {
        guiObjects->dialogTypewriter->ClearText(false);
    }
    MenuManager::ClearMenus();
    if (clearLocals) {
        Memory::ClearSceneLocals();
    }
    Memory::Set("scrollSet", false);
    Memory::Set("started_game", true);
    StartRoutine(LoadSetRoutine(std::move(set), fromTitleCard, clearLocals, std::move(onTransition),
                                std::move(onComplete), x, y, std::move(setupPath), std::move(setupNode),
                                std::move(additionalSetup), skipFadeOut));
}

// Each step is made into a named local before it is awaited: temporaries inside a co_await
// expression are not handled safely by every compiler we build with.
engine::Routine SceneManager::LoadSetRoutine(std::string set, bool titleCardFade, bool clearLocals,
                                             std::function<void()> onTransition,
                                             std::function<void()> onComplete, float x, float y,
                                             std::string setupPath, std::string setupNode,
                                             std::string additionalSetup, bool skipFadeOut) {
    lastSetLoad = SetLoadRequest{set,       titleCardFade, clearLocals,     {x, y, 0},
                                 setupPath, setupNode,     additionalSetup, skipFadeOut};
    while (playingTransition) {
        co_await engine::NextFrame();
    }
    while (advancingAct) {
        co_await engine::NextFrame();
    }
    const std::int64_t requestFrame = GetTime().FrameCount();
    InputManager::SetBlocked(true);
    const float fadeTime = titleCardFade ? TitleCardFadeTime : TransitionsFadeTime;
    if (!skipFadeOut) {
        engine::Routine cover = FadeOverlay(fadeTime, false);
        co_await std::move(cover);
    }
    // A load asked for by a set object's or the printer's tag, with no fade to wait for, would
    // otherwise destroy that object under its own handler: the stage goes once the caller is done.
    if (GetTime().FrameCount() == requestFrame) {
        co_await engine::EndOfFrame();
    }

    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
    }
    ClearSceneRootObjects();
    ClearSetLists();
    Paused = false;
    DialogManager::Instance().ClearAssetCache();

    flipGUI = Memory::Get("flipGUI", false).ToBool();
    const std::string guiPath = GuiLayoutPath(LanguageManager::IsJapanese(), flipGUI);
    engine::Routine loadGui = LoadObjectToSceneRoot(guiPath);
    co_await std::move(loadGui);
    engine::Object* guiObject = _loadedGo.Get();
    TakeGuiPieces(guiObject != nullptr ? guiObject->GetComponent<GUIObjects>() : nullptr);
    if (guiObject != nullptr && !guiObjects) {
        engine::LogError("--- set " + set + ": the layout " + guiPath + " has no GUIObjects at its root");
    }

    TargetManager::Instance().Clear(false);

    engine::Routine loadSet = LoadObjectToSceneRoot("Sets/" + set);
    co_await std::move(loadSet);
    _setRoot = _loadedGo;
    if (!_setRoot) {
        // The template existed when the load was asked for but could not be made: the stage keeps
        // the GUI, the fade is undone and the player gets input back.
        engine::LogError("--- set " + set + ": the template Sets/" + set + " could not be loaded");
        // The layout's text menu still offers the items and the pause menu.
        SetMenuMode("", false, true, true);
        WireSetMenu();
        SetDefaultMenuText();
        engine::Routine reveal = FadeOverlay(fadeTime, true);
        co_await std::move(reveal);
        InputManager::SetBlocked(false);
        Paused = false;
        co_return;
    }

    const engine::Vector2 offset = guiObjects ? guiObjects->offset : engine::Vector2{};
    _setRoot->SetLocalPosition(_setRoot->LocalPosition() + engine::Vector3{x + offset.x, y + offset.y, 0});
    // Recorded for every set, unscrolled too: a save must not carry the scroll of the set before
    // (a continue would place an unscrolled set at the wide street's scroll, out of sight).
    SetScrollMemory();

    Memory::Set("lastSet", Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text());
    Memory::Set("currentSet", set);
    Memory::Set("$currentSet", set);
    for (const char* emptied : {"currProfile", "currMusic", "currNode", "currDialog"}) {
        Memory::Set(emptied, Memory::EMPTY_VALUE_STRING);
    }

    AnimationManager::Instance().Clear();
    SetMenuMode("", false, true, false);
    WireSetMenu();
    if (setMenu) {
        setMenu->highlightColor = {1, 1, 1, 1};
    }
    BuildSetLists(_setRoot.Get(), false, nullptr);
    if (setMenu) {
        setMenu->useInteractionMenu = true;
    }
    SetMenuMode("", false, true, false);
    SetDefaultMenuText();
    CheckScrollValues();

    const int cutscenesBeforeSetup = cutsceneStarts;
    engine::Routine setup = RunSetupScript(set, clearLocals, std::move(setupPath), std::move(setupNode),
                                           std::move(additionalSetup));
    co_await std::move(setup);
    // A cutscene that the setup script started has the stage now, behind its own fade: revealing the
    // set or releasing input here would fight it. Its follow-up decides what comes next.
    if (cutsceneStarts != cutscenesBeforeSetup) {
        engine::Log("--- set " + set + ": its setup started a cutscene, which takes the stage");
        co_return;
    }

    if (onTransition) {
        onTransition();
    }
    co_await engine::Seconds(0.2);
    (void)Memory::FlushToStorage(false, false);
    engine::Routine reveal = FadeOverlay(fadeTime, true);
    co_await std::move(reveal);
    if (onComplete) {
        onComplete();
    } else {
        InputManager::SetBlocked(false);
    }
    Paused = false;
    engine::Log("--- set " + set + " loaded");
}

engine::Routine SceneManager::RunSetupScript(std::string set, bool clearLocals, std::string setupPath,
                                             std::string setupNode, std::string additionalSetup) {
    const std::string path = SetupScriptPath(set);
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr || !resources->Exists<engine::TextAsset>(path)) {
        co_return;
    }
    auto request = resources->LoadAsync<engine::TextAsset>(path);
    while (!request.IsDone()) {
        co_await engine::NextFrame();
    }
    std::shared_ptr<const engine::TextAsset> asset = request.Get();
    if (!asset) {
        engine::LogError("--- set " + set + ": the setup script " + path + " could not be read");
        co_return;
    }
    std::shared_ptr<Tale> tale;
    std::string rootText;
    try {
        tale = Tale::ParseTaleFile(asset->text, path);
        if (tale->HasPassage("Root")) {
            rootText = tale->GetPassageNamed("Root").RunLogic();
        }
    } catch (const std::exception& error) {
        // The set stays playable without its setup: the player gets it as painted.
        engine::LogError("--- set " + set + ": the setup script " + path + " failed: " + error.what());
        co_return;
    }
    ParseString(rootText + additionalSetup);

    const std::string file = set + "/setup";
    if (tale->HasPassage("Setup")) {
        auto finished = std::make_shared<bool>(false);
        Typewriter* printer = DialogManager::Instance().dialogTypewriter.Get();
        // Set before the request: a node that ends at once (or fails to load) runs it inside the call.
        if (printer != nullptr) {
            printer->onFinishCallback = [finished] {
                *finished = true;
            };
        }
        RequestSetupNode(file, "Setup", clearLocals);
        if (printer != nullptr) {
            // A printer that goes meanwhile (a cutscene the node started emptied the stage) never says.
            const engine::Ref<Typewriter> waitedFor(printer);
            while (!*finished && waitedFor) {
                co_await engine::NextFrame();
            }
        } else {
            engine::LogWarning("--- set " + set + ": no dialogue printer, the Setup node is not waited for");
        }
    }
    if (!setupPath.empty() && !setupNode.empty()) {
        RequestSetupNode(setupPath, setupNode, clearLocals);
    } else if (tale->HasPassage("Descriptive")) {
        RequestSetupNode(file, "Descriptive", clearLocals);
    }
}

void SceneManager::RequestSetupNode(const std::string& file, const std::string& node, bool clearLocals) {
    DialogManager::Instance().LoadDialog(file, node, clearLocals, std::nullopt, true, false, false);
}

void SceneManager::TakeStageIfReady() {
    if (!rootObject) {
        if (engine::Object* cameraObject = StageCamera()) {
            TakeStage(*this, *cameraObject);
        }
    }
}

engine::Routine SceneManager::FadeOverlay(float transitionTime, bool fadeIn) {
    TakeStageIfReady();
    if (!_transitionOverlay) {
        co_return;
    }
    float t = 0;
    while (t < transitionTime) {
        const float alpha = fadeIn ? 1 - t / transitionTime : t / transitionTime;
        if (TazzleSprite* overlay = _transitionOverlay.Get()) {
            SetOverlayAlpha(*overlay, alpha);
        }
        co_await engine::EndOfFrame();
        t += GetTime().Delta();
    }
    if (TazzleSprite* overlay = _transitionOverlay.Get()) {
        SetOverlayAlpha(*overlay, fadeIn ? 0.0f : 1.0f);
    }
}

engine::Routine SceneManager::LoadObjectToSceneRoot(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    _loadedGo = {};
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        engine::LogError("--- " + path + ": no content to load it from");
        co_return;
    }
    auto request = resources->LoadAsync<engine::Template>(path);
    while (!request.IsDone()) {
        co_await engine::NextFrame();
    }
    std::shared_ptr<const engine::Template> source = request.Get();
    if (!source) {
        engine::LogError("--- " + path + ": the template could not be loaded");
        co_return;
    }
    engine::Object* instance = GetScene().Instantiate(*source);
    instance->SetName(source->Name());
    TakeStageIfReady();
    _loadedGo = instance;
    if (engine::Object* root = rootObject.Get()) {
        instance->SetPosition(instance->Position() + root->Position());
        instance->SetParent(root, true);
    }
    const engine::Vector3 local = instance->LocalPosition();
    instance->SetLocalPosition({std::floor(local.x), std::floor(local.y), std::floor(local.z)});
}

void SceneManager::ClearSceneRootObjects() {
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
    }
    AnimationManager::Instance().Clear();
    TakeStageIfReady();
    engine::Object* root = rootObject.Get();
    if (root == nullptr) {
        return;
    }
    // Copied: destroying takes each child out of the list.
    const std::vector<engine::Object*> children = root->Children();
    for (engine::Object* child : children) {
        GetScene().DestroyImmediate(child);
    }
    guiObjects = {};
    _setRoot = {};
    setMenu = {};
}

void SceneManager::TakeGuiPieces(GUIObjects* gui) {
    guiObjects = gui;
    _mainMenu = gui ? gui->textMenu : nullptr;
    profileBox = gui ? gui->profileBox : nullptr;
    JPKeyboard = gui ? gui->JPKeyboard : nullptr;
    sidebar = gui ? gui->sidebar : nullptr;
    inventoryPopup = gui ? gui->inventoryPopup : nullptr;
    inventoryMenu = gui ? gui->inventoryMenu : nullptr;
    // The grid keyboard.
    keyboard = gui ? gui->keyboard : nullptr;
}

void SceneManager::WireSetMenu() {
    SetMenu* menu = setMenu.Get();
    if (menu == nullptr) {
        return;
    }
    menu->ClearLinks();
    menu->activeRegion = guiObjects ? guiObjects->activeRegion : engine::Ref<BoxCollider2D>{};
    menu->confirmSound = "text";
    menu->toggleSound = "toggle";
    TextMenu* textMenu = _mainMenu.Get();
    if (textMenu == nullptr) {
        return;
    }
    const InputFlag toText = flipGUI ? InputFlag::RIGHT : InputFlag::LEFT;
    const InputFlag toTextShoulder = flipGUI ? InputFlag::RIGHT_SHOULDER : InputFlag::LEFT_SHOULDER;
    const InputFlag toSet = flipGUI ? InputFlag::LEFT : InputFlag::RIGHT;
    const InputFlag toSetShoulder = flipGUI ? InputFlag::LEFT_SHOULDER : InputFlag::RIGHT_SHOULDER;
    menu->LinkMenu(textMenu, toText);
    menu->LinkMenu(textMenu, toTextShoulder);
    textMenu->LinkMenu(menu, toSet);
    textMenu->LinkMenu(menu, toSetShoulder);
}

} // namespace game
