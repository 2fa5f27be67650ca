/*
 * Each Update reads the score variable, works out the target total, settles whether the board
 * glitches, and moves internalScore toward that target before ShowScore writes it. Start must run
 * first, since it finds the text component and stores the resting position that every frame places
 * the board from. An empty variable name or text that doesn't parse counts as a score of 0.
 */
#include "src/minigames/ScoreBoard.h"

#include "src/render/TazzleText.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {

void ScoreBoard::Register() {
    engine::RegisterComponent<ScoreBoard>("ScoreBoard")
        .Field("variable", &ScoreBoard::variable)
        .Field("label", &ScoreBoard::label)
        .Field("glitchable", &ScoreBoard::glitchable)
        .Field("glitchIfGlitching", &ScoreBoard::glitchIfGlitching);
}

void ScoreBoard::Start() {
    initPos = GetObject().LocalPosition();
    textfield = GetObject().GetComponent<TazzleText>();
    ShowScore();
}

void ScoreBoard::ShowScore() {
    if (TazzleText* text = textfield.Get()) {
        // The label may be a language-sheet key ("@RANGE_SCORE@"), so one board reads in every language.
        text->SetText(LanguageManager::Check(label) + std::to_string(internalScore));
    }
}

void ScoreBoard::Update() {
    const int score =
        variable.empty() ? 0 : InvariantNumber::ParseInt(Memory::Get(variable, 0).Text()).value_or(0);
    // Far past the board's six digits the product would overflow: it is held at the largest score.
    const long long wanted = 100LL * score;
    const int target = static_cast<int>(std::clamp<long long>(wanted, -2000000000LL, 2000000000LL));
    const ScoreBoard* other = glitchIfGlitching.Get();
    // The test uses the target, not the number shown, so a score of 1201 (target 120100) glitches
    // before the count gets there.
    glitching = (target > GLITCH_SCORE && glitchable) || (other != nullptr && other->glitching);
    TazzleText* text = textfield.Get();
    if (glitching) {
        engine::Random& random = engine::Random::Shared();
        const int kerning = static_cast<int>(random.Value() * 30) - 10;
        const int jitter = static_cast<int>(random.Value() * 30) - 15;
        if (text != nullptr) {
            text->textKerning = kerning;
            text->meshIsDirty = true;
        }
        // The offset is added to initPos, not to the current position, so the jitter can't make
        // the board drift.
        GetObject().SetLocalPosition(initPos + engine::Vector3{static_cast<float>(jitter), 0, 0});
    } else {
        if (text != nullptr && text->textKerning != 1) {
            text->textKerning = 1;
            text->meshIsDirty = true;
        }
        GetObject().SetLocalPosition(initPos);
    }
    if (internalScore < target) {
        // The step is a share of the whole target: 5000 at a delta of 0.02 adds 100 a frame. The
        // min stops it overshooting, and a lower target is shown at once.
        internalScore += static_cast<int>(static_cast<float>(target) * GetTime().Delta());
        internalScore = std::min(internalScore, target);
    } else if (internalScore > target) {
        internalScore = target;
    }
    ShowScore();
}

} // namespace game
