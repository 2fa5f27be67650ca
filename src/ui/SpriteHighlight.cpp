#include "src/ui/SpriteHighlight.h"

#include "src/input/InputHandler.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/ContainerObject.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/templates/ComponentRegistry.h"

#include <map>
#include <string>

namespace game {

namespace {

constexpr std::string_view kHighlightMark = "__Highlight";

// Gives the object a mesh of its own, a copy of the outlined sprite's, so that rebuilding one copy
// never touches the sprite or another copy.
void GiveOwnMesh(engine::Object& object, const engine::Object& source) {
    const auto* sourceFilter = source.GetComponent<engine::MeshFilter>();
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        return;
    }
    filter->SetMesh(sourceFilter && sourceFilter->GetMesh()
                        ? std::make_shared<engine::Mesh>(*sourceFilter->GetMesh())
                        : std::make_shared<engine::Mesh>());
}

// Children are not outlined: they are renamed, given their own mesh (so that their going takes nothing
// of the sprite's with it) and destroyed.
void StripChildren(engine::Object& object, const engine::Object& source) {
    const std::vector<engine::Object*> children = object.Children();
    for (engine::Object* child : children) {
        child->SetName(child->Name() + "__Highlight__CarriedChild");
        GiveOwnMesh(*child, source);
        object.GetScene().DestroyImmediate(child);
    }
}

// A copy is only a rim: it does not move by itself, act on set commands or take input. Movers and set
// objects are known here by their type names, so the highlight needs none of their headers.
void StripBehaviour(engine::Object& copy) {
    std::vector<engine::Component*> doomed;
    for (const auto& component : copy.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        const std::string type = component->TypeName();
        if (type == "PixelMover" || type == "SetTag" ||
            dynamic_cast<InputHandler*>(component.get()) != nullptr) {
            doomed.push_back(component.get());
        }
    }
    for (engine::Component* component : doomed) {
        copy.GetScene().DestroyImmediate(component);
    }
}

// The renderer's shaders multiply texture and colour, and none paints a flat colour; so copies draw a
// silhouette of the sprite's texture (white where the art is, with its alpha), which the outline
// colour then tints into a flat rim. One silhouette per texture, kept while the texture lives.
std::shared_ptr<engine::Texture> SilhouetteOf(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) {
        return nullptr;
    }
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        std::shared_ptr<engine::Texture> silhouette;
    };
    static std::map<const engine::Texture*, Entry> silhouettes;
    std::erase_if(silhouettes, [](const auto& item) { return item.second.source.expired(); });
    if (auto it = silhouettes.find(texture.get()); it != silhouettes.end()) {
        return it->second.silhouette;
    }
    auto silhouette = engine::Texture::Create(texture->Width(), texture->Height(), {1, 1, 1, 0});
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            silhouette->SetPixel(x, y, {1, 1, 1, texture->GetPixel(x, y).a});
        }
    }
    silhouette->SetName(texture->Name() + " (silhouette)");
    silhouettes[texture.get()] = {texture, silhouette};
    return silhouette;
}

} // namespace

std::shared_ptr<engine::Material> SpriteHighlight::OutlineMaterial() {
    if (!HIGHLIGHT_MATERIAL) {
        if (ContainerObject* container = ContainerObject::singleton()) {
            HIGHLIGHT_MATERIAL = container->HighlightMaterial();
        } else {
            HIGHLIGHT_MATERIAL = std::make_shared<engine::Material>();
        }
    }
    return HIGHLIGHT_MATERIAL;
}

void SpriteHighlight::Start() {
    if (parentInTemplate != nullptr && !parent) {
        parent = engine::Ref<TazzleSprite>(parentInTemplate);
    }
    if (standalone && parent && parent->GetObject().Name().find(kHighlightMark) == std::string::npos) {
        Highlight(parent.Get(), color, 0);
    }
    if (!HIGHLIGHT_MATERIAL) {
        if (ContainerObject* container = ContainerObject::singleton()) {
            HIGHLIGHT_MATERIAL = container->HighlightMaterial();
        }
    }
}

