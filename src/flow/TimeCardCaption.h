// The caption of a time card: the date and weather of the card being played, in the player's
// language, read from the table "Dialogs/<language>/data/timecards" (one line per card: the card's
// animation name, a tab, the caption). It follows the card sprite's last animation, so the card
// routine needs to know nothing of it.
#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class TazzleSprite;
class TazzleText;

class TimeCardCaption : public engine::Component {
public:
    TazzleText* text = nullptr;
    TazzleSprite* card = nullptr;

    // The caption of the card in the current language; none when the table lacks it.
    static std::optional<std::string> CaptionFor(std::string_view timeCard);

    static void Register();

protected:
    void Update() override;

private:
    std::string shownFor;
};

} // namespace game
