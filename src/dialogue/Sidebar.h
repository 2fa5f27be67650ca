// The decorative side panel of the in-game GUI beside the dialogue box. It follows the highlight of
// the in-game text menu: each menu entry may have its own picture, animation and short rollover text,
// which the sidebar shows after a short transition and prints in grey through the dialogue
// typewriter. It lights a row of jewels as the highlight moves, switches to fixed pictures while the
// inventory ("@ITEMS@"), the pause menu ("@MENU@") or the shooting game ("BLANK") holds the screen,
// and hides the menu while the game is paused.
//
// Nothing calls it: it works from its first frame, its per-frame update and the menu's highlight
// callback (taken at start; a callback set there before keeps being called after the jewels').
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class TazzleSprite;
class TextMenu;

class Sidebar : public engine::Component {
public:
    // One picture of the sidebar, edited in the GUI template.
    struct Panel {
        // The menu entry text it answers (trimmed), or one of the fixed keys.
        std::string selection;
        // Row name of the side picture.
        std::string sprite;
        // Played on the picture once it is shown; may be empty.
        std::string anim;
        // Printed in grey when the panel is switched to; may hold "@KEY@" language keys, or be a
        // "<$name>" variable tag that stands for the variable's text.
        std::string rollover;

        static void DescribeFields(engine::RecordTable<Panel>& table);
    };

    static constexpr std::string_view ITEMS_KEY = "@ITEMS@";
    static constexpr std::string_view MENU_KEY = "@MENU@";
    static constexpr std::string_view BLANK_KEY = "BLANK";
    // Seconds the transition picture shows before the target panel.
    static constexpr float TRANSITION_TIME = 0.35f;

    // ---- Scene settings ------------------------------------------------------------------------------
    engine::Ref<TextMenu> menu;
    engine::Ref<TazzleSprite> panelSprite;
    // Shown for an entry without a panel and when nothing else applies.
    Panel defaultPanel;
    // Its row and animation play during every switch.
    Panel transitionPanel;
    // One per menu entry index.
    std::vector<engine::Ref<TazzleSprite>> jewels;
    // Played by a jewel when its entry is highlighted.
    std::string jewelAnim;
    std::vector<Panel> panels;

    // ---- State ---------------------------------------------------------------------------------------
    // The panels by trimmed selection, built at start.
    std::map<std::string, Panel, std::less<>> panelDict;
    // The panel being switched to or shown (defaultPanel or an entry of panelDict); none before start.
    const Panel* targetPanel = nullptr;
    // Seconds left of the running switch.
    float transitionTimer = 0;
    // The highlighted entry text, or the fixed key, last handled.
    std::string lastMenuName;
    // The expo demo's first jewel has still to be lit.
    bool updateCheck = false;

    // Shows the transition picture, prints the panel's rollover and starts the switch to it.
    void SwitchToSprite(const Panel& panel);
    // Prints a rollover text in grey through the dialogue typewriter, when it may show one and the
    // inventory is not visible. In Japanese a tag ending the text moves in front of it, joined by
    // "を"; elsewhere a "<$name>" text stands for the variable's text.
    static void SetRollover(std::string text);
    // The menu's highlight callback: the jewel of that entry index plays jewelAnim.
    void OnHighlightIndex(int index);

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    // The panel of a fixed key; the default panel (logged once) when the template lacks it.
    const Panel& FixedPanel(std::string_view key);
    // Switches to the panel of a fixed key unless it is the target already.
    void SwitchToFixed(std::string_view key);
    void ShowOrHideForPause();
    void ChoosePanel();
    bool ExpoGenusSet() const;

    std::vector<std::string> missingKeysLogged;
};

} // namespace game
