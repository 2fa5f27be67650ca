// The dialogue manager's side that faces the player: the dialogue typewriter prints, the dialogue
// menu shows the choices.
#include "src/dialogue/DialogManager.h"

#include "src/dialogue/DialogBoxView.h"

#include "src/dialogue/Typewriter.h"
#include "src/ui/SetMenu.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"

#include "engine/platform/Log.h"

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
    calls.loadNode = [](const std::string& node, bool dirty) {
        DialogManager::Instance().LoadNode(node, dirty);
    };
    calls.preloadFile = [](const std::string& file) {
        DialogManager::Instance().PreLoadTextAsset(file);
    };
}

void DialogManager::SetDialogTypewriter(Typewriter* typewriter) {
    dialogTypewriter = engine::Ref<Typewriter>(typewriter);
    // Object names and verb prompts are captioned in this box from now on.
    SetMenu::dialogTypewriter = typewriter != nullptr ? boxView.get() : nullptr;
}

TextMenu* DialogManager::DialogMenu() const {
    return _dialogMenu.Get();
}

void DialogManager::SetDialogMenu(TextMenu* menu) {
    _dialogMenu = engine::Ref<TextMenu>(menu);
    if (menu != nullptr) {
        menu->DisableOnPause = true;
        // A menu given no lines draws nothing new; the chosen choices must leave the box before the
        // next node prints into it.
        menu->OnCleared = [menu] {
            if (TazzleText* text = menu->textObject.Get()) {
                text->SetText("");
            }
        };
    }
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
    TextMenu* menu = _dialogMenu.Get();
    if (pushMenu && menu != nullptr && MenuManager::ActiveMenu() != menu) {
        MenuManager::PushMenuNextFrame(menu);
    }
    typewriter->holding = false;
    typewriter->TimePerCharacter = Typewriter::DEFAULT_TIME_PER_CHARACTER;
    typewriter->SetText(prepend + node.text, 0, false, false, rollover, false, false);
}

void DialogManager::EndPresentation() {
    if (TextMenu* menu = _dialogMenu.Get()) {
        menu->SetMenuText("", nullptr, false, true);
        // Out of the stack wherever it lies: a screen a choice opened may still stand above it, and
        // its pop must hand the input to the menu below the dialogue, not to the finished dialogue.
        MenuManager::RemoveMenu(menu);
    }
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
    Typewriter* typewriter = dialogTypewriter.Get();
    if (typewriter != nullptr) {
        typewriter->ClearText();
    }
    TextMenu* menu = _dialogMenu.Get();
    if (!_hasMenu || menu == nullptr) {
        return;
    }
    std::string lines;
    for (const std::string& option : _menuOptions) {
        lines += (lines.empty() ? "" : "\n") + option;
    }
    menu->UpdateCreationTime();
    if (typewriter != nullptr) {
        typewriter->takeInput = false;
    }
    menu->SetMenuText(
        lines,
        [](const std::string& line) {
            DialogManager& manager = DialogManager::Instance();
            manager.dialogMenuOptionChosen(line);
            if (Typewriter* printer = manager.dialogTypewriter.Get()) {
                printer->takeInput = true;
            }
            if (TextMenu* choices = manager._dialogMenu.Get()) {
                choices->SetMenuText("", nullptr, false, false);
            }
        },
        false, false);
}

void DialogManager::dialogMenuOptionChosen(const std::string& optionText) {
    LoadNode(ChoiceNode(optionText), false);
}

void DialogManager::finishedDialog(bool preserveKeys, bool popMenu) {
    if (TextMenu* menu = _dialogMenu.Get(); popMenu && menu != nullptr) {
        // A screen a choice opened (the save screen) may stand above the dialogue menu: the finished
        // dialogue leaves the stack wherever it lies, so that screen's pop hands the input back to
        // the menu below the dialogue (the set's), never to the empty dialogue menu.
        MenuManager::RemoveMenu(menu);
    }
    if (!preserveKeys) {
        Memory::Set("currNode", std::string());
        Memory::Set("currDialog", std::string());
    }
    _showingDialog = false;
}

void DialogManager::showMenu(const std::string& menu, std::function<void(const std::string&)> callback,
                             bool ignoreTags) {
    TextMenu* choices = _dialogMenu.Get();
    if (choices == nullptr) {
        // Without a GUI there is no box to choose in; nothing would ever answer the caller.
        engine::LogWarning("--- showMenu: no dialogue menu is loaded; the lines are not shown");
        return;
    }
    MenuManager::PushMenu(choices);
    if (Typewriter* typewriter = dialogTypewriter.Get()) {
        typewriter->takeInput = false;
        typewriter->ClearText();
    }
    choices->UpdateCreationTime();
    choices->SetMenuText(
        menu,
        [callback = std::move(callback)](const std::string& line) {
            // The menu runs a copy of this handler, so emptying the menu below cannot end it early.
            if (callback) {
                callback(line);
            }
            DialogManager& manager = DialogManager::Instance();
            if (Typewriter* printer = manager.dialogTypewriter.Get()) {
                printer->takeInput = true;
            }
            if (TextMenu* shown = manager._dialogMenu.Get()) {
                shown->SetMenuText("", nullptr, false, false);
                MenuManager::PopMenuIf(shown);
            }
        },
        ignoreTags, false);
}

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
