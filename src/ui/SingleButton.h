// A menu of one clickable object: the title and EX screens' buttons, the warp button, the slot-scroll
// arrows. Pointed at, it takes the focus and highlights; chosen by a click, SELECT or TAP, it runs
// its line of action tags (`triggerScript`) or, when a `panel` is set, runs that panel instead.
//
// The button's hit area is the CursorCollider of its own object; without one it makes a box over
// the object's drawn mesh when it starts. Its action tags are the menu commands (docs/menus.md) plus
// the button's own: "splashIntro", "loadEX", "scrollSlotUp", "scrollSlotDown", "warpMenu". Rows the
// button shares with the text menu but has no operation for ("mainMenu", "quit", ...) do nothing.
#pragma once

#include "src/state/Tag.h"
#include "src/ui/Menu.h"

#include <cstdint>
#include <string>

namespace game {

class CursorCollider;
class Panel;

class SingleButton : public Menu {
public:
    // Scene fields.
    // The tag line run when the button is triggered.
    std::string triggerScript;
    // The button reacts to the pointer and to keys; a button that does not still highlights when
    // pushed on the stack.
    bool takeInput = true;
    // The action table; built when the button starts.
    TagTable tags;
    // When set, triggering runs this panel instead of triggerScript.
    Panel* panel = nullptr;

    // SELECT or TAP triggers (while takeInput); other input may follow a link.
    void HandleInput(const InputEvent& inputEvent) override;
    // Plays "EXButtonMouseover", then highlights.
    void OnPush() override;
    void OnPop() override;

    // Shown as pointed at or focused, and back; nothing in the plain button.
    virtual void Highlight() {}
    virtual void Unhighlight() {}
    // Runs the panel, or else the tags of triggerScript in order.
    virtual void Trigger();

    // The button's hit area; none before it starts.
    CursorCollider* HitArea() const;

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();

protected:
    // Builds the action table and attaches the hit area's actions.
    void Start() override;

    // Button tag handlers, reached by name through the action table.
    void GoToSplashIntro();
    void LoadEX();
    void ScrollSlotUp();
    void ScrollSlotDown();
    void LoadWarp();

private:
    void RunTriggerScript();
    void AttachHitArea();
    void OnPointerEnter();
    // The slot panel's refresh, shared by both scroll tags.
    void RefreshSlotPanel();

    // The frame whose pointer event was last answered.
    std::int64_t lastPointerFrame = -1;
};

} // namespace game
