// The card components of the acts: `TitleCard` on the root of a title-card template (its jingle and
// when the card has finished its own show), `EXTitleCard` for the "Endless" act (a banner that opens,
// the date shown, the banner closing), and `ActWidget`, a pixel text that shows the current act's name.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class TazzleSprite;
class TazzleText;

class TitleCard : public engine::Component {
public:
    // The card's own jingle (a sound name, empty for the director's "Transition Jingle") and the delay
    // before it starts.
    std::string clip;
    float clipDelay = 0;

    // The card has finished its own show; the title-card routine waits for it after the jingle.
    bool Finished() const { return finished; }

    static void Register();

protected:
    void Start() override { OnCardStart(); }
    // What the card does when it starts. A plain card is finished at once: its jingle alone times it.
    virtual void OnCardStart() { finished = true; }

    bool finished = false;
};

class EXTitleCard : public TitleCard {
public:
    TazzleSprite* banner = nullptr;
    std::string openAnim;
    std::string closeAnim;
    // Inactive in the template; shown once the banner has opened.
    engine::Object* exDate = nullptr;

    // Waits 4 s, opens the banner and waits for it, shows the date, starts closing the banner and
    // marks the card finished.
    engine::Routine PlayEX();

    static void Register();

protected:
    void OnCardStart() override { StartRoutine(PlayEX()); }
};

class ActWidget : public engine::Component {
public:
    TazzleText* text = nullptr;

    static void Register();

protected:
    // The name of the act held in "$chapter" ("MAX" for a number that names no act).
    void Start() override;
};

} // namespace game
