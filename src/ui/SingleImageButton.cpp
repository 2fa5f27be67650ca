/*
 * Plays a named sprite animation for each state change of a SingleButton and can let the highlight
 * pass into a loop. Highlight starts the LoopHighlight routine, which waits until the sprite stops
 * and then asks `highlighted` whether the loop is still wanted.
 */
#include "src/ui/SingleImageButton.h"

#include "src/render/TazzleSprite.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void SingleImageButton::Register() {
    engine::RegisterComponent<SingleImageButton>("SingleImageButton")
        .Extends("SingleButton")
        .Field("sprite", &SingleImageButton::sprite)
        .Field("highlightAnim", &SingleImageButton::highlightAnim)
        .Field("loopHighlight", &SingleImageButton::loopHighlight)
        .Field("select", &SingleImageButton::select)
        .Field("unhighlightAnim", &SingleImageButton::unhighlightAnim);
}

void SingleImageButton::Highlight() {
    highlighted = true;
    if (sprite == nullptr) {
        return;
    }
    sprite->PlayNamedAnimation(highlightAnim);
    if (!loopHighlight.empty()) {
        // The pointer and the stack may both highlight in one frame: one loop waits at a time.
        StopRoutine(loopRoutine);
        loopRoutine = StartRoutine(LoopHighlight());
    }
}

void SingleImageButton::Unhighlight() {
    // Clearing the flag is what calls off a pending loop: the routine is not stopped, but waits
    // through the unhighlight animation too and then finds the flag false.
    highlighted = false;
    if (sprite != nullptr) {
        sprite->PlayNamedAnimation(unhighlightAnim);
    }
}

void SingleImageButton::Trigger() {
    if (sprite != nullptr) {
        sprite->PlayNamedAnimation(select);
    }
    // Comes last, so the select animation has started before the panel or the tag line runs.
    SingleButton::Trigger();
}

engine::Routine SingleImageButton::LoopHighlight() {
    while (sprite != nullptr && sprite->isPlaying()) {
        co_await engine::NextFrame();
    }
    if (highlighted && sprite != nullptr) {
        sprite->PlayNamedAnimation(loopHighlight);
        sprite->animationMode = TazzleSprite::AnimationMode::Loop;
        engine::Log("--- button " + GetObject().Name() + " glows");
    }
}

} // namespace game
