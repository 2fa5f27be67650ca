/*
 * Keeps one highlight, an arrow and a backing sprite, for the regions of a followed menu's text
 * and shows the one whose line is selected. Start hooks three callbacks of the menu: a menu update
 * repositions the highlights, a highlighted index turns the matching ones on and the rest off, and
 * a clear hides them all. The highlights form a pool that is reused from one redraw to the next,
 * with surplus ones hidden. SetPosition must come before Enable, because it puts the arrow at its
 * base place and Enable then shifts it from there.
 */
#include "src/ui/TextMenuHighlighter.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/render/TazzleSprite.h"
#include "src/state/InvariantNumber.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>
#include <utility>

namespace game {
namespace {

// A copy of the template with its sprite, left inactive until a highlight shows it.
engine::Ref<TazzleSprite> MakeSprite(const engine::Template* source, TextMenu* menu) {
    // No template gives an empty ref, which the helpers and methods below skip, so a highlight
    // works with only an arrow, only a backing or neither.
    if (source == nullptr) {
        return {};
    }
    engine::Scene& scene = menu != nullptr ? menu->GetScene() : engine::Scene::Current();
    engine::Object* copy = scene.Instantiate(*source);
    if (copy == nullptr) {
        return {};
    }
    TazzleSprite* sprite = copy->GetComponent<TazzleSprite>();
    if (sprite == nullptr) {
        engine::LogWarning("--- menu highlighter: the template of " + copy->Name() + " has no TazzleSprite");
    }
    copy->SetActive(false);
    return engine::Ref<TazzleSprite>(sprite);
}

// Moves the sprite's object to `world` under the menu's object, one unit behind the menu's text.
void PlaceUnder(TazzleSprite& sprite, engine::Vector3 world, TextMenu& menu) {
    engine::Object& object = sprite.GetObject();
    object.SetPosition(world);
    object.SetParent(&menu.GetObject(), true);
    // The local z is overwritten here, so under an unrotated menu the z of arrowOffset or
    // backingOffset has no effect. The arrowShift is added later, in Enable, and its z does count.
    const engine::Vector3 local = object.LocalPosition();
    object.SetLocalPosition({local.x, local.y, 1});
}

void SetActive(const engine::Ref<TazzleSprite>& sprite, bool active) {
    if (TazzleSprite* s = sprite.Get()) {
        s->GetObject().SetActive(active);
    }
}

void Play(const engine::Ref<TazzleSprite>& sprite, const std::string& animation) {
    if (TazzleSprite* s = sprite.Get()) {
        s->PlayNamedAnimation(animation);
    }
}

// The line a region stands for: the menu names its line regions by their line numbers; regions
// registered by name belong to a line's field and stand for no line.
int LineOfRegion(const TazzleText& text, const TazzleText::TextCollider& region) {
    // The dictionary is checked before the name is parsed, so a field's region is not taken for a
    // line even if its name is a number. The -1 matches no index in HighlightIndex, which asks for
    // 0 or more.
    if (text.TextColliderDictionary.count(region.name) != 0) {
        return -1;
    }
    return InvariantNumber::ParseInteger(region.name).value_or(-1);
}

} // namespace

// ---- Highlight -------------------------------------------------------------------------------------------

TextMenuHighlighter::Highlight::Highlight(TextMenu* menu, std::string arrowAnimation,
                                          std::string arrowStopAnimation, std::string backingAnimation,
                                          std::string backingStopAnimation, engine::Vector3 arrowOffset,
                                          engine::Vector3 arrowShift, engine::Vector3 backingOffset,
                                          const engine::Template* arrowTemplate,
                                          const engine::Template* backingTemplate,
                                          const TazzleText::TextCollider* region, bool hideOnDisable)
    : arrowOffset(arrowOffset), arrowShift(arrowShift), backingOffset(backingOffset),
      arrowAnimation(std::move(arrowAnimation)), arrowStopAnimation(std::move(arrowStopAnimation)),
      backingAnimation(std::move(backingAnimation)), backingStopAnimation(std::move(backingStopAnimation)),
      hideOnDisable(hideOnDisable) {
    // The sprites must exist before SetPosition, which places them.
    arrow = MakeSprite(arrowTemplate, menu);
    backing = MakeSprite(backingTemplate, menu);
    if (region != nullptr && menu != nullptr) {
        SetPosition(*region, *menu);
    }
}

void TextMenuHighlighter::Highlight::SetPosition(const TazzleText::TextCollider& region, TextMenu& menu) {
    // The arrow goes back to its unshifted place below, so the flag is cleared to let the next
    // Enable apply the shift again.
    enabled = false;
    active = true;
    TazzleText* text = menu.textObject.Get();
    // Read anew each time, since after a redraw the same highlight may serve a region of another
    // line.
    line = text != nullptr ? LineOfRegion(*text, region) : -1;
    CursorCollider* area = region.cursorCollider.Get();
    BoxCollider2D* box =
        area != nullptr && !area->Colliders.empty() ? area->Colliders.front().Get() : nullptr;
    if (box == nullptr || text == nullptr) {
        // A region without its box yet: the flags follow, the sprites stay where they are.
        return;
    }
    const float w = box->size.x;
    const float h = box->size.y;
    const engine::Vector3 origin = box->GetObject().Position();
    const float leading = static_cast<float>(text->textLeading);
    // How many lines the box spans above its first one. A text without leading spans none (and
    // would otherwise divide by zero).
    const float lines = leading > 0 ? std::trunc(h / (leading * 1.5f)) : 0.0f;
    // The box is centred on its offset: with origin.x 100, offset 0 and width 40 the left edge is
    // 80.
    const float left = origin.x + box->offset.x - w / 2;
    const float bottom = origin.y + box->offset.y - h / 2 - static_cast<float>(region.hangValue);

    if (TazzleSprite* sprite = arrow.Get()) {
        // An arrow that is not hidden on disable shows at every placed region, not only at the
        // selected one.
        if (!hideOnDisable) {
            sprite->GetObject().SetActive(true);
        }
        // The arrow sits at the top line of the region. With leading 10 and a box 20 high, lines
        // is trunc(20 / 15) = 1, so it stands 10 above the bottom, and the backing below gets 10 *
        // 2 + 2 = 22 as its first size.
        const engine::Vector3 world{left, bottom + lines * leading, origin.z};
        PlaceUnder(*sprite, world + arrowOffset, menu);
    }
    if (TazzleSprite* sprite = backing.Get()) {
        sprite->SetSize(static_cast<int>(leading * (lines + 1) + 2), static_cast<int>(std::trunc(w)));
        PlaceUnder(*sprite, engine::Vector3{left, bottom, origin.z} + backingOffset, menu);
    }
}

void TextMenuHighlighter::Highlight::Enable() {
    // The shift below is relative, so a second call without this check would move the arrow
    // further.
    if (enabled) {
        return;
    }
    if (TazzleSprite* sprite = arrow.Get()) {
        engine::Object& object = sprite->GetObject();
        if (hideOnDisable) {
            object.SetActive(true);
        }
        // Disable does not take this shift back; SetPosition does. With a base x of 80 and a shift
        // of 4 the arrow stands at 84, and is set to 80 again before the next Enable.
        object.SetPosition(object.Position() + arrowShift);
        sprite->PlayNamedAnimation(arrowAnimation);
    }
    SetActive(backing, true);
    Play(backing, backingAnimation);
    enabled = true;
}

// Does not test the enabled flag: SetPosition clears it while the backing of the previously
// selected line is still showing, and this call is what then hides that backing.
void TextMenuHighlighter::Highlight::Disable() {
    Play(arrow, arrowStopAnimation);
    if (hideOnDisable) {
        SetActive(arrow, false);
    }
    if (!backingStopAnimation.empty()) {
        Play(backing, backingStopAnimation);
    }
    SetActive(backing, false);
    enabled = false;
}

// Goes further than Disable, which leaves the arrow showing unless hideOnDisable is set. With
// active off, HighlightIndex and DisableAll pass over the highlight until SetPosition takes it up
// again.
void TextMenuHighlighter::Highlight::Hide() {
    active = false;
    if (enabled) {
        Disable();
    }
    SetActive(arrow, false);
    SetActive(backing, false);
}

// ---- Highlighter -----------------------------------------------------------------------------------------

void TextMenuHighlighter::Start() {
    TextMenu* followed = menu.Get();
    if (followed == nullptr) {
        engine::LogWarning("--- menu highlighter on " + GetObject().Name() + " has no menu to follow");
        return;
    }
    // Another decorator of the same menu (the sidebar) keeps hearing the menu: its callbacks are
    // called after ours rather than dropped.
    const engine::Ref<TextMenuHighlighter> self(this);
    // The earlier callback is moved into the lambda before the assignment replaces it. Once the
    // highlighter is gone, self tests false and only the earlier callback runs.
    followed->OnUpdateMenu = [self, next = std::move(followed->OnUpdateMenu)] {
        if (self) {
            self->BuildHighlights();
        }
        if (next) {
            next();
        }
    };
    followed->OnHighlightIndex = [self, next = std::move(followed->OnHighlightIndex)](int index) {
        if (self) {
            self->HighlightIndex(index);
        }
        if (next) {
            next(index);
        }
    };
    followed->OnCleared = [self, next = std::move(followed->OnCleared)] {
        if (self) {
            self->HideAll();
        }
        if (next) {
            next();
        }
    };
}

void TextMenuHighlighter::BuildHighlights() {
    TextMenu* followed = menu.Get();
    TazzleText* text = followed != nullptr ? followed->textObject.Get() : nullptr;
    // Copied: instantiating sprites never touches the text, but a region list held by reference
    // would not survive a redraw either way.
    const auto regions = text != nullptr ? text->textColliders : decltype(text->textColliders){};
    // Without a menu or text the count is 0, so the last loop hides every highlight.
    const std::size_t count = regions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!regions[i]) {
            continue;
        }
        // With five regions and then three, the first three highlights move and the other two are
        // hidden, ready for reuse when the text grows again.
        if (i < highlights.size()) {
            highlights[i].SetPosition(*regions[i], *followed);
        } else {
            highlights.emplace_back(followed, arrowAnimation, arrowStopAnimation, backingAnimation,
                                    backingStopAnimation, arrowOffset, arrowShift, backingOffset,
                                    arrowPrefab.Get().get(), backingPrefab.Get().get(), regions[i].get(),
                                    hideOnDisable);
        }
    }
    for (std::size_t i = count; i < highlights.size(); ++i) {
        highlights[i].Hide();
    }
}

