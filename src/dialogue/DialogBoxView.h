// The dialogue box as the set menu and the inventory see it: the dialogue service's typewriter,
// looked up on every call, so the view never speaks for a printer that is gone.
#pragma once

#include "src/ui/DialogTypewriterView.h"

namespace game {

class DialogManager;

class DialogBoxView final : public DialogTypewriterView {
public:
    // The view lives inside its dialogue service and must not outlive it.
    explicit DialogBoxView(DialogManager& manager) : manager(manager) {}

    bool typing() const override;
    bool isRollover() const override;
    std::string Text() const override;
    bool CanDisplayRollover() const override;
    void ClearIgnoreNextSet() override;
    void ClearText() override;
    void PrintText(const std::string& text, bool immediate, bool rollover) override;
    bool TakeKeyInput(const InputEvent& event) override;

private:
    DialogManager& manager;
};

} // namespace game
