// The scene director's pause: the test whether a pause may open now, and the routines that open
// the pause menu behind the GUI's doors and close it again.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/PanelMenu.h"
#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

// Holds a flag for as long as a routine lives, however it ends (a stopped routine is destroyed
// without running the rest of its body), so that a stopped pause never refuses every later one.
class FlagHeld {
public:
    explicit FlagHeld(bool& flag) : flag(flag) { flag = true; }
    ~FlagHeld() { flag = false; }
    FlagHeld(const FlagHeld&) = delete;
    FlagHeld& operator=(const FlagHeld&) = delete;

private:
    bool& flag;
};

bool BlockPause() {
    return Memory::Get("$block_pause", false).ToBool();
}

// The doors of the loaded GUI layout, if it has any; looked up at each use, since a set load may
// replace the layout while a pause waits.
DoorWidget* LayoutDoors(const engine::Ref<GUIObjects>& gui) {
    const GUIObjects* layout = gui.Get();
    return layout != nullptr ? layout->doors : nullptr;
}

// The layout's dialogue menu object shown or hidden (the dialogue box's printer is not on it and
// goes on waiting while the game is paused).
void ShowDialogMenu(const engine::Ref<GUIObjects>& gui, bool shown) {
    if (const GUIObjects* layout = gui.Get(); layout != nullptr && layout->dialogMenu != nullptr) {
        layout->dialogMenu->GetObject().SetActive(shown);
    }
}

bool ContainsName(const engine::Component* menu, std::string_view part) {
    return menu != nullptr && menu->GetObject().Name().find(part) != std::string::npos;
}

// Waits until the doors' wish has been taken up and their slide is over: the wish starts the slide
// at the doors' next update, so "not moving" alone would pass before the slide has begun.
engine::Routine WaitForDoors(engine::Ref<GUIObjects> gui) {
    co_await engine::EndOfFrame();
    while (true) {
        const DoorWidget* doors = LayoutDoors(gui);
        if (doors == nullptr || (!doors->Moving() && doors->shouldClose == doors->close)) {
            break;
        }
        co_await engine::NextFrame();
    }
}

} // namespace

bool SceneManager::GameplayMenuActive(const InputEvent* inputEvent) {
    const bool pauseOnly = inputEvent != nullptr && inputEvent->HasFlag(InputFlag::PAUSE) &&
                           !inputEvent->HasFlag(InputFlag::BACK);
    // Two handlers hearing the same event must not open two pause menus.
    const std::int64_t frame = GetTime().FrameCount();
    if (_lastFrameRequestPause == frame) {
        return false;
    }
    _lastFrameRequestPause = frame;
    if (!guiObjects || BlockPause()) {
        return false;
    }
    if (const InventoryMenu* inventory = inventoryMenu.Get(); inventory != nullptr && inventory->isVisible) {
        return false;
    }
    const Menu* active = MenuManager::ActiveMenu();
    if (active != nullptr && active->GetObject().Name() == "PauseMenu") {
        return false;
    }
    const Menu* set = setMenu.Get();
    if (active != nullptr && active == set && InputManager::Instance().DPad && !pauseOnly) {
        return false;
    }
    if (KeyboardActive) {
        return false;
    }
    if (active == nullptr || ContainsName(active, "Glyph") || active == _mainMenu.Get() ||
        active == DialogManager::Instance().DialogMenu() || active == set) {
        return true;
    }
    return ContainsName(active, "Chase");
}

void SceneManager::PauseGame() {
    if (PauseMenu || pauseTransition) {
        return;
    }
    StartRoutine(PauseRoutine());
}

void SceneManager::UnpauseGame() {
    if (pauseTransition) {
        // The menu is still opening or already closing; that routine settles `Paused` itself.
        return;
    }
    if (PauseMenu) {
        StartRoutine(UnPauseRoutine());
    } else {
        Paused = false;
    }
}

