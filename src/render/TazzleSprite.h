// The scene component that shows one row of a sprite sheet as a mesh of textured quads on its object
// and steps through that row's frame animations on the scaled frame time (time scale 0 freezes it).
//
// Other code drives a sprite through the operations below and by writing the public fields directly:
// lastAnimation, playAnimation, animationMode, animationSpeed, useCustomMaterial and ZLayer take
// effect at the next step or refresh; after flipHorizontal/flipVertical set meshIsDirty, after
// tintColor set vertexColorsAreDirty, then call refreshMesh().
#pragma once

#include "src/render/ITazzle.h"
#include "src/render/TazzleAnimationMode.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/detail/RowCellCache.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace game {

class TazzleSprite : public engine::Component, public ITazzle {
public:
    // Mesh layout: the cell repeated over the sprite's area, or a nine-slice frame.
    enum class Mode { Default = 0, Grid9 = 1 };
    // Where the object's origin lies in the drawn area.
    enum class PivotMode { BottomLeft = 0, Bottom = 1, Middle = 2, Custom = 3 };
    using AnimationMode = TazzleAnimationMode;

    // Scene fields (templates may set them). Units are art pixels = world units.
    engine::Vector3 accuratePosition;
    // Without a sheet nothing is drawn.
    std::shared_ptr<TazzleSpriteSheet> spriteSheet;
    // The last animation asked for by PlayNamedAnimation(name), played or not.
    std::string lastAnimation;
    Mode mode = Mode::Default;
    PivotMode pivotMode = PivotMode::BottomLeft;
    // Pixels cut from the left and the top of each repeated cell.
    engine::Vector2 clipping;
    AnimationMode animationMode = AnimationMode::PlayOnce;
    // The cell-position range a start checks against the row; -1 until an animation sets it.
    int animationMinIndex = -1;
    int animationMaxIndex = -1;
    // Cell positions in play order.
    std::vector<int> animationFrames;
    int grid9Left = 0;
    int grid9Top = 0;
    int grid9Right = 0;
    int grid9Bottom = 0;
    int customPivotX = 0;
    int customPivotY = 0;
    // Keep the object's own material instead of the sheet's (clip windows set this).
    bool useCustomMaterial = false;
    // Played at start when playAnimation is set and no frame list was given.
    std::string defaultAnimation;
    bool startFromCurrentFrame = false;
    // Time factor; below 1 also walks PlayOnce and Loop backwards.
    float animationSpeed = 1;
    int currentRowKey = 0;
    int currentCellKey = 0;
    // The local z the snap operations give the object.
    int ZLayer = 0;
    // The drawn area, independent of the row's cell size (cells repeat or are cropped).
    int pixelSizeX = 16;
    int pixelSizeY = 16;
    bool meshIsDirty = false;
    bool vertexColorsAreDirty = false;
    engine::Color tintColor{1, 1, 1, 1};
    bool flipHorizontal = false;
    bool flipVertical = false;
    // Sprite-clock second at which the next frame is due.
    float nextAnimFrame = 0;
    bool playAnimation = false;

    // Run-time state.
    int animationIndex = 0;
    int animationPingPongDirection = 1;
    // The sprite's own clock in seconds; runs only while it plays on an active object.
    float myTime = 0;

    // ITazzle.
    void SetSprite(const std::string& name) override;
    void SetSprite(const std::string& name, int frameIndex) override;
    void PlayAnimation() override;
    void PlayAnimation(bool forceRestart) override;
    void PlayNamedAnimation(const std::string& name) override;
    void PlayNamedAnimation(const std::string& name, bool forceRestart) override;
    void PlayNamedAnimation(const std::string& name, bool forceRestart, float delayFirstFrame) override;
    bool isPlaying() const override { return playAnimation; }
    void StopAnimation() override { playAnimation = false; }
    void SetSize(int height, int width) override;
    engine::Rect GetRect() const override;
    void SetHorizontalFlip(bool value) override;
    void SetVerticalFlip(bool value) override;
    void SetTintColor(engine::Color color) override;
    // Lays the current cell out into the mesh (see TazzleSpriteMesh.cpp).
    virtual void GenerateMesh(engine::Mesh& mesh);

