// The printer's input: skip presses, the press lock-out and pausing.
#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/Typewriter.h"
#include "src/state/Installed.h"

namespace game {

InputFlag Typewriter::InputFlags() const {
    return InputFlag::SELECT | InputFlag::PAUSE | InputFlag::TAP | InputFlag::SKIP;
}

void Typewriter::HandleInput(const InputEvent& inputEvent) {
    DialogueDirector& director = Installed<DialogueDirector>::Get();
    if (!takeInput || decorative || director.Paused()) {
        return;
    }
    if (inputEvent.HasFlag(InputFlag::SKIP)) {
        // Holding SKIP skips every quarter second.
        if (!HasSkipDelay()) {
            isSkipping = true;
            startSkipTime = Now();
            PrintRemainingText();
        }
        return;
    }
    isSkipping = false;
    if (HasButtonDelay()) {
        return;
    }
    if (inputEvent.HasFlag(InputFlag::SELECT) || (inputEvent.HasFlag(InputFlag::TAP) && !TextAdvance())) {
        PrintRemainingText();
    }
    if (inputEvent.HasFlag(InputFlag::PAUSE)) {
        if (director.GameplayMenuActive(inputEvent)) {
            if (NoSkip && (typing || holding)) {
                // A page that cannot be skipped cannot be paused either; the press only clicks.
                AudioManager::Instance().PlaySound("Type", 0.5f);
            } else {
                director.PauseGame();
            }
        } else {
            // No pause may open over the screens: the press backs out of the one that is up.
            director.CloseRingOrInventory();
        }
    }
}

} // namespace game
