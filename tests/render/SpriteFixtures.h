// Sheets built in code for the sprite tests, and a sprite on a stepped scene.
#pragma once

#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/GameServices.h"

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rendertest {

// A test name from a case label: letters and digits, words run together.
inline std::string CaseName(std::string_view label) {
    std::string name;
    bool upper = true;
    for (char c : label) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name.empty() ? "Case" : name;
}

using game::TazzleAnimation;
using game::TazzleAnimationMode;
using game::TazzleCell;
using game::TazzleRow;
using game::TazzleSprite;
using game::TazzleSpriteSheet;

// A row of `cells` cells of w x h laid side by side from the atlas' left edge at line `line`
// (atlas 256 x 256); cell keys start at firstKey.
inline TazzleRow MakeRow(int key, std::string name, int w, int h, int cells, int firstKey, int line = 0,
                         int delay = 100) {
    TazzleRow row;
    row.key = key;
    row.name = std::move(name);
    row.pixelSizeX = row.newPixelSizeX = w;
    row.pixelSizeY = row.newPixelSizeY = h;
    for (int i = 0; i < cells; ++i) {
        TazzleCell cell;
        cell.key = firstKey + i;
        cell.delay = delay;
        cell.uv = {static_cast<float>(i * w) / 256.0f, static_cast<float>(line) / 256.0f,
                   static_cast<float>(w) / 256.0f, static_cast<float>(h) / 256.0f};
        row.cells.push_back(cell);
    }
    return row;
}

inline TazzleAnimation MakeAnimation(std::string name, TazzleAnimationMode mode, std::string frames,
                                     float speed = 1) {
    TazzleAnimation animation;
    animation.name = std::move(name);
    animation.mode = mode;
    animation.frameString = std::move(frames);
    animation.speed = speed;
    return animation;
}

// An empty sheet on a white 256 x 256 atlas, for tests that add rows of their own.
inline std::shared_ptr<TazzleSpriteSheet> MakeBlankSheet() {
    auto sheet = std::make_shared<TazzleSpriteSheet>();
    auto material = std::make_shared<engine::Material>();
    material->SetMainTexture(engine::Texture::Create(256, 256, {1, 1, 1, 1}));
    sheet->atlas = material;
    return sheet;
}

// Appends a named animation to the row, with its frames worked out as a loaded sheet has them.
inline void AddAnimation(TazzleRow& row, std::string name, TazzleAnimationMode mode, std::string frames) {
    row.animations.push_back(MakeAnimation(std::move(name), mode, std::move(frames)));
    row.animations.back().Init();
}

// Row "Walker" (key 10): 8 cells of 16 x 16 (keys 100..107), 100 ms each; row "Box" (key 20): one
// 12 x 12 cell (key 200); row "Four" (key 30): 4 cells (keys 300..303).
inline std::shared_ptr<TazzleSpriteSheet> MakeSheet() {
    auto sheet = std::make_shared<TazzleSpriteSheet>();
    auto material = std::make_shared<engine::Material>();
    material->SetMainTexture(engine::Texture::Create(256, 256, {1, 1, 1, 1}));
    material->SetFloat("_platformOffsetX", 5);
    sheet->atlas = material;
    sheet->rows.push_back(MakeRow(10, "Walker", 16, 16, 8, 100));
    sheet->rows.push_back(MakeRow(20, "Box", 12, 12, 1, 200, 16));
    sheet->rows.push_back(MakeRow(30, "Four", 16, 16, 4, 300, 32));
    return sheet;
}

// A scene with one sprite object showing the sheet's first row; stepped at 1/60 s.
class SpriteScene {
public:
    explicit SpriteScene(std::shared_ptr<TazzleSpriteSheet> sheet = MakeSheet()) : sheet(std::move(sheet)) {
        TazzleSprite::ClearSharedMaterials();
        object = stepper.Scene().CreateObject("Sprite");
        sprite = object->AddComponent<TazzleSprite>();
        sprite->spriteSheet = this->sheet;
        sprite->SetSprite(this->sheet->rows.front().name);
    }
    ~SpriteScene() { TazzleSprite::ClearSharedMaterials(); }

    testsupport::ServiceFrames stepper;
    std::shared_ptr<TazzleSpriteSheet> sheet;
    engine::Object* object = nullptr;
    TazzleSprite* sprite = nullptr;
};

} // namespace rendertest
