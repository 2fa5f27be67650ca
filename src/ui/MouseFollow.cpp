/*
 * Keeps a pointer sprite on the mouse position and fades it by how long the mouse has rested.
 * HandleInput passes movement to UpdatePosition, which resets timeStill; Update adds the frame
 * time to it and moves the sprite's alpha up or down accordingly. HideCursor stops both through
 * the hidden flag.
 */
#include "src/ui/MouseFollow.h"

#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

const engine::MessageTable& MouseFollow::Messages() {
    static const auto table =
        engine::MessageTable::For<MouseFollow>().Public("SetCursorSprite", &MouseFollow::SetCursorSprite);
    return table;
}

void MouseFollow::Register() {
    engine::RegisterComponent<MouseFollow>("MouseFollow")
        .Field("cursorSprite", &MouseFollow::cursorSprite)
        .Field("hideOnAwake", &MouseFollow::hideOnAwake);
}

void MouseFollow::Awake() {
    InputHandler::Awake();
    cam = engine::Camera::Main();
    if (hideOnAwake) {
        HideCursor(true);
    }
}

void MouseFollow::HandleInput(const InputEvent& inputEvent) {
    if (inputEvent.HasFlag(InputFlag::MOVE)) {
        UpdatePosition({inputEvent.MousePosition.x, inputEvent.MousePosition.y, 0});
    }
}

void MouseFollow::UpdatePosition(engine::Vector3 position) {
    // Returns before timeStill is reset, so movement during blocked input does not count and a
    // visible pointer still fades out.
    if (InputManager::Blocked() || hidden) {
        return;
    }
    timeStill = 0;
    // Whole world units, so the pointer's pixels line up with the art's.
    const float z = GetObject().Position().z;
    GetObject().SetPosition({std::trunc(position.x), std::trunc(position.y), z});
}

void MouseFollow::Update() {
    if (hidden) {
        return;
    }
    const float delta = GetTime().Delta();
    timeStill += delta;
    if (cursorSprite == nullptr) {
        return;
    }
    engine::Color color = cursorSprite->tintColor;
    float alpha = color.a;
    // With frames of 0.05 s, alpha rises by 0.05 / 0.2 = 0.25 and falls by 0.05 / 0.5 = 0.1 per
    // frame: four frames in, ten out.
    if (timeStill < STATIC_TIME) {
        if (alpha < 1) {
            alpha += delta / FADE_IN_TIME;
        }
    } else if (alpha > 0) {
        alpha -= delta / FADE_OUT_TIME;
    }
    // A step can overshoot, as 0.9 + 0.25 = 1.15, and is cut back to 1; the sprite is then written
    // only if alpha really changed.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha != color.a) {
        color.a = alpha;
        cursorSprite->SetTintColor(color);
    }
}

void MouseFollow::HideCursor(bool hide) {
    if (hide && cursorSprite != nullptr) {
        engine::Color color = cursorSprite->tintColor;
        color.a = 0;
        cursorSprite->SetTintColor(color);
    }
    hidden = hide;
    timeStill = STATIC_TIME;
}

void MouseFollow::SetCursorSprite(const std::string& name) {
    if (cursorSprite != nullptr) {
        cursorSprite->SetSprite(name);
        engine::Log("--- pointer looks like " + name);
    }
}

} // namespace game
