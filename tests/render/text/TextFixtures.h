// A small font built in code and a text object on a stepped scene, for the text tests.
#pragma once

#include "src/render/FontGlyphs.h"
#include "src/render/TazzleText.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/text/Utf8.h"
#include "tests/support/GameServices.h"

#include <memory>
#include <string>

namespace texttest {

// Every glyph is 4 x 6 pixels at offset 0, except "g" (offset -2) and "W" (8 wide); U+FFFD is the
// fallback glyph. Each glyph has its own atlas cell: glyph k at u = k / 256.
inline std::shared_ptr<game::TazzleSpriteSheet> MakeFont(bool withFallback = true) {
    auto font = std::make_shared<game::TazzleSpriteSheet>();
    auto material = std::make_shared<engine::Material>();
    material->SetMainTexture(engine::Texture::Create(256, 8, {1, 1, 1, 1}));
    font->atlas = material;
    font->path = "Fonts/Test";
    std::u32string glyphs = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>=/,\\!?";
    if (withFallback) {
        glyphs += U'\uFFFD';
    }
    int key = 1;
    for (char32_t c : glyphs) {
        game::TazzleRow row;
        row.key = key;
        row.name = "glyph" + std::to_string(key);
        row.fontCharacter = engine::EncodeUtf8(c);
        row.pixelSizeX = c == U'W' ? 8 : 4;
        row.pixelSizeY = 6;
        row.fontYOffset = c == U'g' ? -2 : 0;
        game::TazzleCell cell;
        cell.key = key;
        cell.uv = {static_cast<float>(key) / 256.0f, 0, 4.0f / 256.0f, 6.0f / 8.0f};
        row.cells.push_back(cell);
        font->rows.push_back(row);
        ++key;
    }
    return font;
}

// A text object with the spacing the layout examples use: space 5, kerning 2, leading 6.
class TextScene {
public:
    explicit TextScene(std::shared_ptr<game::TazzleSpriteSheet> font = MakeFont()) : font(std::move(font)) {
        game::ResetMissingGlyphLog();
        object = stepper.Scene().CreateObject("Text");
        text = object->AddComponent<game::TazzleText>();
        text->spriteSheet = this->font;
        text->textSpaceWidth = 5;
        text->textKerning = 2;
        text->textLeading = 6;
    }

    // The lower-left corner of each drawn quad (vertex 3 of each quad), skipping all-zero quads.
    std::vector<engine::Vector3> Corners() const {
        std::vector<engine::Vector3> corners;
        const auto& v = text->GetMesh()->Vertices();
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            if (v[q].x != v[q + 2].x) {
                corners.push_back(v[q + 3]);
            }
        }
        return corners;
    }

    testsupport::ServiceFrames stepper;
    std::shared_ptr<game::TazzleSpriteSheet> font;
    engine::Object* object = nullptr;
    game::TazzleText* text = nullptr;
};

} // namespace texttest
