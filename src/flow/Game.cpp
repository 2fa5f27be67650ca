#include "src/flow/Game.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/audio/Achievement.h"
#include "src/audio/AchievementManager.h"
#include "src/audio/AudioChannelPool.h"
#include "src/audio/PlatformControllerAndroid.h"
#include "src/audio/PlayMusicOnStart.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/ContainerObject.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/PlatformScriptLoader.h"
#include "src/flow/SetMenuStarter.h"
#include "src/flow/SetTag.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/MusicTuner.h"
#include "src/render/RenderComponents.h"
#include "src/ui/InputManager.h"
#include "src/ui/Menu.h"
#include "src/ui/SetMenu.h"
#include "src/ui/SpriteHighlight.h"
#include "src/ui/TextMenu.h"

namespace game {

void RegisterComponents() {
    // Each subsystem adds its component types here as it lands.
    Achievement::Register();
    PlayMusicOnStart::Register();
    RegisterRenderComponents();
    GUIObjects::Register();
    Typewriter::Register();
    ProfileBox::Register();
    ContainerObject::Register();
    SpriteHighlight::Register();
    InputManager::Register();
    Menu::Register();
    TextMenu::Register();
    // The ring and the inventory take over the set menu's fields: registered after it.
    SetTag::Register();
    SetMenuStarter::Register();
    SetMenu::Register();
    InteractionMenu::Register();
    InventoryMenu::Register();
    InventoryPopup::Register();
    // The screens the story's tags open.
    DoorWidget::Register();
    BetterKeyboardMenu::Register();
    MusicTuner::Register();
}

void StartServices(engine::Scene& scene) {
    // The sound service itself is made on its first use, once the pools have started.
    BuildAudioChannelPool(scene);
    AchievementManager::Instance();
    // Input is sampled from the first frame on, even before any handler listens: the director's
    // hook and the note of pointer use need it.
    InputManager::Instance();
    // The loader's object survives scene loads and carries the sign-in; until start-up itself lands
    // it only clears the two flags and adds the controller.
    engine::Object* loader = scene.CreateObject("PlatformScriptLoader");
    scene.DontDestroyOnLoad(loader);
    PlatformScriptLoader::ClearFlags();
    loader->AddComponent<PlatformControllerAndroid>();
}

} // namespace game
