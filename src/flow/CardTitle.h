// The title line of an act's title card in the player's language: the card names a language-sheet key
// ("@CARD_CHAPTER_1@") and the line shows its translation when the card starts, as the cards are
// one template for every language.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class TazzleText;

class CardTitle : public engine::Component {
public:
    TazzleText* text = nullptr;
    // The language-sheet key of the title, with its "@" signs; a text that is no key is shown as it is.
    std::string key;

    static void Register();

protected:
    void Start() override;
};

} // namespace game
