/*
 * Builds the one-line messages the item pop-up shows by default. PhraseFor picks the words for the
 * current language and ItemChangeText wraps them round the item name, while ItemReplacedText joins
 * two names itself. The language is read on each call, so a change of language shows in the next
 * message.
 */
#include "src/menus/ItemChangeText.h"

#include "src/state/LanguageManager.h"

namespace game {
namespace {

// The views point at string literals, which live as long as the program, so a Phrase can be
// returned by value.
struct Phrase {
    std::string_view before;
    std::string_view after;
};

Phrase PhraseFor(ItemChange change, LocalizationCode language) {
    switch (language) {
    case LocalizationCode::JP:
        switch (change) {
        case ItemChange::Added:
            return {"", "を手に入れた"};
        case ItemChange::Removed:
            return {"", "を失った"};
        case ItemChange::Served:
            return {"", "をもらった"};
        }
        break;
    case LocalizationCode::ES:
        switch (change) {
        case ItemChange::Added:
            return {"", " pasa a tus objetos"};
        case ItemChange::Removed:
            return {"", " sale de tus objetos"};
        case ItemChange::Served:
            return {"Te sirven: ", ""};
        }
        break;
    case LocalizationCode::EN:
        break;
    }
    switch (change) {
    case ItemChange::Added:
        return {"", " added to items"};
    case ItemChange::Removed:
        return {"", " removed from items"};
    case ItemChange::Served:
        return {"", " served"};
    }
    return {};
}

} // namespace

std::string ItemChangeText(ItemChange change, std::string_view itemName) {
    const Phrase phrase = PhraseFor(change, LanguageManager::Localization());
    std::string text;
    // Sizes are in bytes: "Key" with " added to items" reserves 3 + 15 = 18, so the appends need
    // no further allocation.
    text.reserve(phrase.before.size() + itemName.size() + phrase.after.size());
    text.append(phrase.before).append(itemName).append(phrase.after);
    return text;
}

std::string ItemReplacedText(std::string_view oldName, std::string_view newName) {
    const bool spanish = LanguageManager::Localization() == LocalizationCode::ES;
    std::string text(oldName);
    // With blanks round the phrase, so the two names do not run together.
    text.append(spanish ? " se convierte en " : " has become ").append(newName);
    return text;
}

} // namespace game
