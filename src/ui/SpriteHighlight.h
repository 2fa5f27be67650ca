// A one-pixel outline around a pixel sprite: four flat-coloured copies of the sprite placed one pixel
// to the left, right, below and above it, just behind it, so that only their rim shows. The copies
// are children of the outlined object (they move and die with it) and follow its animation frame and
// mirroring each frame. One shared material draws every outline; each copy takes its own instance of
// it with the sprite's texture and the outline's colour.
//
// The set menu keeps a pool of these to outline the selected object; a standalone highlight outlines
// its `parent` by itself when it starts.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Object;
} // namespace engine

namespace game {

class TazzleSprite;

class SpriteHighlight : public engine::Component {
public:
    // The outline material, taken from the scene's container object by the first highlight that
    // starts while it is unset.
    static inline std::shared_ptr<engine::Material> HIGHLIGHT_MATERIAL;

    // The outlined sprite.
    engine::Ref<TazzleSprite> parent;
    // The copies: four while an outline shows (left, right, down, up), else none.
    std::vector<engine::Ref<TazzleSprite>> highlightSprites;
    bool initialized = false;
    // One pixel to each side and 0.01 further from the camera.
    std::array<engine::Vector3, 4> offsets{{{-1, 0, 0.01f}, {1, 0, 0.01f}, {0, -1, 0.01f}, {0, 1, 0.01f}}};
    engine::Color color{1, 1, 1, 1};
    // Outline `parent` when starting.
    bool standalone = false;

    // Outlines sprite in _color, replacing any outline this component shows; zPosition moves the
    // copies that much further back.
    void Highlight(TazzleSprite* sprite, engine::Color _color, float zPosition);
    // Removes the outline; harmless before any Highlight and when copies are gone already.
    void Clear();
    // Recolours the copies of the current outline.
    void SetTintColor(engine::Color tintColor);

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    // The material copies draw with when neither a container nor a highlight set one.
    static std::shared_ptr<engine::Material> OutlineMaterial();
    // Templates name the parent by path; it becomes `parent` when the component starts.
    TazzleSprite* parentInTemplate = nullptr;
};

} // namespace game
