// What game code asks of anything that shows Tazzle pixel art: choose a row, animate, size, mirror, tint.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

#include <string>

namespace game {

class ITazzle {
public:
    virtual ~ITazzle() = default;

    virtual void SetSprite(const std::string& name) = 0;
    virtual void SetSprite(const std::string& name, int frameIndex) = 0;
    virtual void PlayAnimation() = 0;
    virtual void PlayAnimation(bool forceRestart) = 0;
    virtual void PlayNamedAnimation(const std::string& name) = 0;
    virtual void PlayNamedAnimation(const std::string& name, bool forceRestart) = 0;
    virtual void PlayNamedAnimation(const std::string& name, bool forceRestart, float delayFirstFrame) = 0;
    virtual bool isPlaying() const = 0;
    virtual void StopAnimation() = 0;
    // The height comes first: every caller passes the height first.
    virtual void SetSize(int height, int width) = 0;
    virtual engine::Rect GetRect() const = 0;
    virtual void SetHorizontalFlip(bool value) = 0;
    virtual void SetVerticalFlip(bool value) = 0;
    virtual void SetTintColor(engine::Color color) = 0;
};

} // namespace game
