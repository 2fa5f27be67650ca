/*
 * Turns a JSON sheet description into a TazzleSpriteSheet in two stages. ParseSpriteSheet checks
 * the text and fills a recipe whose cell rectangles are still in pixels; FinishSpriteSheet needs
 * the atlas texture, whose size turns those rectangles into texture coordinates. The registered
 * loader runs the first as its decode step and the second as its finish step, loading the atlas in
 * between. The readers share one Place, which tracks the position in the JSON for error texts, and
 * the first failure ends the whole parse.
 */
#include "src/render/SpriteSheetFile.h"

#include "engine/resources/AssetLoaders.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace game {
namespace {

using nlohmann::json;

// Where in the file we are, for error texts: "file: /rows/2/cells/0/delay: what".
class Place {
public:
    explicit Place(std::string file) : file(std::move(file)) {}
    void Push(std::string key) { path.push_back(std::move(key)); }
    void Push(std::size_t index) { path.push_back(std::to_string(index)); }
    void Pop() { path.pop_back(); }
    // The text is built from the stack as it stands, so a reader must fail while the offending key
    // is still pushed. Many failing paths return without popping, which leaves the stack out of
    // step; that does no harm as long as the failure is passed straight up and the Place is not
    // used again.
    engine::Failure Fail(const std::string& what) const {
        std::string pointer;
        for (const std::string& part : path) {
            pointer += "/" + part;
        }
        return engine::Fail(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }
    const std::string& File() const { return file; }

private:
    std::string file;
    std::vector<std::string> path;
};

// Runs `read` on obj[key] with the key on the place stack; a missing required key fails.
template <class F>
engine::Status Member(const json& obj, const char* key, bool required, Place& place, F&& read) {
    auto it = obj.find(key);
    // Pushed before the lookup result is tested, so that a missing field is named in the error
    // path as well.
    place.Push(key);
    // An absent optional key succeeds without calling `read`, so the target keeps the value it
    // had, normally the default of its struct. Keys that no reader asks for are ignored.
    if (it == obj.end()) {
        engine::Status status = required ? engine::Status(place.Fail("missing")) : engine::Success();
        place.Pop();
        return status;
    }
    engine::Status status = read(*it);
    place.Pop();
    return status;
}

engine::Status ReadInt(const json& value, Place& place, int& out) {
    // A number written as 2.0 is held as floating point by the JSON library and is refused here,
    // even though its value is whole.
    if (!value.is_number_integer()) {
        return place.Fail("expected a whole number");
    }
    const auto wide = value.get<long long>();
    // The range is symmetric, so -2147483648 is refused although a 32-bit int could hold it.
    if (wide < -2147483647LL || wide > 2147483647LL) {
        return place.Fail("number out of range");
    }
    out = static_cast<int>(wide);
    return engine::Success();
}

engine::Status ReadText(const json& value, Place& place, std::string& out) {
    if (!value.is_string()) {
        return place.Fail("expected a text");
    }
    out = value.get<std::string>();
    return engine::Success();
}

// `out` must have room for `count` values. They are written as they are read, so after a failure
// the earlier ones are already changed.
engine::Status ReadInts(const json& value, Place& place, int* out, std::size_t count, int minimum) {
    if (!value.is_array() || value.size() != count) {
        return place.Fail("expected a list of " + std::to_string(count) + " whole numbers");
    }
    for (std::size_t i = 0; i < count; ++i) {
        place.Push(i);
        // Returns with the index still pushed, but the message was made before that: a bad third
        // number of a rectangle reads /rect/2.
        if (auto s = ReadInt(value[i], place, out[i]); !s) {
            return s;
        }
        if (out[i] < minimum) {
            return place.Fail("expected at least " + std::to_string(minimum));
        }
        place.Pop();
    }
    return engine::Success();
}

engine::Status ReadMode(const json& value, Place& place, TazzleAnimationMode& out) {
    // The position in this list is cast straight to the enum, so the order must match the values
    // of TazzleAnimationMode. A file may give the name or the number: "Loop" and 2 mean the same
    // mode.
    static constexpr std::array<const char*, 5> names = {"PlayOnce", "PlayOnceReverse", "Loop", "LoopReverse",
                                                         "PingPong"};
    if (value.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (value.get<std::string>() == names[i]) {
                out = static_cast<TazzleAnimationMode>(i);
                return engine::Success();
            }
        }
    } else if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 4) {
        out = static_cast<TazzleAnimationMode>(value.get<int>());
        return engine::Success();
    }
    return place.Fail("expected PlayOnce, PlayOnceReverse, Loop, LoopReverse or PingPong");
}

