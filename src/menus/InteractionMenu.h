// The verb ring that opens beside a set object the player triggers in the set menu: one icon for
// each verb the object answers ("look", "item", "use", "talk"). Picking an icon hands its verb to the
// opener (`onSelect`); a back input or a tap away from the icons leaves without one (`onExited`).
//
// The ring is a set menu whose items are its own icon objects, made with its template
// ("Menus/InteractionMenu"): `interactionSprites[i]` is the icon of the opener's i-th verb, each with
// a sprite, a 2D box and a set tag whose manual layout names its neighbours for the directions, and
// `tagIcons` gives each verb its animations and hit-box size. The input manager files the ring and
// every handler on or below its object in its second list, so the ring hears each event after every
// other handler: a tap on an icon has reached the ring before the icon's own hit area takes it.
#pragma once

#include "src/state/LocalizationCode.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class InteractionMenu : public SetMenu {
public:
    // What a verb's icon looks like: the animation while not selected and while selected, and the
    // size of its hit box (world units), given at each launch.
    struct TagIcon {
        std::string tag;
        std::string staticAnim;
        std::string activeAnim;
        engine::Vector2 colliderSize{16, 16};

        static void DescribeFields(engine::RecordTable<TagIcon>& table);
    };

    // The ring created last, or null; the dialogue printer closes it through this.
    static InteractionMenu* singleton() { return instance.Get(); }
    // True from Launch until Complete.
    static inline bool MenuIsOpen = false;

    // Set with the template.
    std::vector<engine::Ref<engine::Object>> interactionSprites;
    std::vector<TagIcon> tagIcons;
    // While false the ring ignores input.
    bool takeInput = true;

    // Set by the opener before every launch: the chosen verb, and leaving without one.
    std::function<void(const std::string&)> onSelect;
    std::function<void()> onExited;

    // The set object the ring was launched on.
    engine::Ref<engine::Component> targetObject;
    // Built from tagIcons when the ring is created.
    std::map<std::string, TagIcon> tagDictionary;
    // The icons the current launch shows.
    std::map<const engine::Object*, TagIcon> tagIconForObject;
    // The pointer is over one of the shown icons.
    bool mouseOverItem = false;

    // Opens the ring on _target with the verbs of tags that it answers, in that order; _dpad: placed at
    // the object's hit area (directions) rather than at the pointer. A target that answers none of
    // them opens nothing: the ring is completed at once (through onExited when set), so no input
    // stays blocked.
    void Launch(engine::Component* _target, const std::vector<std::string>& tags, bool _dpad);
    // Closes the ring: the icons' boxes off, no items, popped from the stack, hidden.
    void Complete();
    // The verb prompts of a language (tagStrings): Japanese for JP, English for every other.
    static std::map<std::string, std::string> VerbPrompts(LocalizationCode language);
    // What the ring captions for the verb over the target: its own prompt for the verb (RolloverText),
    // else the ring's, with the object's name (its descriptive name, else its object's): "Look at
    // Sign", or in Japanese the name straight before the prompt.
    std::string PromptFor(const std::string& verb) const;
    // The verbs a ring over this object shows, of these: a verb the object has an action for, and
    // "item" also when the player holds an item whose action the object has.
    static std::vector<std::string> VerbsFor(const engine::Component& setObject,
                                             const std::vector<std::string>& tags);
    // The selected icon's index among the shown ones, or -1.
    int Highlighted() const { return GetSelectedIndex(); }
    // The verb of a shown icon, "" for another object.
    std::string VerbOf(const engine::Object* icon) const;

    InputFlag GetInputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;
    void HighlightSelection(bool playSound) override;
    void TriggerSelected() override;
    bool CanPush() override { return !menuItems.empty(); }

    static void Register();

protected:
    void Awake() override;

private:
    // Waits for the end of the frame, then leaves unless the pointer reached an icon meanwhile.
    engine::Routine ExitNextFrame();
    void PlaceAt(const engine::Component& target, bool fromDirections);
    void LinkIcons();
    void PlayIconAnimation(engine::Object* icon, bool active);
    void OnIconPointed(engine::Object& icon);
    void OnIconLeft(engine::Object& icon);
    void OnIconClicked(engine::Object& icon);
    void Leave();

    // The icon highlighted last, whose static animation returns when another one is highlighted.
    engine::Ref<engine::Object> previousIcon;
    static inline engine::Ref<InteractionMenu> instance;
};

} // namespace game
