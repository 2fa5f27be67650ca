// What the sidebar asks about the screens above it, to choose its panel: whether the inventory is
// shown, whether a menu is the inventory or the item pop-up, and whether the shooting grid is up.
// The director installs it at start-up (src/flow/ScreenLayerLinks.cpp); tests replace it with fakes.
#pragma once

namespace engine {
class Component;
}

namespace game {

class SidebarScreens {
public:
    virtual ~SidebarScreens() = default;

    // The loaded GUI's inventory is shown.
    virtual bool InventoryShown() = 0;
    // The menu is the loaded GUI's inventory or its item pop-up.
    virtual bool IsItemsScreen(const engine::Component* menu) = 0;
    // The shooting grid's screen is set up.
    virtual bool ShootingGridOpen() = 0;
};

} // namespace game