engine::Status ReadAnimation(const json& value, Place& place, TazzleAnimation& animation) {
    if (!value.is_object()) {
        return place.Fail("expected an object");
    }
    if (auto s = Member(value, "name", true, place,
                        [&](const json& v) { return ReadText(v, place, animation.name); });
        !s) {
        return s;
    }
    if (auto s = Member(value, "mode", true, place,
                        [&](const json& v) { return ReadMode(v, place, animation.mode); });
        !s) {
        return s;
    }
    // One index is enough to count as a range. `frames` is then optional, but without it both
    // indexes become required, so a lone startIndex fails with endIndex missing. When frames and
    // indexes are both given they are all read, and Init goes by the frame text if it is not
    // empty.
    const bool hasRange = value.contains("startIndex") || value.contains("endIndex");
    if (auto s = Member(value, "frames", !hasRange, place,
                        [&](const json& v) { return ReadText(v, place, animation.frameString); });
        !s) {
        return s;
    }
    for (auto [key, field] :
         {std::pair{"startIndex", &animation.startIndex}, std::pair{"endIndex", &animation.endIndex}}) {
        // A copy for the lambda: clang 14, which builds the fuzz targets, cannot capture a structured
        // binding.
        int* out = field;
        if (auto s = Member(value, key, hasRange && !value.contains("frames"), place,
                            [&](const json& v) { return ReadInt(v, place, *out); });
            !s) {
            return s;
        }
    }
    // Without this key the speed stays at the default of 1.
    return Member(value, "speed", false, place, [&](const json& v) -> engine::Status {
        if (!v.is_number()) {
            return place.Fail("expected a number");
        }
        animation.speed = v.get<float>();
        return engine::Success();
    });
}

// Fills one row and appends its cell rectangles to the recipe. `cellKeys` is passed in by the
// caller and spans all rows, so a cell key must be unique in the whole sheet, not just in its row.
engine::Status ReadRow(const json& value, Place& place, TazzleRow& row, SpriteSheetRecipe& recipe,
                       std::set<int>& cellKeys) {
    if (!value.is_object()) {
        return place.Fail("expected an object");
    }
    if (auto s = Member(value, "key", true, place, [&](const json& v) { return ReadInt(v, place, row.key); });
        !s) {
        return s;
    }
    if (auto s =
            Member(value, "name", true, place, [&](const json& v) { return ReadText(v, place, row.name); });
        !s) {
        return s;
    }
    int size[2] = {0, 0};
    if (auto s =
            Member(value, "size", true, place, [&](const json& v) { return ReadInts(v, place, size, 2, 1); });
        !s) {
        return s;
    }
    // Both pairs of sizes start out equal; the file has a single size for the row, at least 1 in
    // each direction.
    row.pixelSizeX = row.newPixelSizeX = size[0];
    row.pixelSizeY = row.newPixelSizeY = size[1];
    if (auto s = Member(value, "fontCharacter", false, place,
                        [&](const json& v) { return ReadText(v, place, row.fontCharacter); });
        !s) {
        return s;
    }
    if (auto s = Member(value, "fontYOffset", false, place,
                        [&](const json& v) { return ReadInt(v, place, row.fontYOffset); });
        !s) {
        return s;
    }
    auto cells = Member(value, "cells", true, place, [&](const json& list) -> engine::Status {
        if (!list.is_array() || list.empty()) {
            return place.Fail("expected a list of at least one cell");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            place.Push(i);
            const json& item = list[i];
            if (!item.is_object()) {
                return place.Fail("expected an object");
            }
            TazzleCell cell;
            std::array<int, 4> rect{};
            if (auto s = Member(item, "key", true, place,
                                [&](const json& v) { return ReadInt(v, place, cell.key); });
                !s) {
                return s;
            }
            // Member has already popped "key" by now, so it is pushed again to make the error
            // point at the key and not at the cell.
            if (!cellKeys.insert(cell.key).second) {
                place.Push("key");
                return place.Fail("cell key " + std::to_string(cell.key) + " is used twice in the sheet");
            }
            if (auto s = Member(item, "rect", true, place,
                                [&](const json& v) { return ReadInts(v, place, rect.data(), 4, 0); });
                !s) {
                return s;
            }
            if (auto s = Member(item, "delay", true, place,
                                [&](const json& v) { return ReadInt(v, place, cell.delay); });
                !s) {
                return s;
            }
            // The cell and its rectangle are appended together, and only once the whole cell has
            // been read. FinishSpriteSheet pairs the two lists purely by order, so adding to one
            // without the other would give later cells the wrong rectangles.
            row.cells.push_back(cell);
            recipe.cellPixels.push_back(rect);
            place.Pop();
        }
        return engine::Success();
    });
    if (!cells) {
        return cells;
    }
    return Member(value, "animations", false, place, [&](const json& list) -> engine::Status {
        if (!list.is_array()) {
            return place.Fail("expected a list");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            place.Push(i);
            TazzleAnimation animation;
            // The animation is a fresh object on each turn, so nothing carries over from the one
            // before when optional keys are left out.
            if (auto s = ReadAnimation(list[i], place, animation); !s) {
                return s;
            }
            // Sheets carry their worked-out frame lists, so a row answers them before any play.
            animation.Init();
            row.animations.push_back(std::move(animation));
            place.Pop();
        }
        return engine::Success();
    });
}

} // namespace

