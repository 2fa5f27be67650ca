// The word LOADING... typed into a pixel text one letter at a time, over and over: empty, L, LO, ...
// LOADING..., then empty again, one step each 0.15 s of game time. The steps are paced by game time
// checked in the per-frame update, so a run at a fixed frame time shows the same states at the same
// moments on every machine.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>

namespace game {

class TazzleText;

class LoadingTyper : public engine::Component {
public:
    static constexpr double kStepSeconds = 0.15;

    // Template: the text it types into (may be none: the string still steps).
    TazzleText* pixelText = nullptr;
    std::array<std::string, 11> CharArray{"", "L", "O", "A", "D", "I", "N", "G", ".", ".", "."};
    int charIdx = 0;
    std::string displayString;
    // Seconds of game time at which the next step is due.
    double nextUpdateTime = 0;

    // One step when the game time `now` has reached the next one.
    void Step(double now);

    static void Register();

protected:
    void Update() override;
};

} // namespace game
