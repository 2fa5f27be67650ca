// Sprites on the stepped scene of a sound-service fixture, for the animation, mover, shake and flicker
// tests: the sheet of tests/render/SpriteFixtures.h with a few more animations on its "Walker" row.
#pragma once

#include "src/render/AnimationManager.h"
#include "tests/audio/AudioFixture.h"
#include "tests/render/SpriteFixtures.h"

#include <string>
#include <vector>

namespace motiontest {

using rendertest::MakeAnimation;
using rendertest::TazzleAnimationMode;

class MotionFixture : public audiotest::AudioFixture {
protected:
    MotionFixture() : sheet(rendertest::MakeSheet()) {
        game::TazzleSprite::ClearSharedMaterials();
        auto& animations = sheet->rows.front().animations;
        animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "0-3"));
        // 0.3 s and done.
        animations.push_back(MakeAnimation("once", TazzleAnimationMode::PlayOnce, "4-6"));
        animations.push_back(MakeAnimation("blink", TazzleAnimationMode::PlayOnce, "6-7"));
        manager = &game::AnimationManager::Instance();
    }
    ~MotionFixture() override { game::TazzleSprite::ClearSharedMaterials(); }

    // A sprite of the sheet's "Walker" row on a new object of that name, handed to the service.
    game::TazzleSprite* AddSprite(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object* object = stepper.Scene().CreateObject(name, parent);
        auto* sprite = object->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = sheet;
        sprite->SetSprite("Walker");
        spriteList.push_back(sprite);
        manager->SetSprites(spriteList);
        return sprite;
    }

    std::shared_ptr<game::TazzleSpriteSheet> sheet;
    std::vector<game::TazzleSprite*> spriteList;
    game::AnimationManager* manager = nullptr;
};

} // namespace motiontest
