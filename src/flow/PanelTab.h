// One tab of the tabbed main and pause menu: its body (the menu item, a set object whose hand-made
// layout names its neighbours), its label and jewel, the panel template it shows, and whether it is
// shown at all. At the menu's opening a tab that is shown slides in by `deployOffset` from its layout
// position; afterwards it is highlighted, selected (chosen) and deselected by the menu.
#pragma once

#include "src/state/SetOnConditional.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"
#include "engine/routine/Routine.h"
#include "engine/templates/Template.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class TazzleSprite;
class TazzleText;

class PanelTab : public engine::Component {
public:
    // The label as a language-sheet key ("@NEW_GAME@", "@QUIT@"); SetText may rewrite it.
    std::string label;
    // The tab's body: the item of the tabbed menu.
    engine::Object* tab = nullptr;
    TazzleText* text = nullptr;
    TazzleSprite* jewel = nullptr;
    std::string highlightAnim = "highlight";
    std::string selectedAnim = "selected";
    std::string stopAnim = "idle";
    engine::Color unselectedColor{1, 1, 1, 1};
    engine::Color selectedColor{1, 1, 1, 1};
    // The slide-in: how far (leftwards when negative) and how long.
    float deployOffset = -65;
    float animTime = 0.5f;
    // The page the tab shows; the console variant replaces it at Setup when set, the Japanese one is
    // shown instead in a Japanese build.
    engine::Asset<engine::Template> panel;
    engine::Asset<engine::Template> consolePanel;
    engine::Asset<engine::Template> JPpanel;
    // Every item must hold for the tab to be shown; with hideOnExpoDemo the items also hide it in the
    // exhibition build.
    std::vector<SetOnConditional::ConditionalItem> conditionals;
    bool hideOnExpoDemo = false;
    // The save buttons' two rows: a click on the tab swaps the normal tabs and the saves tabs between
    // the on-screen and the off-screen x, and shows one of the two buttons.
    bool MobileSaveButtons = false;
    engine::Object* SaveButton = nullptr;
    engine::Object* BackButton = nullptr;
    std::vector<PanelTab*> NormalTabs;
    std::vector<PanelTab*> SavesTabs;
    float OffScreenX = 0;
    float OnScreenX = 0;

    // Run-time state: chosen (its panel active), slid in, sliding.
    bool triggered = false;
    bool deployed = false;
    bool willDeploy = false;

    // SetText, the console variant, the two rows' x positions, and the slide-in when CheckLogic holds.
    void Setup();
    // Rewrites the label for the warp and the exhibition build and shows it in the current language,
    // keeping the text's right edge where it was.
    void SetText();
    // Whether the tab is shown.
    virtual bool CheckLogic();
    // Slides the body by deployOffset over animTime, then lights the jewel and sets `deployed`.
    engine::Routine Deploy();
    void Highlight();
    void Select();
    void Deselect();
    // The panel template to show: the Japanese one in a Japanese build when it has one.
    const engine::Asset<engine::Template>& PanelToShow() const;
    // The two rows' swap, run by a click on the tab.
    void ToggleSaveRows();

    static void Register();

private:
    void PlayJewel(const std::string& animation);
    void Tint(engine::Color color);
};

} // namespace game
