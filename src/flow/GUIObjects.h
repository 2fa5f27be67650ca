// The component at the root of each GUI template: the shift that GUI-relative objects take, the
// GUI's arrow set objects and its navigation arrows. Its other pieces (doors) grow here with the game
// flow.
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
    // The GUI's portrait box; handed to the scene director when the GUI is created.
    ProfileBox* profileBox = nullptr;
    // The GUI's side panel; handed to the scene director when the GUI is created.
    Sidebar* sidebar = nullptr;
    // The GUI's dialogue printer; handed to the dialogue manager (with the skip sound "text") when
    // the GUI is created.
    Typewriter* dialogTypewriter = nullptr;
    // The GUI's dialogue menu, which shows the choices; handed to the dialogue manager likewise.
    TextMenu* dialogMenu = nullptr;
    // The GUI's arrow set objects; the set menu makes them items beside the set's objects.
    std::vector<engine::Ref<SetTag>> arrows;
    NavArrows navigation;
    // The GUI's in-game text menu, kana and roman keyboard and door shutters (each may be none); the
    // text menu and the keyboard are handed to the scene director when the GUI is created.
    TextMenu* textMenu = nullptr;
    BetterKeyboardMenu* JPKeyboard = nullptr;
    DoorWidget* doors = nullptr;

    static void Register();

protected:
    void Awake() override;
};

} // namespace game
