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
    const engine::Component* setObject = targetObject.Get();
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
    if (LanguageManager::IsJapanese()) {
        return name + prompt;
    }
    return prompt.empty() ? name : prompt + " " + name;
}

} // namespace game