void SceneManager::PauseButton() {
    if (BlockPause() || pauseTransition) {
        return;
    }
    if (PauseMenu || Paused) {
        StartRoutine(UnPauseRoutine());
    } else {
        StartRoutine(PauseRoutine());
    }
}

engine::Routine SceneManager::PauseRoutine() {
    FlagHeld transition(pauseTransition);
    engine::Log("--- pausing");
    Paused = true;
    ShowDialogMenu(guiObjects, false);
    InputManager::SetBlocked(true);
    co_await engine::EndOfFrame();

    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->PauseVO();
    }
    const bool hasLayout = static_cast<bool>(guiObjects);
    if (DoorWidget* doors = LayoutDoors(guiObjects); hasLayout && doors != nullptr) {
        _doorsClosedOnPause = doors->shouldClose;
        if (!_doorsClosedOnPause) {
            doors->Close(false);
            engine::Routine closing = WaitForDoors(guiObjects);
            co_await std::move(closing);
            co_await engine::Seconds(0.5);
        }
    }

    const bool japanese = LanguageManager::IsJapanese();
    engine::Routine load = LoadObjectToSceneRoot(japanese ? "Menus/JPPauseMenu" : "Menus/PauseMenu");
    co_await std::move(load);
    engine::Object* loaded = _loadedGo.Get();
    PanelMenu* menu = loaded != nullptr ? loaded->GetComponent<PanelMenu>() : nullptr;
    if (menu == nullptr) {
        // Without a menu nothing could unpause: the game goes on as it was.
        engine::LogError("--- the pause menu could not be loaded; the game goes on");
        if (loaded != nullptr) {
            GetScene().Destroy(loaded);
        }
        if (DoorWidget* doors = LayoutDoors(guiObjects); doors != nullptr && !_doorsClosedOnPause) {
            doors->Open(false);
        }
        if (AudioManager* audio = AudioManager::InstanceOrNull()) {
            audio->UnPauseVO();
        }
        ShowDialogMenu(guiObjects, true);
        InputManager::SetBlocked(false);
        Paused = false;
        co_return;
    }
    PauseMenu = menu;

    if (guiObjects) {
        const engine::Vector2 offset = guiObjects->offset;
        loaded->SetLocalPosition(loaded->LocalPosition() + engine::Vector3{offset.x, offset.y, 0});
        if (DoorWidget* doors = LayoutDoors(guiObjects)) {
            doors->Open(false);
            engine::Routine opening = WaitForDoors(guiObjects);
            co_await std::move(opening);
        }
    }

    if (PanelMenu* open = PauseMenu.Get()) {
        open->Run();
    }
    while (PauseMenu && !PauseMenu->ran) {
        co_await engine::NextFrame();
    }
    InputManager::SetBlocked(false);
    engine::Log("--- game paused");
}

engine::Routine SceneManager::UnPauseRoutine() {
    FlagHeld transition(pauseTransition);
    engine::Log("--- unpausing");
    InputManager::SetBlocked(true);
    co_await engine::EndOfFrame();

    if (DoorWidget* doors = LayoutDoors(guiObjects); guiObjects && doors != nullptr) {
        doors->Close(false);
        engine::Routine closing = WaitForDoors(guiObjects);
        co_await std::move(closing);
    }

    if (PanelMenu* menu = PauseMenu.Get()) {
        menu->LeaveMenuStack();
        GetScene().Destroy(&menu->GetObject());
    }
    PauseMenu = {};

    if (DoorWidget* doors = LayoutDoors(guiObjects); guiObjects && doors != nullptr && !_doorsClosedOnPause) {
        co_await engine::Seconds(0.5);
        if (DoorWidget* still = LayoutDoors(guiObjects)) {
            still->Open(false);
            engine::Routine opening = WaitForDoors(guiObjects);
            co_await std::move(opening);
        }
    }

    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->UnPauseVO();
    }
    ShowDialogMenu(guiObjects, true);
    InputManager::SetBlocked(false);
    Paused = false;
    engine::Log("--- game unpaused");
}

} // namespace game
