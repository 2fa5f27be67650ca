// Decorates a text menu with sprites: an arrow beside the highlighted line and a backing plate behind
// it, each animated when the line gains or loses the highlight.
//
// One Highlight (an arrow and a backing) is kept per click region of the menu's text and re-placed
// whenever the menu redraws or moves its highlight. The menu reaches the highlighter through its
// OnUpdateMenu, OnHighlightIndex and OnCleared callbacks, which the highlighter takes on its first
// frame (calling on to whatever another decorator had set there), and through OnPop.
#pragma once

#include "src/render/TazzleText.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/resources/Asset.h"
#include "engine/templates/Template.h"

#include <string>
#include <vector>

namespace game {

class TazzleSprite;
class TextMenu;

class TextMenuHighlighter : public engine::Component {
public:
    // The sprites of one click region. Owns nothing: its sprite objects end up under the menu's
    // object and live as long as it does.
    class Highlight {
    public:
        // Placed on a region of the current text.
        bool active = false;
        // Showing the highlight: the arrow animated and shifted, the backing shown.
        bool enabled = false;
        engine::Ref<TazzleSprite> arrow;
        engine::Ref<TazzleSprite> backing;
        engine::Vector3 arrowOffset;
        engine::Vector3 arrowShift;
        engine::Vector3 backingOffset;
        std::string arrowAnimation;
        std::string arrowStopAnimation;
        std::string backingAnimation;
        std::string backingStopAnimation;
        bool hideOnDisable = false;
        // The menu line the region stands for (its name); -1 for a region of a line's field.
        int line = -1;

        // Copies the settings and makes each sprite from its template (left inactive); with a region
        // and a menu, places itself on the region.
        Highlight(TextMenu* menu, std::string arrowAnimation, std::string arrowStopAnimation,
                  std::string backingAnimation, std::string backingStopAnimation, engine::Vector3 arrowOffset,
                  engine::Vector3 arrowShift, engine::Vector3 backingOffset,
                  const engine::Template* arrowTemplate, const engine::Template* backingTemplate,
                  const TazzleText::TextCollider* region, bool hideOnDisable);

        // Places the arrow at the lower-left corner of the region's box (raised by the lines the box
        // spans, lowered by its hang) and sizes the backing to the box; not enabled afterwards.
        void SetPosition(const TazzleText::TextCollider& region, TextMenu& menu);
        // Shifts the arrow, plays the gaining animations and shows the backing; once.
        void Enable();
        // Plays the losing animations and takes the backing away.
        void Disable();
        // Off the current text: disabled, both sprites hidden.
        void Hide();
    };

    // ---- Scene settings ------------------------------------------------------------------------------
    // The menu followed; must be set.
    engine::Ref<TextMenu> menu;
    // Templates of the arrow and backing sprite objects; empty for none.
    engine::Asset<engine::Template> arrowPrefab;
    engine::Asset<engine::Template> backingPrefab;
    // World units: added to the arrow's and the backing's computed places.
    engine::Vector3 arrowOffset;
    engine::Vector3 backingOffset;
    // World units: added to the arrow's place each time its highlight is enabled.
    engine::Vector3 arrowShift;
    std::string arrowAnimation;
    std::string arrowStopAnimation;
    std::string backingAnimation;
    std::string backingStopAnimation;
    // The arrow shows only while its highlight is enabled.
    bool hideOnDisable = false;

    // One per click region, in region order; grows on need and is never shortened, so that sprites
    // made for a long text are reused by later ones.
    std::vector<Highlight> highlights;

    // Places one highlight per click region of the menu's text and hides the rest.
    void BuildHighlights();
    // Disables every active highlight; the menu calls it when it is popped.
    void DisableAll();
    // The menu's highlight moved to `index` (-1: none): that line's highlight is enabled, every other
    // active one disabled. Ignored while the menu is not enabled.
    void HighlightIndex(int index);
    // Hides every highlight (the menu's text was emptied).
    void HideAll();

    static void Register();

protected:
    void Start() override;
};

} // namespace game
