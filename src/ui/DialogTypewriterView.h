// What the set menu needs of the dialogue box: whether it is printing or showing text, and a way to
// show an object's name as a caption. The dialogue manager attaches its typewriter through
// SetMenu::dialogTypewriter (DialogBoxView); without one, captions only go to the log.
#pragma once

#include "src/input/InputEvent.h"

#include <string>

namespace game {

class DialogTypewriterView {
public:
    virtual ~DialogTypewriterView() = default;

    // Letters are still being printed.
    virtual bool typing() const = 0;
    // What is shown now is a rollover caption rather than dialogue.
    virtual bool isRollover() const = 0;
    virtual std::string Text() const = 0;
    // A caption may replace what is shown now.
    virtual bool CanDisplayRollover() const = 0;
    virtual void ClearIgnoreNextSet() = 0;
    virtual void ClearText() = 0;
    // DialogManager.PrintText(text, immediate, rollover).
    virtual void PrintText(const std::string& text, bool immediate, bool rollover) = 0;
    // A menu key's event (src/ui/MenuKeys.h) handed to the printer as its own input, while it prints
    // or holds a page: SELECT then does what a tap does (the rest of the page at once, or the next
    // page). Answers whether the printer took it; an idle printer leaves the event to the menus.
    virtual bool TakeKeyInput(const InputEvent& /*event*/) { return false; }
};

} // namespace game