engine::Result<SpriteSheetRecipe> ParseSpriteSheet(std::string_view text, std::string file) {
    Place place(file);
    // The last argument turns exceptions off: bad text gives a discarded value, tested next,
    // instead of throwing.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return place.Fail("not valid JSON");
    }
    if (!root.is_object()) {
        return place.Fail("expected an object");
    }
    SpriteSheetRecipe recipe;
    recipe.file = file;
    // The sheet is created here and filled in place through the reference below. The recipe holds
    // it by shared pointer, so copies of the recipe refer to the same sheet.
    recipe.sheet = std::make_shared<TazzleSpriteSheet>();
    TazzleSpriteSheet& sheet = *recipe.sheet;
    if (auto s = Member(root, "atlas", true, place,
                        [&](const json& v) { return ReadText(v, place, recipe.atlasPath); });
        !s) {
        return std::move(s).TakeFailure();
    }
    if (auto s = Member(root, "shader", false, place,
                        [&](const json& v) { return ReadText(v, place, recipe.shader); });
        !s) {
        return std::move(s).TakeFailure();
    }
    if (auto s = Member(root, "thumbnailSize", false, place,
                        [&](const json& v) { return ReadInt(v, place, sheet.thumbnailSize); });
        !s) {
        return std::move(s).TakeFailure();
    }
    if (auto s = Member(root, "floats", false, place,
                        [&](const json& v) -> engine::Status {
                            if (!v.is_object()) {
                                return place.Fail("expected an object of named numbers");
                            }
                            // The name is pushed only on failure, so the good entries need no
                            // matching pop.
                            for (const auto& [name, number] : v.items()) {
                                if (!number.is_number()) {
                                    place.Push(name);
                                    return place.Fail("expected a number");
                                }
                                recipe.floats.emplace_back(name, number.get<float>());
                            }
                            return engine::Success();
                        });
        !s) {
        return std::move(s).TakeFailure();
    }
    // Both sets live for the whole parse. Row keys and cell keys are checked apart, so a row and a
    // cell may have the same number.
    std::set<int> rowKeys, cellKeys;
    auto rows = Member(root, "rows", true, place, [&](const json& list) -> engine::Status {
        if (!list.is_array() || list.empty()) {
            return place.Fail("expected a list of at least one row");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            place.Push(i);
            TazzleRow row;
            if (auto s = ReadRow(list[i], place, row, recipe, cellKeys); !s) {
                return s;
            }
            // Checked after the row has been read, so a fault inside the row is reported first.
            // For row keys 3, 5, 3 the error names /rows/2/key.
            if (!rowKeys.insert(row.key).second) {
                place.Push("key");
                return place.Fail("row key " + std::to_string(row.key) + " is used twice");
            }
            sheet.rows.push_back(std::move(row));
            place.Pop();
        }
        return engine::Success();
    });
    if (!rows) {
        return std::move(rows).TakeFailure();
    }
    return recipe;
}

