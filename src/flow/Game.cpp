#include "src/flow/Game.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/audio/Achievement.h"
#include "src/audio/AchievementManager.h"
#include "src/audio/AudioChannelPool.h"
#include "src/audio/AudioManager.h"
#include "src/audio/PlatformControllerAndroid.h"
#include "src/audio/PlayMusicOnStart.h"
#include "src/audio/VintrelSpawnPoolReturnParticle.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Sidebar.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/LowerLayerLinks.h"
#include "src/flow/EXButtonChecker.h"
#include "src/flow/PanelMenu.h"
#include "src/flow/PanelTab.h"
#include "src/flow/CutsceneReference.h"
#include "src/flow/PlatformScriptLoader.h"
#include "src/flow/SceneManager.h"
#include "src/flow/ScreenLayerLinks.h"
#include "src/flow/SetMenuStarter.h"
#include "src/flow/SetTag.h"
#include "src/flow/StartMenu.h"
#include "src/flow/Startup.h"
#include "src/flow/TimeCardCaption.h"
#include "src/flow/TitleCard.h"
#include "src/flow/CardTitle.h"
#include "src/flow/WebAnchor.h"
// The pages of the tabbed main and pause menu.
#include "src/flow/ContinuePanel.h"
#include "src/flow/MainMenuPanel.h"
#include "src/flow/MainMenuPanelSwitch.h"
#include "src/flow/NewGamePanel.h"
#include "src/flow/OptionsPanel.h"
#include "src/flow/QuitPanel.h"
#include "src/flow/VitaSavePanel.h"
#include "src/render/LanguageText.h"
// The title's loading typer, the map and the small widgets.
#include "src/flow/ArcWidget.h"
#include "src/flow/CheatManager.h"
#include "src/flow/LoadingTyper.h"
#include "src/menus/CharacterMapMarker.h"
#include "src/menus/MapMarker.h"
#include "src/menus/MapMenu.h"
#include "src/input/InputManager.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/LoadMenu.h"
#include "src/menus/SaveMenu.h"
#include "src/menus/PanelStand.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/MusicTuner.h"
#include "src/minigames/ChaseWidget.h"
#include "src/minigames/StoplightControls.h"
#include "src/minigames/DrinkManager.h"
#include "src/minigames/GlyphWidget.h"
#include "src/minigames/Stoplight.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/minigames/ScoreBoard.h"
#include "src/minigames/TargetBehaviors.h"
#include "src/minigames/TargetScripted.h"
#include "src/minigames/ZapWidget.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/puzzles/MapMazeWidget.h"
#include "src/puzzles/MazeMapCell.h"
#include "src/render/AnimationManager.h"
#include "src/render/RenderComponents.h"
#include "src/state/ActiveOnConditional.h"
#include "src/state/MonitorVariables.h"
#include "src/ui/ContainerObject.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuKeys.h"
#include "src/ui/PlainSetObject.h"
#include "src/ui/MenuManager.h"
#include "src/ui/MenuObject.h"
#include "src/ui/MouseFollow.h"
#include "src/ui/Panel.h"
#include "src/ui/Popup.h"
#include "src/ui/SetMenu.h"
#include "src/ui/SingleButton.h"
#include "src/ui/SingleImageButton.h"
#include "src/ui/SpriteHighlight.h"
#include "src/ui/TextMenu.h"
#include "src/ui/TextMenuHighlighter.h"

