// The on-screen pointer sprite. It follows pointer movement on whole world units, fades in over
// FADE_IN_TIME while the pointer moves and, once the pointer has rested STATIC_TIME seconds, fades
// out over FADE_OUT_TIME. While hidden it neither moves nor fades.
#pragma once

#include "src/input/InputHandler.h"

#include "engine/core/Messages.h"
#include "engine/core/Vector3.h"

#include <string>

namespace engine {
class Camera;
}

namespace game {

class TazzleSprite;

class MouseFollow : public InputHandler {
public:
    static constexpr float FADE_IN_TIME = 0.2f;
    static constexpr float FADE_OUT_TIME = 0.5f;
    static constexpr float STATIC_TIME = 1.0f;

    // Scene fields.
    TazzleSprite* cursorSprite = nullptr;
    // Hide the cursor when it is created.
    bool hideOnAwake = false;

    // The main camera, taken at creation.
    engine::Camera* cam = nullptr;
    bool hidden = false;
    // Seconds since the pointer last moved (counting from STATIC_TIME: a new cursor starts at rest).
    float timeStill = STATIC_TIME;

    // MOVE only.
    InputFlag InputFlags() const override { return InputFlag::MOVE; }
    void HandleInput(const InputEvent& inputEvent) override;

    // Moves the cursor to the whole part of the position (toward zero), keeping its own z; nothing
    // while input is blocked or the cursor is hidden.
    void UpdatePosition(engine::Vector3 position);
    // Hiding makes the sprite transparent at once; showing leaves its alpha, so a visible cursor
    // starts fading out and an invisible one waits for the next movement.
    void HideCursor(bool hide);
    // Switches the cursor to the named row of its sheet.
    void SetCursorSprite(const std::string& name);

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();

protected:
    void Awake() override;
    // The fade, once per frame.
    void Update() override;
};

} // namespace game
