/*
 * Grows a string by one CharArray entry per step, on game time, and hands each state to the pixel
 * text when there is one.
 */
#include "src/flow/LoadingTyper.h"

#include "src/render/TazzleText.h"

#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void LoadingTyper::Update() {
    Step(GetTime().Now());
}

void LoadingTyper::Step(double now) {
    if (now < nextUpdateTime) {
        return;
    }
    if (charIdx >= static_cast<int>(CharArray.size())) {
        charIdx = 0;
        displayString.clear();
    }
    displayString =
        charIdx == 0 ? CharArray[0] : displayString + CharArray[static_cast<std::size_t>(charIdx)];
    ++charIdx;
    if (pixelText != nullptr) {
        pixelText->SetText(displayString);
    }
    // Counted from now, not from the missed due time: a long frame costs one step and no catching
    // up.
    nextUpdateTime = now + kStepSeconds;
}

void LoadingTyper::Register() {
    engine::RegisterComponent<LoadingTyper>("LoadingTyper").Field("pixelText", &LoadingTyper::pixelText);
}

} // namespace game
