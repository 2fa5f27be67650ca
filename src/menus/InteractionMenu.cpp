/*
 * Fills the ring for one launch, follows the pointer over its icons and reports a chosen verb or a
 * departure through callbacks. Launch filters the verbs, then builds menuItems and
 * tagIconForObject together. The pointer handlers change selected, HighlightSelection turns that
 * into animations and a caption, and TriggerSelected looks the verb up again from the selected
 * icon. Since selected points into menuItems, both are cleared together. Complete does the actual
 * closing; when callbacks are set, it is up to them to call it.
 */
#include "src/menus/InteractionMenu.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/SetObjectFacts.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetObject.h"
#include "src/ui/SpriteHighlight.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

void InteractionMenu::TagIcon::DescribeFields(engine::RecordTable<TagIcon>& table) {
    table.Field("tag", &TagIcon::tag)
        .Field("staticAnim", &TagIcon::staticAnim)
        .Field("activeAnim", &TagIcon::activeAnim)
        .Field("colliderSize", &TagIcon::colliderSize);
}

// Only what the template supplies is listed here; the callbacks and the target are set in code for
// each launch.
void InteractionMenu::Register() {
    engine::RegisterComponent<InteractionMenu>("InteractionMenu")
        .Extends("SetMenu")
        .Field("interactionSprites", &InteractionMenu::interactionSprites)
        .Field("tagIcons", &InteractionMenu::tagIcons)
        .Field("takeInput", &InteractionMenu::takeInput);
}

void InteractionMenu::Awake() {
    instance = engine::Ref<InteractionMenu>(this);
    MenuIsOpen = false;
    GetObject().SetActive(false);
    for (const TagIcon& icon : tagIcons) {
        // When two entries share a tag, the later one replaces the earlier.
        tagDictionary[icon.tag] = icon;
    }
    SetMenu::Awake();
    // Assigned after the base Awake, so these prompts replace whatever the base leaves in
    // tagStrings. They are in the language current at creation.
    tagStrings = VerbPrompts(LanguageManager::Localization());
}

std::vector<std::string> InteractionMenu::VerbsFor(const engine::Component& setObject,
                                                   const std::vector<std::string>& tags) {
    SetObjectFacts& facts = Installed<SetObjectFacts>::Get();
    std::vector<std::string> shown;
    for (const std::string& tag : tags) {
        // The inventory is asked only about "item", and only when the object has no action of its
        // own for it. For "look", "item", "use" on an object with actions for "look" and "use" and
        // no matching item held, the result is "look", "use".
        const bool usable = facts.HasAction(setObject, tag) ||
                            (tag == "item" && InventoryMenu::HasInventoryForTarget(setObject));
        if (usable) {
            shown.push_back(tag);
        }
    }
    return shown;
}

std::string InteractionMenu::VerbOf(const engine::Object* icon) const {
    // The pointer serves only as a key and is never dereferenced, so null simply finds nothing.
    const auto found = tagIconForObject.find(icon);
    return found == tagIconForObject.end() ? std::string() : found->second.tag;
}

// ---- Opening and closing --------------------------------------------------------------------------------