void TextMenuHighlighter::HighlightIndex(int index) {
    TextMenu* followed = menu.Get();
    // While the menu takes no input, the highlights stay as they are.
    if (followed == nullptr || !followed->InputEnabled()) {
        return;
    }
    // Resets the positions and enabled flags, so the Enable below starts from an unshifted arrow.
    BuildHighlights();
    for (Highlight& highlight : highlights) {
        // BuildHighlights hides the tail of the pool, so the first inactive highlight ends the
        // walk.
        if (!highlight.active) {
            break;
        }
        // A negative index selects nothing and disables all the highlights reached.
        if (index >= 0 && highlight.line == index) {
            highlight.Enable();
        } else {
            highlight.Disable();
        }
    }
}

// The highlights stay active and in place, unlike after HideAll.
void TextMenuHighlighter::DisableAll() {
    for (Highlight& highlight : highlights) {
        if (highlight.active) {
            highlight.Disable();
        }
    }
}

void TextMenuHighlighter::HideAll() {
    for (Highlight& highlight : highlights) {
        highlight.Hide();
    }
}

void TextMenuHighlighter::Register() {
    engine::RegisterComponent<TextMenuHighlighter>("TextMenuHighlighter")
        .Field("menu", &TextMenuHighlighter::menu)
        .Field("arrowPrefab", &TextMenuHighlighter::arrowPrefab)
        .Field("backingPrefab", &TextMenuHighlighter::backingPrefab)
        .Field("arrowOffset", &TextMenuHighlighter::arrowOffset)
        .Field("arrowShift", &TextMenuHighlighter::arrowShift)
        .Field("backingOffset", &TextMenuHighlighter::backingOffset)
        .Field("arrowAnimation", &TextMenuHighlighter::arrowAnimation)
        .Field("arrowStopAnimation", &TextMenuHighlighter::arrowStopAnimation)
        .Field("backingAnimation", &TextMenuHighlighter::backingAnimation)
        .Field("backingStopAnimation", &TextMenuHighlighter::backingStopAnimation)
        .Field("hideOnDisable", &TextMenuHighlighter::hideOnDisable);
}

} // namespace game
