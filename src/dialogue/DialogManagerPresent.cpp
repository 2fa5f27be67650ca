// The dialogue manager's side that faces the player: the dialogue typewriter prints, the dialogue
// menu shows the choices.
#include "src/dialogue/DialogManager.h"

#include "src/dialogue/Typewriter.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"

namespace game {

void DialogManager::Init() {
    // The printer reports the end of a page and of a dialogue through these; the service lives for
    // the whole run, so the calls look it up each time.
    Typewriter::DialogCalls& calls = Typewriter::DialogManagerCalls();
    calls.finishedTyping = [] {
        DialogManager::Instance().finishedTyping();
    };
    calls.finishedDialog = [](bool preserve, bool popMenu) {
        DialogManager::Instance().finishedDialog(preserve, popMenu);
    };
}

void DialogManager::SetDialogTypewriter(Typewriter* typewriter) {
    dialogTypewriter = engine::Ref<Typewriter>(typewriter);
}

void DialogManager::Present(const PreparedNode& node, const std::string& prepend, bool rollover,
                            bool pushMenu) {
    Typewriter* typewriter = dialogTypewriter.Get();
    if (typewriter == nullptr) {
        return;
    }
    typewriter->callbackDialogManagerOnFinish = true;
    typewriter->ClearText();
    typewriter->NoSkip = node.noSkip;
    (void)pushMenu;
    typewriter->holding = false;
    typewriter->TimePerCharacter = Typewriter::DEFAULT_TIME_PER_CHARACTER;
    typewriter->SetText(prepend + node.text, 0, false, false, rollover, false, false);
}

void DialogManager::EndPresentation() {
    if (Typewriter* typewriter = dialogTypewriter.Get()) {
        typewriter->ClearText();
        typewriter->takeInput = true;
        typewriter->callbackDialogManagerOnFinish = false;
        // Whoever waits for the end of the dialogue hears of it once, as after <endDialog>.
        if (typewriter->onFinishCallback) {
            auto callback = std::move(typewriter->onFinishCallback);
            typewriter->onFinishCallback = nullptr;
            callback();
        }
    }
}

std::shared_ptr<const TazzleSpriteSheet> DialogManager::TypewriterFont() const {
    const Typewriter* typewriter = dialogTypewriter.Get();
    if (typewriter == nullptr || typewriter->portraitTextObject == nullptr) {
        return nullptr;
    }
    return typewriter->portraitTextObject->spriteSheet;
}

int DialogManager::TypewriterSpaceWidth() const {
    const Typewriter* typewriter = dialogTypewriter.Get();
    if (typewriter == nullptr || typewriter->portraitTextObject == nullptr) {
        return 0;
    }
    return typewriter->portraitTextObject->textSpaceWidth;
}

bool DialogManager::WrapsForTypewriter() const {
    if (wrapFont) {
        return true;
    }
    const Typewriter* typewriter = dialogTypewriter.Get();
    return typewriter != nullptr && typewriter->AutowrapText;
}

void DialogManager::finishedTyping() {
    if (Typewriter* typewriter = dialogTypewriter.Get()) {
        typewriter->ClearText();
    }
}

void DialogManager::dialogMenuOptionChosen(const std::string& optionText) {
    LoadNode(ChoiceNode(optionText), false);
}

void DialogManager::finishedDialog(bool preserveKeys, bool /*popMenu*/) {
    if (!preserveKeys) {
        Memory::Set("currNode", std::string());
        Memory::Set("currDialog", std::string());
    }
    _showingDialog = false;
}

void DialogManager::showMenu(const std::string& /*menu*/,
                             std::function<void(const std::string&)> /*callback*/, bool /*ignoreTags*/) {}

void DialogManager::PrintText(const std::string& text, bool immediate, bool rollover) {
    if (Typewriter* typewriter = dialogTypewriter.Get()) {
        typewriter->ClearText();
        typewriter->SetText(text, 0, immediate, false, rollover, false, false);
    }
}

void DialogManager::ShowInfo(const std::string& infoString) {
    if (Typewriter* typewriter = dialogTypewriter.Get()) {
        typewriter->SetText(infoString);
    }
}

} // namespace game
