// The scene component that draws a piece of text (dialogue, menus, labels, counters) as one mesh of
// textured quads, one per letter, from a bitmap font sheet (a TazzleSpriteSheet whose rows carry a
// font character).
//
// The text may hold markup tags: <color=r,g,b[,a]>…</color>, <kerning=n>…</kerning>,
// <click=name[,dict]>…</click> (a clickable region), <split> (drops the baseline by
// textLeadingSplit) and <lightbar…> (consumed, no effect); unknown tags are swallowed. The whole
// layout, its click regions included, is rebuilt on every change (a region keeps the scene objects
// of the old region of its name, made as new: see TazzleTextRegions.cpp). A blinking or cycling
// character can follow the text (page-end marker, keyboard cursor).
//
// Other components write the public fields and then rebuild: tintColor + vertexColorsAreDirty +
// refreshMesh(false) for highlighting; maxWidth, textKerning and the blink fields before SetText.
// After SetText they read textColliders (in opening order) and TextColliderDictionary (by name) and
// attach their actions to each region's cursorCollider again: a rebuild drops them.
#pragma once

#include "src/input/CursorCollider.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/detail/RowCellCache.h"
#include "src/render/detail/SpareRegions.h"
#include "src/state/Tag.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

class TagCheckResult;

class TazzleText : public engine::Component {
public:
    // One click region of the current layout.
    class TextCollider {
    public:
        // On its own object (named after the region) under the text object.
        engine::Ref<CursorCollider> cursorCollider;
        // Lowest-left corner of the region's letters; x at the largest float until a letter is in.
        engine::Vector3 minPoint{std::numeric_limits<float>::max(), 0, 0};
        engine::Vector3 maxPoint;
        // The lowest font y offset of the region's letters since the last line break (at most 0); the
        // menu highlighter lowers its backing by it.
        int hangValue = 0;
        float maxHeight = -std::numeric_limits<float>::max();
        std::string name;

        // Destroys the region's boxes and then its hit-area object, at once.
        void Clear();

    private:
        friend class TazzleText;
        // The hit-box object of the layout before, kept for this region's box until it is built.
        engine::Ref<BoxCollider2D> keptBox;
    };

    enum class BlinkStyle { blink = 0, cycle = 1 };

    // Scene fields.
    std::vector<std::shared_ptr<const Tag>> userTags;
    TagTable tags;
    bool shouldSplit = false;
    std::vector<std::shared_ptr<TextCollider>> textColliders;
    std::map<std::string, std::shared_ptr<TextCollider>> TextColliderDictionary;
    std::shared_ptr<TextCollider> currentTextCollider;
    float minColliderWidth = 0;
    float minColliderHeight = 0;
    bool IsMobileDialogBox = true;
    engine::Vector3 accuratePosition;
    // The bitmap font; nothing is drawn without it.
    std::shared_ptr<TazzleSpriteSheet> spriteSheet;
    char32_t blinkChar = U' ';
    std::string blinkString;
    std::string text = "HELLO WORLD";
    int textKerning = 2;
    int textLeading = 6;
    int textLeadingSplit = 0;
    int textSpaceWidth = 5;
    // Wrap width in pixels; 0 never wraps.
    int maxWidth = 0;
    // Colour and letter spacing in force while laying out (top); the base entry is never popped.
    std::vector<engine::Color> colorStack;
    std::vector<int> kerningStack;
    // Selected row and cell of the font (sheet editing and edit mode only).
    int currentRowKey = 0;
    int currentCellKey = 0;
    int ZLayer = 0;
    bool meshIsDirty = true;
    bool vertexColorsAreDirty = true;
    engine::Color tintColor{1, 1, 1, 1};
    // Edit-time request to rebuild.
    bool toBeRefreshed = false;
    // Edit-time preview: one quad of the selected cell instead of the text.
    bool editMode = false;
    bool tagsBuilt = false;
    float blinkTime = 1;
    bool blinkOn = false;
    float blinkRate = 1;
    BlinkStyle blinkStyle = BlinkStyle::blink;
    // Puts the blink character on a new line (after 87 spaces) instead of right after the text.
    bool blinkOnNextLine = true;
    int blinkStringIndex = 0;