void SpriteHighlight::Highlight(TazzleSprite* sprite, engine::Color _color, float zPosition) {
    initialized = true;
    parent = engine::Ref<TazzleSprite>(sprite);
    color = _color;
    if (!highlightSprites.empty()) {
        Clear();
    }
    if (sprite == nullptr || sprite->IsDestroyed()) {
        return;
    }
    engine::Object& source = sprite->GetObject();
    engine::Scene& scene = source.GetScene();
    const engine::Vector3 position = source.Position();
    const float rotation = source.Rotation();
    const auto* sourceRenderer = source.GetComponent<engine::MeshRenderer>();
    const auto texture = SilhouetteOf(sourceRenderer && sourceRenderer->SharedMaterial()
                                          ? sourceRenderer->SharedMaterial()->MainTexture()
                                          : std::shared_ptr<engine::Texture>());

    // The template: the sprite without its children and without playing, copied four times below.
    engine::Object* stencil = scene.Instantiate(source);
    stencil->SetPosition(position);
    stencil->SetRotation(rotation);
    StripChildren(*stencil, source);
    stencil->SetName(stencil->Name() + "__Highlight__Parent");
    GiveOwnMesh(*stencil, source);
    if (auto* stencilSprite = stencil->GetComponent<TazzleSprite>()) {
        stencilSprite->playAnimation = false;
    }

    std::vector<engine::Ref<TazzleSprite>> copies;
    for (const engine::Vector3& offset : offsets) {
        engine::Object* copy = scene.Instantiate(*stencil);
        copy->SetPosition(position + offset + engine::Vector3{0, 0, zPosition});
        copy->SetRotation(rotation);
        StripChildren(*copy, source);
        copy->SetName(copy->Name() + std::string(kHighlightMark));
        GiveOwnMesh(*copy, source);
        copy->SetParent(&source, true);
        auto* copySprite = copy->GetComponent<TazzleSprite>();
        if (copySprite != nullptr) {
            copySprite->useCustomMaterial = true;
        }
        if (auto* renderer = copy->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(OutlineMaterial());
            const std::shared_ptr<engine::Material>& own = renderer->OwnMaterial();
            own->SetMainTexture(texture);
            own->SetColor(color);
        }
        StripBehaviour(*copy);
        copies.emplace_back(copySprite);
    }
    scene.DestroyImmediate(stencil);
    highlightSprites = std::move(copies);
}

void SpriteHighlight::Clear() {
    if (!initialized) {
        return;
    }
    for (const auto& copy : highlightSprites) {
        if (TazzleSprite* sprite = copy.Get()) {
            sprite->GetObject().GetScene().Destroy(&sprite->GetObject());
        }
    }
    highlightSprites.clear();
}

void SpriteHighlight::SetTintColor(engine::Color tintColor) {
    for (const auto& copy : highlightSprites) {
        if (TazzleSprite* sprite = copy.Get()) {
            if (auto* renderer = sprite->GetObject().GetComponent<engine::MeshRenderer>()) {
                if (const auto& material = renderer->SharedMaterial()) {
                    material->SetColor(tintColor);
                }
            }
        }
    }
}

void SpriteHighlight::Update() {
    TazzleSprite* outlined = parent.Get();
    if (outlined == nullptr) {
        return;
    }
    const bool animating = outlined->isPlaying();
    for (const auto& copy : highlightSprites) {
        TazzleSprite* sprite = copy.Get();
        if (sprite == nullptr) {
            continue;
        }
        if (animating) {
            sprite->selectRow(outlined->GetCurrentRowIndex());
            sprite->selectCell(outlined->GetCurrentCellIndex());
            sprite->refreshMesh();
        }
        sprite->SetVerticalFlip(outlined->flipVertical);
        sprite->SetHorizontalFlip(outlined->flipHorizontal);
    }
}

void SpriteHighlight::Register() {
    engine::RegisterComponent<SpriteHighlight>("SpriteHighlight")
        .Field("parent", &SpriteHighlight::parentInTemplate)
        .Field("color", &SpriteHighlight::color)
        .Field("standalone", &SpriteHighlight::standalone);
}

} // namespace game
