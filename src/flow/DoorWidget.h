// The door shutters: two halves that slide shut over the screen and apart again (the pause, the
// tabbed main menu and the story's doors tag). The layout places both halves closed; the open
// positions are `offset` above and below. Callers set the wished state with Open or Close and, for
// an animated move, wait while Moving holds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class DoorWidget : public engine::Component {
public:
    // Template: the two halves, each a scene object with a sprite.
    engine::Object* upper = nullptr;
    engine::Object* lower = nullptr;
    std::string openSound = "OpeningFX3";
    std::string closeSound = "DoorsClose";
    std::string closeFinish = "DoorsClick";
    // Seconds a slide takes, and how far each half moves (world units).
    float animTime = 0.5f;
    float offset = 71;

    // State: set up (the closed and open positions known), the state the halves are in or moving to,
    // the wished state and whether a slide runs.
    bool setup = false;
    bool close = true;
    bool shouldClose = false;
    bool moving = false;
    engine::Vector3 closeUpper;
    engine::Vector3 closeLower;
    engine::Vector3 openUpper;
    engine::Vector3 openLower;

    // Wish the doors closed or open; with immediate the halves jump there at once and a running slide
    // stops. Otherwise the next frame starts the slide.
    void Close(bool immediate);
    void Open(bool immediate);
    // Plays the animation "appear" on both halves.
    void Appear();
    bool Moving() const { return moving; }
    void SetMoving(bool value) { moving = value; }

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    void Wish(bool closed, bool immediate);
    void Setup();
    void Snap();
    engine::Routine Slide();
};

} // namespace game