void InteractionMenu::Launch(engine::Component* _target, const std::vector<std::string>& tags, bool _dpad) {
    dpad = _dpad;
    mouseOverItem = false;
    menuItems.clear();
    selected = nullptr;
    // Forgotten so that the first highlight of this launch counts as a change of icon.
    previousIcon = {};
    GetObject().SetActive(true);
    MenuIsOpen = true;
    targetObject = engine::Ref<engine::Component>(_target);
    // A null target places nothing and yields no verbs, so the launch ends in the empty branch
    // below.
    if (_target != nullptr) {
        PlaceAt(*_target, _dpad);
    }

    // Icons from the previous launch may still be active; only those chosen below are switched on
    // again.
    for (const auto& icon : interactionSprites) {
        if (engine::Object* object = icon.Get()) {
            object->SetActive(false);
        }
    }
    tagIconForObject.clear();

    const std::vector<std::string> shownVerbs =
        _target != nullptr ? VerbsFor(*_target, tags) : std::vector<std::string>{};
    const engine::Ref<InteractionMenu> self(this);
    // The index runs over all the opener's verbs, not just the shown ones, because icons are
    // paired by that position. With "look", "item", "use" and no usable "item", "use" still takes
    // interactionSprites[2] but becomes the second entry of menuItems.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (std::find(shownVerbs.begin(), shownVerbs.end(), tags[i]) == shownVerbs.end()) {
            continue;
        }
        // The template pairs the verb list with its icons by index; a missing pair is content to mend.
        engine::Object* icon = i < interactionSprites.size() ? interactionSprites[i].Get() : nullptr;
        const auto tagIcon = tagDictionary.find(tags[i]);
        if (icon == nullptr || tagIcon == tagDictionary.end()) {
            engine::LogWarning("--- interaction menu: no icon for the verb \"" + tags[i] + "\" at index " +
                               std::to_string(i) + "; it is not shown");
            continue;
        }
        icon->SetActive(true);
        tagIconForObject[icon] = tagIcon->second;
        PlayIconAnimation(icon, false);
        auto* box = icon->GetComponent<BoxCollider2D>();
        // Components added here stay on the icon, so later launches find and reuse them; size and
        // handlers are set afresh each time.
        if (box == nullptr) {
            box = icon->AddComponent<BoxCollider2D>();
        }
        box->size = tagIcon->second.colliderSize;
        auto* area = icon->GetComponent<CursorCollider>();
        if (area == nullptr) {
            area = icon->AddComponent<CursorCollider>();
            area->Colliders.emplace_back(box);
        }
        area->SetActive(true);
        area->ActiveRegion = activeRegion;
        area->TriggerOnRelease = true;
        // The handlers live on the icon and hold a reference rather than a bare this, so they do
        // nothing once the ring is gone.
        area->OnMouseEnter = [self](engine::Object& o) {
            if (self) {
                self->OnIconPointed(o);
            }
        };
        // Resting on an icon runs the same handler as entering it. An icon refused on entry
        // because a nearer selection held the pointer can thus be selected later without the
        // pointer leaving first.
        area->OnMouseOver = area->OnMouseEnter;
        area->OnMouseExit = [self](engine::Object& o) {
            if (self) {
                self->OnIconLeft(o);
            }
        };
        area->OnMouseClick = [self](engine::Object& o) {
            if (self) {
                self->OnIconClicked(o);
            }
        };
        menuItems.push_back(std::make_unique<SetMenuItem>(icon));
    }
    // Linked only after the loop, when every item exists, since a layout may name an icon that
    // comes later in the list.
    LinkIcons();

    if (menuItems.empty()) {
        // Nothing to choose: close again at once, as a player leaving would, so neither the ring nor a
        // block of input is left behind.
        InputManager::SetBlocked(false);
        if (onExited) {
            const auto callback = onExited;
            callback();
        } else {
            Complete();
        }
        return;
    }
    engine::Log("--- ring: open on " + (_target != nullptr ? _target->GetObject().Name() : std::string("?")));
    // The first icon is selected even when the pointer opened the ring, but it is highlighted only
    // for directions; the pointer highlights what it touches.
    selected = menuItems.front().get();
    if (dpad) {
        HighlightSelection(true);
    }
    MenuManager::PushMenuNextFrame(this);
    InputManager::SetBlocked(false);
}

void InteractionMenu::PlaceAt(const engine::Component& target, bool fromDirections) {
    engine::Vector3 at = InputManager::Instance().MousePosition;
    if (fromDirections) {
        const engine::Object& object = target.GetObject();
        at = object.Position();
        // The centre of the hit area is preferred to the object's position; an object without
        // colliders keeps its position.
        if (const auto* area = object.GetComponent<CursorCollider>(); area && !area->Colliders.empty()) {
            at = area->Center();
        }
    }
    const engine::Vector2 offset = Installed<SetObjectFacts>::Get().RingOffset(target, fromDirections);
    const float z = GetObject().Position().z;
    // Whole units, so the icons land on whole pixels.
    GetObject().SetPosition({std::trunc(at.x + offset.x), std::trunc(at.y + offset.y), z});
}

void InteractionMenu::LinkIcons() {
    for (const auto& item : menuItems) {
        ApplyManualLayout(*item);
        item->DescribeNeighbors();
    }
}

// Runs neither callback, so an opener can call it from within onSelect or onExited without being
// called back.
void InteractionMenu::Complete() {
    for (const auto& icon : interactionSprites) {
        if (engine::Object* object = icon.Get()) {
            if (auto* area = object->GetComponent<CursorCollider>()) {
                area->SetActive(false);
            }
        }
    }
    menuItems.clear();
    selected = nullptr;
    mouseOverItem = false;
    MenuManager::PopMenuIf(this);
    GetObject().SetActive(false);
    MenuIsOpen = false;
}

void InteractionMenu::Leave() {
    if (onExited) {
        // Copied so that a handler that assigns a new onExited does not destroy the function it is
        // running in. The ring stays open unless the handler calls Complete.
        const auto callback = onExited;
        callback();
    } else {
        Complete();
    }
}

engine::Routine InteractionMenu::ExitNextFrame() {
    co_await engine::EndOfFrame();
    // Both are read again after the wait: the pointer may have reached an icon, or a pick may
    // already have completed the ring, in which case leaving as well would report two outcomes.
    if (!mouseOverItem && MenuIsOpen) {
        Leave();
    }
}

// ---- Input ----------------------------------------------------------------------------------------------

InputFlag InteractionMenu::GetInputFlags() const {
    // Taps are added to the set menu's own flags because HandleInput needs them to notice a tap
    // away from the icons.
    return SetMenu::GetInputFlags() | InputFlag::TAP;
}

void InteractionMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !takeInput) {
        return;
    }
    const bool back = Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB));
    // An event that also carries SELECT is never a tap away; it goes on to the set menu as a
    // choice.
    const bool tapAway =
        Any(inputEvent.Flags & (InputFlag::TAP | InputFlag::RELEASE | InputFlag::DRAG_END)) &&
        !mouseOverItem && !inputEvent.HasFlag(InputFlag::SELECT);
    if (back || tapAway) {
        if (!back && inputEvent.HasFlag(InputFlag::TAP)) {
            // The icons hear this tap after the ring: wait for them before deciding it missed.
            StartRoutine(ExitNextFrame());
        } else {
            // A back input, or a release or drag end without a tap, leaves at once.
            Leave();
        }
    }
    // Also reached after Leave. If that completed the ring, selected is null and TriggerSelected
    // finds no verb to report.
    SetMenu::HandleInput(inputEvent);
}

void InteractionMenu::OnIconPointed(engine::Object& icon) {
    if (!InputEnabled()) {
        return;
    }
    SetMenuItem* item = ItemOf(&icon);
    if (item == nullptr) {
        return;
    }
    // Where hit boxes overlap, this icon does not take the selection from a nearer one that still
    // has the pointer.
    if (selected != item && NearerSelectionHoldsPointer(icon)) {
        return;
    }
    selected = item;
    mouseOverItem = true;
    dpad = false;
    HighlightSelection(true);
}

void InteractionMenu::OnIconLeft(engine::Object& icon) {
    if (selected == nullptr) {
        return;
    }
    // Done before the checks, so it happens whichever icon was left and even while input is
    // disabled.
    selected->triggered = false;
    if (selected->Item() != &icon || !InputEnabled()) {
        return;
    }
    PlayIconAnimation(&icon, false);
    selected = nullptr;
    mouseOverItem = false;
    for (const auto& highlight : highlights) {
        if (highlight) {
            highlight->Clear();
        }
    }
    // With overlapping boxes the pointer can leave one icon and still be over another, which then
    // takes the selection. If several qualify, the last in the list wins.
    for (const auto& item : menuItems) {
        const engine::Object* object = item->Item();
        const auto* area = object ? object->GetComponent<CursorCollider>() : nullptr;
        if (area != nullptr && area->HasMouseOver()) {
            selected = item.get();
            mouseOverItem = true;
        }
    }
    if (selected != nullptr) {
        HighlightSelection(true);
    }
}

void InteractionMenu::OnIconClicked(engine::Object& icon) {
    if (selected == nullptr || selected->Item() == nullptr) {
        return;
    }
    engine::Log(selected->Item()->Name());
    if (selected->Item() != &icon || !InputEnabled()) {
        return;
    }
    // A repeated click is dropped while the dialogue box is busy; an icon not yet triggered goes
    // through even then.
    if (selected->triggered && DialogueBoxBusy()) {
        return;
    }
    // The callback may complete the ring and destroy its items, so selected must not be used after
    // this call.
    TriggerSelected();
    if (dialogTypewriter != nullptr) {
        dialogTypewriter->ClearIgnoreNextSet();
    }
}

// ---- Highlight and choice -------------------------------------------------------------------------------

void InteractionMenu::PlayIconAnimation(engine::Object* icon, bool active) {
    // An icon that has no entry for this launch keeps its current animation, as does one whose
    // animation name is empty.
    const auto found = tagIconForObject.find(icon);
    if (icon == nullptr || found == tagIconForObject.end()) {
        return;
    }
    const std::string& animation = active ? found->second.activeAnim : found->second.staticAnim;
    if (auto* sprite = icon->GetComponent<TazzleSprite>(); sprite && !animation.empty()) {
        sprite->PlayNamedAnimation(animation);
    }
}

void InteractionMenu::HighlightSelection(bool playSound) {
    // Must come before the active animation: when the same icon is highlighted again, the last
    // call wins and it stays active.
    PlayIconAnimation(previousIcon.Get(), false);
    engine::Object* current = selected ? selected->Item() : nullptr;
    if (const std::string verb = VerbOf(current); !verb.empty()) {
        PlayIconAnimation(current, true);
        SetRollover(PromptFor(verb));
        // Once per change of icon: the pointer resting on one highlights it again every frame.
        if (current != previousIcon.Get()) {
            const engine::Component* target = targetObject.Get();
            engine::Log("--- ring: " + verb + " on " +
                        (target ? target->GetObject().Name() : std::string("?")));
        }
    }
    // Recorded before the set menu's highlight, which then hears no change of selection and plays no
    // selection sound for the icons.
    previousIcon = engine::Ref<engine::Object>(current);
    lastSelected = engine::Ref<engine::Object>(current);
    SetMenu::HighlightSelection(playSound);
}

void InteractionMenu::TriggerSelected() {
    const std::string verb = VerbOf(selected ? selected->Item() : nullptr);
    if (verb.empty() || !onSelect) {
        return;
    }
    // Copied: the callback usually completes the ring, and the next launch sets another one.
    const auto callback = onSelect;
    // Choosing does not close the ring here; that is left to the callback.
    callback(verb);
}

} // namespace game
