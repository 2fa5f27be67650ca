/*
 * Brings up a hand-made set in two stages that both work on the one SceneManager instance. Start
 * records the set name and hands over the GUI pieces at once, then leaves the object lists and the
 * menu to a routine that resumes on the next frame. The GUI therefore is in place before the menu
 * is built.
 */
#include "src/flow/SetMenuStarter.h"

#include "src/flow/GUIObjects.h"

#include "src/flow/SceneManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace game {

void SetMenuStarter::Register() {
    engine::RegisterComponent<SetMenuStarter>("SetMenuStarter")
        .Field("set", &SetMenuStarter::set)
        .Field("tag", &SetMenuStarter::tag)
        .Field("useInteractionMenu", &SetMenuStarter::useInteractionMenu)
        .Field("loadGUI", &SetMenuStarter::loadGUI);
}

void SetMenuStarter::Start() {
    if (!set.empty()) {
        Memory::Set("currentSet", set);
        Memory::Set("$currentSet", set);
    }
    if (loadGUI) {
        PlaceGUI();
    }
    StartRoutine(OpenWhenDrawn());
}

void SetMenuStarter::PlaceGUI() {
    const bool japanese = LanguageManager::IsJapanese();
    const char* path = japanese ? "GUIs/JPDemoGUI" : "GUIs/DemoGUI";
    auto gui = engine::Resources::Current().Load<engine::Template>(path);
    // A GUI that fails to load is logged and not fatal: Start still goes on to open the menu.
    if (!gui) {
        engine::LogError(std::string("--- set ") + set + ": no GUI at " + path +
                         "; the set has no dialogue box");
        return;
    }
    SceneManager& director = SceneManager::Instance();
    director.WordwrapEnabled = true;
    engine::Object* placed = GetScene().Instantiate(*gui);
    director.TakeGuiPieces(placed->GetComponent<GUIObjects>());
}

engine::Routine SetMenuStarter::OpenWhenDrawn() {
    co_await engine::NextFrame();
    SceneManager& director = SceneManager::Instance();
    director.RebuildSetLists(false);
    // The count logged below is 0 both when the build fails and when there is no menu object to
    // ask.
    const bool built = director.SetMenuMode(tag, false, true, useInteractionMenu);
    const SetMenu* menu = director.setMenu.Get();
    engine::Log("--- set menu over " + std::to_string(menu && built ? menu->menuItems.size() : 0) +
                " objects");
}

} // namespace game
