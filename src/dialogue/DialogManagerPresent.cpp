// The dialogue manager's side that faces the player: the dialogue typewriter prints, the dialogue
// menu shows the choices.
#include "src/dialogue/DialogManager.h"

#include "src/render/TazzleSpriteSheet.h"
#include "src/state/Memory.h"

namespace game {

void DialogManager::Present(const PreparedNode& /*node*/, const std::string& /*prepend*/, bool /*rollover*/,
                            bool /*pushMenu*/) {}

void DialogManager::EndPresentation() {}

std::shared_ptr<const TazzleSpriteSheet> DialogManager::TypewriterFont() const {
    return nullptr;
}

int DialogManager::TypewriterSpaceWidth() const {
    return 0;
}

bool DialogManager::WrapsForTypewriter() const {
    return wrapFont != nullptr;
}

void DialogManager::finishedTyping() {}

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

void DialogManager::PrintText(const std::string& /*text*/, bool /*immediate*/, bool /*rollover*/) {}

void DialogManager::ShowInfo(const std::string& /*infoString*/) {}

} // namespace game
