#include "src/flow/SetMenuStarter.h"

#include "src/flow/SceneManager.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void SetMenuStarter::Register() {
    engine::RegisterComponent<SetMenuStarter>("SetMenuStarter")
        .Field("set", &SetMenuStarter::set)
        .Field("tag", &SetMenuStarter::tag)
        .Field("useInteractionMenu", &SetMenuStarter::useInteractionMenu);
}

void SetMenuStarter::Start() {
    if (!set.empty()) {
        Memory::Set("currentSet", set);
        Memory::Set("$currentSet", set);
    }
    StartRoutine(OpenWhenDrawn());
}

engine::Routine SetMenuStarter::OpenWhenDrawn() {
    co_await engine::NextFrame();
    SceneManager& director = SceneManager::Instance();
    director.BuildSetRegistries();
    const bool built = director.SetMenuMode(tag, false, true, useInteractionMenu);
    const SetMenu* menu = director.setMenu.Get();
    engine::Log("--- set menu over " + std::to_string(menu && built ? menu->menuItems.size() : 0) +
                " objects");
}

} // namespace game
