// The interaction ring's prompts: the verb of the highlighted icon and the object's name, captioned
// in the dialogue box the way the set menu captions a pointed object.
#include "src/menus/InteractionMenu.h"
#include "src/menus/SetObjectFacts.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"

#include "engine/core/Object.h"

namespace game {

std::map<std::string, std::string> InteractionMenu::VerbPrompts(LocalizationCode language) {
    if (language == LocalizationCode::JP) {
        return {
            {"look", "を見る"}, {"use", "を調べる"}, {"talk", "に話しかける"}, {"item", "にアイテムを使う"}};
    }
    return {{"look", "Look at"}, {"use", "Use"}, {"talk", "Talk to"}, {"item", "Use an item on"}};
}

std::string InteractionMenu::PromptFor(const std::string& verb) const {
    const engine::Component* setObject = target.Get();
    if (setObject == nullptr) {
        return {};
    }
    SetObjectFacts& facts = Installed<SetObjectFacts>::Get();
    std::string prompt;
    if (std::optional<std::string> own = facts.OwnPrompt(*setObject, verb)) {
        prompt = std::move(*own);
    } else if (const auto ring = tagStrings.find(verb); ring != tagStrings.end()) {
        prompt = ring->second;
    }
    const std::string name = facts.ShownName(*setObject);
    // Japanese puts the particle and verb after the name, with nothing between.
    if (LanguageManager::Localization() == LocalizationCode::JP) {
        return name + prompt;
    }
    return prompt.empty() ? name : prompt + " " + name;
}

void InteractionMenu::HighlightVerb(int index) {
    if (index < 0 || index >= static_cast<int>(verbs.size())) {
        return;
    }
    highlighted = index;
    SetRollover(PromptFor(verbs[static_cast<std::size_t>(index)]));
}

void InteractionMenu::OnIconPointed(int index) {
    // The tap that opened the ring reaches the icons made during it: only an open ring takes the
    // pointer. While it rests on the same icon the prompt is not printed again.
    if (!InputEnabled() || (mouseOverItem && highlighted == index)) {
        return;
    }
    mouseOverItem = true;
    HighlightVerb(index);
}

void InteractionMenu::OnIconLeft(int index) {
    if (highlighted == index) {
        mouseOverItem = false;
    }
}

} // namespace game
