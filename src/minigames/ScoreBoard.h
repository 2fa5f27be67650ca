// A score display that scenes place beside the shooting grid: it shows a label and 100 times the
// score variable, counting up to a new score in about a second. A board may glitch (jumbled spacing,
// a jittering position) when the score runs past what it was built to show, or whenever another
// board glitches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>

namespace game {

class TazzleText;

class ScoreBoard : public engine::Component {
public:
    // Past this many points a glitchable board glitches.
    static constexpr int GLITCH_SCORE = 120000;

    engine::Ref<TazzleText> textfield;
    // The variable holding the score.
    std::string variable;
    // Text before the number; language-sheet keys in it are translated.
    std::string label = "SCORE: ";
    // The value shown, counting toward 100 x the score.
    int internalScore = 0;
    bool glitchable = false;
    // Another board whose glitching makes this one glitch.
    engine::Ref<ScoreBoard> glitchIfGlitching;
    bool glitching = false;
    engine::Vector3 initPos;

    // Writes the label and internalScore.
    void ShowScore();

    static void Register();

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
