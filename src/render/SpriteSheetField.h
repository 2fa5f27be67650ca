// Template fields that hold a sprite sheet (sprites, texts): written as the sheet's resource path.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

#include "engine/resources/Asset.h"
#include "engine/templates/FieldCodec.h"

#include <memory>

namespace engine {

// A sheet field in a template is the sheet's resource path; every copy shares the loaded sheet.
template <>
struct FieldCodec<std::shared_ptr<game::TazzleSpriteSheet>> {
    using Recipe = Asset<game::TazzleSpriteSheet>;
    static Result<Recipe> Parse(const nlohmann::json& j, FieldParseContext& c) {
        return FieldCodec<Asset<game::TazzleSpriteSheet>>::Parse(j, c);
    }
    static std::shared_ptr<game::TazzleSpriteSheet> Make(const Recipe& recipe, const InstanceRefs&) {
        return std::const_pointer_cast<game::TazzleSpriteSheet>(recipe.Get());
    }
    static std::shared_ptr<game::TazzleSpriteSheet>
    Remap(const std::shared_ptr<game::TazzleSpriteSheet>& value, const RemapTable&) {
        return value;
    }
};

} // namespace engine
