#include "src/dialogue/DialogBoxView.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/Typewriter.h"
#include "src/state/Installed.h"

namespace game {

// With the printer gone the box reads as idle and empty, so the set menu acts on taps at once.
bool DialogBoxView::typing() const {
    const Typewriter* printer = manager.dialogTypewriter.Get();
    return printer != nullptr && printer->typing;
}

bool DialogBoxView::isRollover() const {
    const Typewriter* printer = manager.dialogTypewriter.Get();
    return printer != nullptr && printer->isRollover;
}

std::string DialogBoxView::Text() const {
    const Typewriter* printer = manager.dialogTypewriter.Get();
    return printer != nullptr ? printer->Text() : std::string();
}

bool DialogBoxView::CanDisplayRollover() const {
    const Typewriter* printer = manager.dialogTypewriter.Get();
    return printer != nullptr && printer->CanDisplayRollover();
}

void DialogBoxView::ClearIgnoreNextSet() {
    if (Typewriter* printer = manager.dialogTypewriter.Get()) {
        printer->ignoreNextSet = false;
    }
}

void DialogBoxView::ClearText() {
    if (Typewriter* printer = manager.dialogTypewriter.Get()) {
        printer->ClearText();
    }
}

void DialogBoxView::PrintText(const std::string& text, bool immediate, bool rollover) {
    manager.PrintText(text, immediate, rollover);
}

bool DialogBoxView::TakeKeyInput(const InputEvent& event) {
    Typewriter* printer = manager.dialogTypewriter.Get();
    // A paused game (a pop-up over the page) keeps the key for the menu on top.
    if (printer == nullptr || !printer->Active() || !printer->InputEnabled() || !printer->takeInput ||
        printer->decorative || Installed<DialogueDirector>::Get().Paused() ||
        !Any(printer->GetInputFlags() & event.Flags)) {
        return false;
    }
    printer->HandleInput(event);
    return true;
}

} // namespace game
