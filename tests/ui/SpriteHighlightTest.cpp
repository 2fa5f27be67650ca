// Sprite outlines: where the four copies stand, what they leave out, and how they follow the sprite.
#include "src/ui/SpriteHighlight.h"

#include "src/render/RenderComponents.h"
#include "src/ui/ContainerObject.h"
#include "tests/render/SpriteFixtures.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

namespace {

using game::SpriteHighlight;
using game::TazzleSprite;

// Outlines a sprite with SpriteHighlight and inspects the four copies it makes: their positions,
// parent, material, texture, frame and mirroring. The highlighter sits on an object of its own and
// gets the sprite through Highlight, except in the last test, where a standalone one finds its
// sprite in its parent field. Copies are children of the sprite they outline, so child counts show
// whether an old outline is really gone. Destroyed copies leave those counts only after a step,
// and the shared static material is reset around each test.
class SpriteHighlightTest : public ::testing::Test {
protected:
    SpriteHighlightTest() {
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        SpriteHighlight::Register();
        // The material is static and would otherwise carry over from an earlier test; the
        // destructor lets go of it again for the same reason.
        SpriteHighlight::HIGHLIGHT_MATERIAL.reset();
        scene.object->SetPosition({10, 20, 5});
        highlight = scene.stepper.Scene().CreateObject("__Highlight")->AddComponent<SpriteHighlight>();
    }
    ~SpriteHighlightTest() override { SpriteHighlight::HIGHLIGHT_MATERIAL.reset(); }

    std::vector<engine::Vector3> CopyPositions() const {
        std::vector<engine::Vector3> positions;
        // The order of this list is part of what is checked: left, right, below, above.
        for (const auto& copy : highlight->highlightSprites) {
            positions.push_back(copy->GetObject().Position());
        }
        return positions;
    }

    rendertest::SpriteScene scene;
    SpriteHighlight* highlight = nullptr;
};

void ExpectNear(const std::vector<engine::Vector3>& actual, const std::vector<engine::Vector3>& expected) {
    // A wrong count ends this helper before the loop, which would otherwise index past the end of
    // the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << "copy " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << "copy " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4) << "copy " << i;
    }
}

TEST_F(SpriteHighlightTest, CopiesStandOnePixelToEachSideJustBehindTheSprite) {
    highlight->Highlight(scene.sprite, {1, 0, 0, 1}, 0);
    // The sprite is at z 5, and each copy is 0.01 further back: 5 + 0 + 0.01 = 5.01. The small
    // step keeps the outline from covering the sprite.
    ExpectNear(CopyPositions(), {{9, 20, 5.01f}, {11, 20, 5.01f}, {10, 19, 5.01f}, {10, 21, 5.01f}});
    // The last argument is added to the depth: 5 + 3 + 0.01 = 8.01. Highlighting the same sprite
    // again also replaces the copies, as the list still has four.
    highlight->Highlight(scene.sprite, {1, 0, 0, 1}, 3);
    ExpectNear(CopyPositions(), {{9, 20, 8.01f}, {11, 20, 8.01f}, {10, 19, 8.01f}, {10, 21, 8.01f}});
}

