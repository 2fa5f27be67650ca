// A SingleButton drawn by a sprite that animates its states: `highlightAnim` when it takes the focus
// (then `loopHighlight` looping, when set, once that has played through), `unhighlightAnim` when it
// loses it, `select` when it is triggered.
#pragma once

#include "src/ui/SingleButton.h"

#include "engine/routine/Routine.h"

#include <string>

namespace game {

class TazzleSprite;

class SingleImageButton : public SingleButton {
public:
    // Scene fields.
    TazzleSprite* sprite = nullptr;
    std::string highlightAnim;
    std::string loopHighlight;
    std::string select;
    std::string unhighlightAnim;

    // The button shows its highlight now.
    bool highlighted = false;

    void Highlight() override;
    void Unhighlight() override;
    void Trigger() override;

    static void Register();

private:
    // Waits for the highlight animation to end, then loops loopHighlight while still highlighted.
    engine::Routine LoopHighlight();

    engine::RoutineHandle loopRoutine;
};

} // namespace game