    // Row and frame selection.
    // Makes the row at a sheet position current (cell key kept); no refresh, no dirty flag.
    void selectRow(int index);
    // Makes the cell at a position of the current row current; no refresh.
    void selectCell(int index);
    void GoToFrame(int index);
    // Never null while the sheet has a row; the first row or cell when the key matches nothing.
    TazzleRow* GetCurrentRow();
    const TazzleCell* GetCurrentCell();
    int GetCurrentRowIndex() const;
    int GetCurrentCellIndex();
    std::string getCurrentRowName();
    bool HasAnimation(const std::string& name);
    // Replaces the current keys with those of the row and cell the look-ups answer.
    void checkKeyIntegrity();

    // Animation.
    // The general start: startFrame is a position in the new frame list, -1 for the mode's first.
    void PlayNamedAnimation(const std::string& name, int startFrame, bool playFromCurrentFrame);
    // Plays the named animations one after another, once; a missing name cancels the whole sequence.
    void PlayNamedAnimations(const std::vector<std::string>& names);
    void PlayAnimation(bool forceRestart, int rangeMinIndex, int rangeMaxIndex);
    void PlayAnimation(bool forceRestart, int animMode, int rangeMinIndex, int rangeMaxIndex);
    // Position in animationFrames of the current cell's position, or -1.
    int GetAnimationIndex();
    // The start check: chooses and shows the first frame, or answers false when the range does not
    // fit the row.
    bool CheckAnimRangesOnPlay(int startFrame);

    // Look and placement.
    engine::Vector3 GetPivotOffset() const;
    // Builds the mesh (only what the dirty flags ask for) and sets the material.
    void refreshMesh();
    void SnapToIntegerPosition();
    void SnapToIntegerPosition(float divider);
    void SnapToScale();

    // Sheet editing aids; the game uses none of them.
    // A refresh asked for by the sheet tools, carried out (and cleared) at the sprite's next step.
    bool toBeRefreshed = false;
    // Moves the current cell by `amount` positions within the animation range (max(0,
    // animationMinIndex) to animationMaxIndex, or the last cell while that is below 0). A move out
    // of it does nothing, or with `loop` lands on the lower bound going forward and on the upper one
    // going back. No refresh.
    void shiftCell(int amount, bool loop);
    // Moves the current row by `amount` positions in the sheet, wrapping past either end, and shows
    // the new row's first cell. No refresh.
    void shiftRow(int amount);
    // Outlines a rectangle of world units in a colour, one screen pixel wide, on the overlay of the
    // frame being drawn (through the main camera; nothing without one).
    void DrawRectangle(const engine::Rect& rect, engine::Color color);

    // The run-time copies of sheet materials that sprites draw with, one per source material.
    static std::shared_ptr<engine::Material> SharedCopyOf(const std::shared_ptr<engine::Material>& material);
    // Forgets every shared copy (tests start clean).
    static void ClearSharedMaterials();

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One step of the frame list by the mode; false when the animation ended or cannot move.
    bool MoveFrame(AnimationMode walk);
    float CurrentDelaySeconds();
    void EnsureRenderer();
    void ApplyPlatformOffsets();

    engine::MeshRenderer* renderer_ = nullptr;
    // The material whose platform offsets were set last.
    std::weak_ptr<const engine::Material> platformChecked_;
    std::shared_ptr<engine::Mesh> mesh_;
    bool enabledOnce_ = false;
    detail::RowCellCache lookups_;
    // Template convenience: the row to show, by name, chosen when the sprite wakes.
    std::string row_;
};

} // namespace game