// Writes into the recipe's own sheet and returns that same object. In a 256x128 atlas the
// rectangle 32, 16, 64, 32 becomes u 32/256 = 0.125, v (128 - 16 - 32)/128 = 0.625, width 0.25 and
// height 0.25. If a later cell fails, earlier ones already have their coordinates, so the sheet is
// complete only when the result is a success.
engine::Result<std::shared_ptr<TazzleSpriteSheet>>
FinishSpriteSheet(SpriteSheetRecipe recipe, std::shared_ptr<engine::Texture> texture) {
    if (!texture) {
        return engine::Fail(recipe.file + ": /atlas: cannot load the atlas texture \"" + recipe.atlasPath +
                            "\"");
    }
    const int width = texture->Width();
    const int height = texture->Height();
    std::size_t next = 0;
    for (std::size_t r = 0; r < recipe.sheet->rows.size(); ++r) {
        TazzleRow& row = recipe.sheet->rows[r];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            // `next` runs on across rows because cellPixels is one flat list: after a first row of
            // 3 cells, the first cell of the second row takes entry 3.
            const auto [x, y, w, h] = recipe.cellPixels[next++];
            if (x + w > width || y + h > height) {
                return engine::Fail(recipe.file + ": /rows/" + std::to_string(r) + "/cells/" +
                                    std::to_string(c) + "/rect: lies outside the " + std::to_string(width) +
                                    "x" + std::to_string(height) + " atlas");
            }
            // The file counts lines from the top of the picture; texture coordinates from the bottom.
            row.cells[c].uv = {static_cast<float>(x) / static_cast<float>(width),
                               static_cast<float>(height - y - h) / static_cast<float>(height),
                               static_cast<float>(w) / static_cast<float>(width),
                               static_cast<float>(h) / static_cast<float>(height)};
        }
    }
    // Reached only when no rectangle was refused, so a sheet that fails above gets no atlas.
    auto material = std::make_shared<engine::Material>(recipe.shader);
    material->SetName(recipe.file);
    material->SetMainTexture(std::move(texture));
    for (const auto& [name, value] : recipe.floats) {
        material->SetFloat(name, value);
    }
    recipe.sheet->atlas = std::move(material);
    return recipe.sheet;
}

void RegisterSpriteSheetLoader() {
    engine::AssetLoaders::Register<TazzleSpriteSheet>({
        .kind = "sprite sheet",
        .extensions = {".json"},
        .decode = [](const engine::AssetSource& source) -> engine::Result<std::shared_ptr<void>> {
            // The extension is added for error texts only; the sheet's own path, set below, stays
            // without it.
            auto recipe = ParseSpriteSheet(source.bytes, source.path + source.file.extension().string());
            if (!recipe) {
                return std::move(recipe).TakeFailure();
            }
            recipe.Value().sheet->path = source.path;
            // The result travels as a void pointer, so the type stored here and the cast at the
            // start of the finish step must be changed together.
            return std::shared_ptr<void>(std::make_shared<SpriteSheetRecipe>(std::move(recipe).Value()));
        },
        .finish = [](std::shared_ptr<void> decoded,
                     const engine::AssetSource&) -> engine::Result<std::shared_ptr<void>> {
            auto recipe = std::static_pointer_cast<SpriteSheetRecipe>(decoded);
            engine::Resources* resources = engine::Resources::CurrentOrNull();
            std::shared_ptr<const engine::Texture> texture;
            // Without a current Resources the texture stays null, and FinishSpriteSheet turns that
            // into the failure. A load that fails is reported here instead, with the loader's own
            // reason.
            if (resources) {
                auto loaded = resources->TryLoad<engine::Texture>(recipe->atlasPath);
                if (!loaded) {
                    return engine::Fail(recipe->file + ": /atlas: " + loaded.Error());
                }
                texture = loaded.Value();
            }
            // Moves the contents out of the decoded recipe, so one decoded value can be finished
            // only once. The cast is needed because the texture was loaded as const while
            // FinishSpriteSheet takes a non-const pointer.
            auto sheet =
                FinishSpriteSheet(std::move(*recipe), std::const_pointer_cast<engine::Texture>(texture));
            if (!sheet) {
                return std::move(sheet).TakeFailure();
            }
            return std::shared_ptr<void>(std::move(sheet).Value());
        },
    });
}

} // namespace game