    TazzleText();

    void SetText(const std::string& value);
    void SetRawText(const std::string& value) { SetText(value); }
    const std::string& Text() const { return text; }
    void SetTintColor(engine::Color color);
    void refreshMesh(bool replaceMeshFilter);
    // The whole layout (see TazzleTextLayout.cpp).
    void GenerateMesh(engine::Mesh& mesh);
    void BuildTags();
    // Builds the hit box of the open region around its letters.
    void AddCollider();
    void SnapToScale();
    void SnapToIntegerPosition();
    void SnapToIntegerPosition(float divider);
    // The mesh the text draws into (nullptr before the first refresh).
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh_; }

    // Tag handlers, called by name through the dispatcher.
    void AddColor(const TagCheckResult& result);
    void PopColor();
    void SetLightbarColor(const TagCheckResult& result);
    void RevertLightbarColor(const TagCheckResult& result);
    void AddKerning(const TagCheckResult& result);
    void PopKerning();
    void AddTextCollider(const TagCheckResult& result);
    void EndTextCollider();
    void Split(const TagCheckResult& result);

    // Row and cell selection (see TazzleTextSelection.cpp). SetSprite rebuilds; the others do not.
    void SetSprite(const std::string& name);
    void SetSprite(const std::string& name, int frameIndex);
    void selectRow(int index);
    void selectCell(int index);
    void shiftRow(int amount);
    // Never null while the font has a row; the first row or cell when the key matches nothing. The
    // answers are cached while the sheet and the keys stay the same.
    const TazzleRow* GetCurrentRow() const;
    const TazzleCell* GetCurrentCell() const;
    int GetCurrentRowIndex() const;
    int GetCurrentCellIndex() const;
    std::string getCurrentRowName() const;
    // Replaces the current keys with those of the row and cell the look-ups answer.
    void checkKeyIntegrity();

    // Advances the blink by a frame time (Update passes the frame's delta).
    void StepBlink(float deltaSeconds);

    static void Register();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureRenderer(bool replaceMesh);
    void Rebuild();

    // Click regions kept from one layout to the next (TazzleTextRegions.cpp): a relayout gives its
    // regions the objects of the old regions of the same names, made as new, rather than destroying
    // and making them all again; what is not taken is destroyed at the end of the layout.
    void KeepRegionsForReuse();
    void DropUnusedRegions();
    // Makes the objects of an old region of that name this region's; false when there is none fit.
    bool ReuseRegionObjects(TextCollider& region);
    BoxCollider2D& MakeRegionBox(TextCollider& region);

    engine::MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<engine::Mesh> mesh_;
    mutable detail::RowCellCache lookups_;

    // A character of the laid-out text: its code point, the byte it starts at and the font's row
    // for it (null: none, or not looked up yet).
    struct LayoutChar {
        char32_t code;
        std::size_t offset;
        const TazzleRow* row;
    };
    // Buffers kept from one layout to the next: the mesh hands its previous arrays back into them, so a
    // relayout refills storage it has instead of allocating (and the system zeroing) fresh arrays.
    std::string laidOut_;
    std::vector<LayoutChar> chars_;
    std::vector<engine::Vector3> vertexBuffer_;
    std::vector<engine::Vector2> uvBuffer_;
    std::vector<engine::Color> colorBuffer_;
    std::vector<int> triangleBuffer_;
    // The mesh's revision after the last full layout, and that layout's count of written quads: the
    // arrays it hands back while the revision holds are all zero from there on. 0: not known.
    std::uint64_t laidOutRevision_ = 0;
    std::size_t zeroQuadsFrom_ = 0;
    detail::SpareRegions<TextCollider> spareRegions_;
};

} // namespace game