TEST_F(SpriteHighlightTest, CopiesAreChildrenDrawnInTheOutlineColourWithTheSpritesTexture) {
    scene.stepper.Step();
    const auto texture = scene.object->GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainTexture();
    // One half-transparent and one fully transparent pixel, written before Highlight so that the
    // silhouette made there carries them.
    texture->SetPixel(3, 4, {0.2f, 0.4f, 0.6f, 0.5f});
    texture->SetPixel(5, 6, {0.2f, 0.4f, 0.6f, 0});
    highlight->Highlight(scene.sprite, {0, 1, 0, 1}, 0);
    for (const auto& copy : highlight->highlightSprites) {
        engine::Object& object = copy->GetObject();
        EXPECT_EQ(object.Parent(), scene.object);
        // The name marks an object as an outline; the standalone test relies on the same mark.
        EXPECT_NE(object.Name().find("__Highlight"), std::string::npos);
        EXPECT_TRUE(copy->useCustomMaterial);
        EXPECT_FALSE(copy->playAnimation);
        const auto& material = object.GetComponent<engine::MeshRenderer>()->SharedMaterial();
        ASSERT_TRUE(material);
        EXPECT_NE(material, SpriteHighlight::HIGHLIGHT_MATERIAL) << "each copy has its own instance";
        // A silhouette of the sprite's texture: white with the art's alpha, tinted flat by the colour.
        const auto silhouette = material->MainTexture();
        ASSERT_TRUE(silhouette);
        // The materials are separate but the silhouette texture is one object for all four copies,
        // so changing its pixels would change them all.
        EXPECT_EQ(silhouette, highlight->highlightSprites[0]
                                  ->GetObject()
                                  .GetComponent<engine::MeshRenderer>()
                                  ->SharedMaterial()
                                  ->MainTexture());
        EXPECT_EQ(silhouette->Width(), texture->Width());
        EXPECT_NEAR(silhouette->GetPixel(3, 4).a, 0.5f, 0.01f);
        // The art's red was 0.2; the silhouette has 1, so the material's colour alone decides the
        // outline's colour.
        EXPECT_EQ(silhouette->GetPixel(3, 4).r, 1.0f);
        EXPECT_EQ(silhouette->GetPixel(5, 6).a, 0.0f);
        EXPECT_EQ(silhouette->GetPixel(0, 0), (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(material->GetColor(), (engine::Color{0, 1, 0, 1}));
    }
    // Recolours the copies that are already there, without another Highlight. The third copy is
    // looked at to show that the change goes beyond the first.
    highlight->SetTintColor({0, 0, 1, 1});
    EXPECT_EQ(highlight->highlightSprites[2]
                  ->GetObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->SharedMaterial()
                  ->GetColor(),
              (engine::Color{0, 0, 1, 1}));
}

TEST_F(SpriteHighlightTest, ChildrenAreNotOutlinedAndASecondHighlightRemovesTheFirst) {
    // The hat is a child of the sprite, so a plain clone of the sprite's object would bring it
    // along. The copies must have no children.
    engine::Object* hat = scene.stepper.Scene().CreateObject("Hat", scene.object);
    hat->AddComponent<TazzleSprite>()->spriteSheet = scene.sheet;
    highlight->Highlight(scene.sprite, {1, 1, 1, 1}, 0);
    for (const auto& copy : highlight->highlightSprites) {
        EXPECT_EQ(copy->GetObject().ChildCount(), 0u);
    }
    EXPECT_EQ(scene.object->ChildCount(), 5u) << "the hat and four copies";

    engine::Object* other = scene.stepper.Scene().CreateObject("Other");
    auto* otherSprite = other->AddComponent<TazzleSprite>();
    otherSprite->spriteSheet = scene.sheet;
    highlight->Highlight(otherSprite, {1, 1, 1, 1}, 0);
    scene.stepper.Step();
    // The one child left is the hat: clearing an outline takes away the copies and leaves the
    // sprite's own children.
    EXPECT_EQ(scene.object->ChildCount(), 1u) << "the first outline is gone";
    EXPECT_EQ(other->ChildCount(), 4u);
    EXPECT_EQ(scene.stepper.Scene().Find("Sprite(Clone)__Highlight__Parent"), nullptr)
        << "the template is destroyed at once";
}

TEST_F(SpriteHighlightTest, CopiesFollowTheSpritesFrameAndMirroring) {
    highlight->Highlight(scene.sprite, {1, 1, 1, 1}, 0);
    scene.sprite->PlayAnimation(true);
    scene.stepper.StepSeconds(0.35);
    // Without a frame beyond the first, the comparison below would be 0 against 0 and would pass
    // even if the copies never followed.
    ASSERT_GT(scene.sprite->GetCurrentCellIndex(), 0);
    // Mirroring is changed after the copies were made, so they have to pick it up during the next
    // step and not just when cloned.
    scene.sprite->flipHorizontal = true;
    scene.stepper.Step();
    for (const auto& copy : highlight->highlightSprites) {
        EXPECT_EQ(copy->GetCurrentRowIndex(), scene.sprite->GetCurrentRowIndex());
        EXPECT_EQ(copy->GetCurrentCellIndex(), scene.sprite->GetCurrentCellIndex());
        EXPECT_TRUE(copy->flipHorizontal);
        EXPECT_FALSE(copy->flipVertical);
    }
}

TEST_F(SpriteHighlightTest, ClearIsHarmlessBeforeAndAfterAndAGoneSpriteStopsTheFollowing) {
    // Nothing has been highlighted yet, so this clears an empty list; the doubled call further
    // down does the same after a real outline.
    highlight->Clear();
    highlight->Highlight(scene.sprite, {1, 1, 1, 1}, 0);
    highlight->Clear();
    highlight->Clear();
    EXPECT_TRUE(highlight->highlightSprites.empty());
    scene.stepper.Step();
    EXPECT_EQ(scene.object->ChildCount(), 0u);

    highlight->Highlight(scene.sprite, {1, 1, 1, 1}, 0);
    // The copies are children of the sprite's object and go with it, while the highlighter lives
    // on another object and keeps running. Its steps afterwards must cope with the missing sprite.
    scene.stepper.Scene().Destroy(scene.object);
    scene.stepper.Step(2);
    // The reference reads as empty once the sprite is gone, which is how the highlighter can tell
    // that there is nothing left to follow.
    EXPECT_FALSE(highlight->parent);
}

TEST_F(SpriteHighlightTest, AStandaloneHighlightOutlinesItsParentUnlessItIsAnOutlineItself) {
    auto* container = scene.stepper.Scene().CreateObject("Container")->AddComponent<game::ContainerObject>();
    auto* standalone = scene.object->AddComponent<SpriteHighlight>();
    // The fields are set after AddComponent but before the first step, in which a standalone
    // highlight makes its copies without a call to Highlight.
    standalone->standalone = true;
    standalone->parent = scene.sprite;
    scene.stepper.Step();
    EXPECT_EQ(standalone->highlightSprites.size(), 4u);
    // The fixture emptied the shared material, so its value here was taken from the container
    // during that step.
    EXPECT_EQ(SpriteHighlight::HIGHLIGHT_MATERIAL, container->HighlightMaterial());

    // Set up like the standalone one above except for the mark in its name. That mark stops it;
    // otherwise a copy carrying its own highlight would be outlined in turn.
    engine::Object* outline = scene.stepper.Scene().CreateObject("Thing__Highlight");
    auto* outlineSprite = outline->AddComponent<TazzleSprite>();
    auto* ignored = outline->AddComponent<SpriteHighlight>();
    ignored->standalone = true;
    ignored->parent = outlineSprite;
    scene.stepper.Step();
    EXPECT_TRUE(ignored->highlightSprites.empty());
}

} // namespace