namespace game {

void RegisterComponents() {
    // Each subsystem adds its component types here as it lands.
    // Conditions and the variable watcher first: the achievements and the set objects carry them.
    SetOnConditional::Register();
    ActiveOnConditional::Register();
    MonitorVariables::Register();
    Achievement::Register();
    PlayMusicOnStart::Register();
    Vintrel::SpawnSystem::VintrelSpawnPoolReturnParticle::Register();
    RegisterRenderComponents();
    GUIObjects::Register();
    SceneManager::Register();
    Typewriter::Register();
    ProfileBox::Register();
    ContainerObject::Register();
    SpriteHighlight::Register();
    InputManager::Register();
    Menu::Register();
    TextMenu::Register();
    MenuKeys::Register();
    PlainSetObject::Register();
    // The ring and the inventory take over the set menu's fields: registered after it.
    SetTag::Register();
    WebAnchor::Register();
    SetMenuStarter::Register();
    SetMenu::Register();
    InteractionMenu::Register();
    InventoryMenu::Register();
    InventoryPopup::Register();
    // The screens the story's tags open.
    DoorWidget::Register();
    BetterKeyboardMenu::Register();
    // The grid keyboard takes over the set menu's fields: registered after it.
    KeyboardMenu::Register();
    SaveMenu::Register();
    MusicTuner::Register();
    // Buttons, pop-ups and the pointer follower; panels are menus, buttons may run one.
    Panel::Register();
    // The load panel takes over the panel's fields: registered after it.
    LoadMenu::Register();
    // The other pages of the tabbed menu take over the panel's fields too.
    NewGamePanel::Register();
    ContinuePanel::Register();
    OptionsPanel::Register();
    MainMenuPanel::Register();
    MainMenuPanelSwitch::Register();
    VitaSavePanel::Register();
    QuitPanel::Register();
    LanguageText::Register();
    // The demo scenes' stand-in for the tabbed menu, showing one panel.
    PanelStand::Register();
    Popup::Register();
    SingleButton::Register();
    SingleImageButton::Register();
    MenuObject::Register();
    MouseFollow::Register();
    TextMenuHighlighter::Register();
    Sidebar::Register();
    MaintenanceChase::Register();
    MazeMapCell::Register();
    MapMazeWidget::Register();
    Stoplight::Register();
    ChaseWidget::Register();
    StoplightControls::Register();
    // The mini-game screens and their targets.
    GlyphWidget::Register();
    ZapWidget::Register();
    Target::Register();
    // The targets' behaviours (the base first: the others extend its fields) and the score board.
    TargetBehavior::Register();
    TargetStatic::Register();
    TargetMove::Register();
    TargetShoot::Register();
    TargetHit::Register();
    TargetEnter::Register();
    TargetExit::Register();
    TargetDeath::Register();
    TargetScripted::Register();
    ScoreBoard::Register();
    // Start-up, the cards and the front-end screens.
    PlatformScriptLoader::Register();
    Startup::Register();
    TitleCard::Register();
    EXTitleCard::Register();
    ActWidget::Register();
    CardTitle::Register();
    TimeCardCaption::Register();
    StartMenu::Register();
    PanelMenu::Register();
    PanelTab::Register();
    EXButtonChecker::Register();
    CutsceneReference::Register();
    // The title's loading typer, the overworld map and the small widgets.
    LoadingTyper::Register();
    ArcWidget::Register();
    CheatManager::Register();
    MapMarker::Register();
    CharacterMapMarker::Register();
    MapMenu::Register();
    // The director's side of the lower folders' interfaces, and the screens' printer tags: in place
    // before the first scene object wakes and asks for them.
    InstallLowerLayerLinks();
    InstallScreenLayerLinks();
}

void StartManagers(engine::Scene& scene) {
    // Lowest layer first: a service may reach the ones started before it from its Init on, and
    // teardown runs the other way. The director last: the folders below it reach it through the
    // links it installs when it starts.
    Manager::Start<AudioManager>(scene);
    Manager::Start<AchievementManager>(scene);
    // Input is sampled from the first frame on, even before any handler listens: the director's
    // hook and the note of pointer use need it.
    Manager::Start<InputManager>(scene);
    Manager::Start<AnimationManager>(scene);
    Manager::Start<MenuManager>(scene);
    Manager::Start<DialogManager>(scene);
    Manager::Start<DrinkManager>(scene);
    Manager::Start<TargetManager>(scene);
    Manager::Start<SceneManager>(scene);
}

void StartServices(engine::Scene& scene, StartMode mode) {
    // The sound channels come from the pools, which outlive every scene load like the services.
    scene.DontDestroyOnLoad(&BuildAudioChannelPool(scene)->GetObject());
    StartManagers(scene);
    // The loader's object survives scene loads and carries the sign-in.
    engine::Object* loader = scene.CreateObject("PlatformScriptLoader");
    scene.DontDestroyOnLoad(loader);
    PlatformScriptLoader::ClearFlags();
    if (mode == StartMode::StartUp) {
        // The whole start-up: the loader reads the setup scripts and opens "Main" itself.
        loader->AddComponent<PlatformScriptLoader>();
    } else {
        loader->AddComponent<PlatformControllerAndroid>();
    }
}

void StopServices() {
    Manager::StopAll();
}

} // namespace game
