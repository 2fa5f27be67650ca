// The verb ring that opens beside a selected set object ("look", "talk", "use", "item"). The input
// manager files it, and every input handler on its object or below it, in its second list, so the
// ring hears each event after every other handler.
//
// For now a plain ring: one icon per verb the object answers, each a hit area (drawn by the icon
// sheet when there is one) on a child object around the object; tapping an icon chooses its verb, a swipe
// (BACK) leaves the ring, and the directions move between the icons. The icon under the pointer, or
// the one the directions reach, shows its verb's prompt with the object's name in the dialogue box
// ("Look at Sign"). Icon art grows here with the game menus.
#pragma once

#include "src/state/LocalizationCode.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TazzleSpriteSheet;

class InteractionMenu : public SetMenu {
public:
    // The process-wide ring, or null.
    static InteractionMenu* singleton() { return instance.Get(); }
    // Whether the ring is open.
    static inline bool MenuIsOpen = false;

    // Called with the chosen verb, or when the player leaves the ring without a choice.
    std::function<void(const std::string&)> onSelect;
    std::function<void()> onExited;

    // The icons' hit boxes and their distance from the object's centre, in world units.
    engine::Vector2 iconSize{16, 16};
    float radius = 20;
    // When set, each icon is drawn by this sheet's row "Icon" + the verb with a capital
    // ("IconLook"), centred on the icon.
    std::shared_ptr<TazzleSpriteSheet> iconSheet;

    // The set object the ring is open for, and its verbs in ring order.
    engine::Ref<engine::Component> target;
    std::vector<std::string> verbs;

    // Opens the ring over _target with the verbs of tags that it answers ("item" when the inventory
    // holds something usable on it); _dpad tells whether the selection came from directions.
    void Launch(engine::Component* _target, const std::vector<std::string>& tags, bool _dpad);
    // Switches the icons off, empties the ring, pops it (or disables it), hides it.
    void Complete();
    // The verb prompts of a language (tagStrings): Japanese for JP, English for every other.
    static std::map<std::string, std::string> VerbPrompts(LocalizationCode language);
    // What the ring shows for the verb over the target: its own prompt for the verb (RolloverText),
    // else the ring's, with the object's name (its descriptive name, else its object's): "Look at
    // Sign", or in Japanese the name straight before the prompt.
    std::string PromptFor(const std::string& verb) const;
    // The highlighted icon (an index into verbs), or -1 while none is.
    int Highlighted() const { return highlighted; }
    // The verbs a ring over this object shows, of these.
    static std::vector<std::string> VerbsFor(const engine::Component& setObject,
                                             const std::vector<std::string>& tags);

    void HandleInput(const InputEvent& inputEvent) override;
    bool CanPush() override { return !verbs.empty(); }
    void OnPush() override {}
    void OnPop() override {}

    static void Register();

protected:
    void Awake() override;

private:
    void Choose(const std::string& verb);
    void ClearIcons();
    // Highlights the icon of verbs[index] and captions its prompt.
    void HighlightVerb(int index);
    // The pointer reached or left the icon of verbs[index].
    void OnIconPointed(int index);
    void OnIconLeft(int index);

    std::vector<engine::Ref<engine::Object>> icons;
    int highlighted = -1;
    // The pointer is over one of the icons.
    bool mouseOverItem = false;
    static inline engine::Ref<InteractionMenu> instance;
};

} // namespace game
