// The component at the root of each GUI layout template: the pieces of the layout that the scene
// director takes at every set load (text menu, portrait box, sidebar, keyboard, inventory and its
// pop-up, the set menu's active region), the shift that GUI-relative screens take, the doors and
// the navigation arrows. When created it hands its dialogue printer and choice menu to the dialogue
// manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class ProfileBox;
class Sidebar;
class TextMenu;
class Typewriter;
class InputEvent;
class SetTag;
class BetterKeyboardMenu;
class DoorWidget;
class InventoryMenu;
class InventoryPopup;
class BoxCollider2D;
class KeyboardMenu;

class GUIObjects : public engine::Component {
public:
    // The on-screen arrows that scroll the set, one per direction.
    struct NavArrows {
        engine::Ref<SetTag> left;
        engine::Ref<SetTag> right;
        engine::Ref<SetTag> up;
        engine::Ref<SetTag> down;

        // The direction bits (left 0x8, right 0x10, up 0x2, down 0x4) trigger the "scroll" action of
        // the visible arrow of that direction.
        void CheckInput(const InputEvent& inputEvent) const;
        // Hides the four arrows, then shows each one whose amount is not 0, its "scroll" action made the
        // one line that scrolls the set by +left or -right in x, by -up or +down in y.
        void SetScrollValues(float leftScroll, float rightScroll, float upScroll, float downScroll) const;
        static void DescribeFields(engine::RecordTable<NavArrows>& table);
    };

    // World units; set in each GUI template.
    engine::Vector2 offset;
    // The GUI's portrait box and side panel (each may be none).
    ProfileBox* profileBox = nullptr;
    Sidebar* sidebar = nullptr;
    // The GUI's dialogue printer; handed to the dialogue manager (with the skip sound "text") when
    // the GUI is created.
    Typewriter* dialogTypewriter = nullptr;
    // The GUI's dialogue menu, which shows the choices; handed to the dialogue manager likewise.
    TextMenu* dialogMenu = nullptr;
    // The GUI's arrow set objects; the set menu makes them items beside the set's objects.
    std::vector<engine::Ref<SetTag>> arrows;
    NavArrows navigation;
    // The GUI's in-game text menu, kana and roman keyboard, door shutters, inventory and item pop-up
    // (each may be none).
    TextMenu* textMenu = nullptr;
    BetterKeyboardMenu* JPKeyboard = nullptr;
    DoorWidget* doors = nullptr;
    InventoryMenu* inventoryMenu = nullptr;
    InventoryPopup* inventoryPopup = nullptr;
    // The area in which the set menu offers set objects; none: everywhere.
    engine::Ref<BoxCollider2D> activeRegion;
    // The grid keyboard (may be none).
    KeyboardMenu* keyboard = nullptr;

    // When the layout is created: the four arrows hidden, each made to answer every trigger with its
    // "scroll" action, and `arrows` filled in the order left, right, up, down.
    void SetUpArrows();

    static void Register();

protected:
    void Awake() override;
};

} // namespace game
