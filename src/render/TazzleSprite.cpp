/*
 * Shows one cell of a sprite sheet row and steps through cells over time. currentRowKey and
 * currentCellKey say what is shown: selection and playback change these keys, and refreshMesh
 * brings the mesh and material up to date. Update advances the sprite's own clock, myTime; once it
 * passes nextAnimFrame, MoveFrame steps animationIndex through animationFrames, whose entries are
 * cell positions in the row. Starting a named animation sets range and mode first, then selects
 * the start cell, and only then computes nextAnimFrame, because the delay comes from the selected
 * cell. Sprites with the same source material share one run-time copy through a common table.
 */
#include "src/render/TazzleSprite.h"

#include "src/render/detail/MeshHolder.h"

#include "src/render/SpriteSheetField.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

namespace game {
namespace {

// Source material -> its run-time copy. Keyed by address; the weak pointer tells a reused address
// from the material it was made for. `copies` answers "is this already a shared copy?" at once.
struct SharedCopy {
    // Weak, so the table does not keep a source material alive; once expired, the entry no longer
    // counts as a match for its address.
    std::weak_ptr<engine::Material> source;
    std::shared_ptr<engine::Material> copy;
};
// The two containers must change together. An address left in copies after its material is freed
// would make SharedCopyOf mistake a later material at that address for a shared copy and hand it
// back uncopied.
struct SharedCopies {
    std::map<const engine::Material*, SharedCopy> bySource;
    std::unordered_set<const engine::Material*> copies;
    // The table's size after the last sweep; the next sweep waits until it has doubled, so sweeping
    // costs a constant share of the insertions.
    std::size_t sweptSize = 0;

    void Clear() {
        bySource.clear();
        copies.clear();
        sweptSize = 0;
    }
    // Drops entries nothing can reach again: the source is gone (its address can only come back as
    // another material, which gets a fresh copy) and no one but this table holds the copy. Sprites
    // that each bring a material of their own (outline copies, tinted sprites) would otherwise grow
    // the table with every sprite ever made.
    void Sweep() {
        for (auto it = bySource.begin(); it != bySource.end();) {
            // Both conditions are needed. A living source must find the same copy next time, and a
            // copy still held by a renderer must stay listed in copies, or SharedCopyOf would make
            // a copy of the copy.
            if (it->second.source.expired() && it->second.copy.use_count() == 1) {
                // Done before the entry is erased, since that releases the last reference to the
                // copy and ends the iterator's use.
                copies.erase(it->second.copy.get());
                it = bySource.erase(it);
            } else {
                ++it;
            }
        }
        sweptSize = bySource.size();
    }
};
SharedCopies& SharedMaterialSwap() {
    static SharedCopies swap;
    return swap;
}

// PingPong counts as forward because it starts at the front of the frame list;
// CheckAnimRangesOnPlay uses this to choose the start.
bool IsForward(TazzleAnimationMode mode) {
    return mode == TazzleAnimationMode::PlayOnce || mode == TazzleAnimationMode::Loop ||
           mode == TazzleAnimationMode::PingPong;
}

float RoundHalfEven(float value) {
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

} // namespace

// Null gives null, and a shared copy is returned unchanged, so Start and refreshMesh can both pass
// a renderer's material through here without copies of copies piling up.
std::shared_ptr<engine::Material>
TazzleSprite::SharedCopyOf(const std::shared_ptr<engine::Material>& material) {
    if (!material) {
        return nullptr;
    }
    SharedCopies& swap = SharedMaterialSwap();
    // A material that already is a shared copy stays as it is.
    if (swap.copies.contains(material.get())) {
        return material;
    }
    auto it = swap.bySource.find(material.get());
    if (it == swap.bySource.end() || it->second.source.expired()) {
        // A stale entry sits at this address. Its copy must leave the set while the entry still
        // names it, because insert_or_assign below replaces the entry and may free that copy.
        if (it != swap.bySource.end()) {
            swap.copies.erase(it->second.copy.get());
        }
        SharedCopy entry{material, material->Copy()};
        swap.copies.insert(entry.copy.get());
        it = swap.bySource.insert_or_assign(material.get(), std::move(entry)).first;
        // The first sweep comes at 64 entries. If 50 survive it, the next waits for 100; if 10
        // survive, it waits for 64 again.
        if (swap.bySource.size() >= std::max<std::size_t>(64, 2 * swap.sweptSize)) {
            const std::shared_ptr<engine::Material> made = it->second.copy; // held, so kept by the sweep
            swap.Sweep();
            return made;
        }
    }
    return it->second.copy;
}

// Renderers keep the copies they hold, but the table forgets them: such a copy passed to
// SharedCopyOf later is treated as a new source, and an atlas gets a fresh copy at its next use.
void TazzleSprite::ClearSharedMaterials() {
    SharedMaterialSwap().Clear();
}

// ---- Lifecycle -----------------------------------------------------------------------------

void TazzleSprite::Awake() {
    lookups_.Clear();
    if (!row_.empty() && spriteSheet) {
        if (spriteSheet->rows[static_cast<std::size_t>(spriteSheet->GetIndexByName(row_))].name == row_) {
            TazzleRow* row = spriteSheet->GetRowByName(row_);
            // A row name that is found replaces the stored row and cell keys and starts at the
            // row's first cell. With an empty or unknown name the stored keys stay in force.
            currentRowKey = row->key;
            currentCellKey = row->cells.empty() ? 0 : row->cells.front().key;
        } else {
            engine::LogWarning("No Tazzle sprite with name " + row_ + " found!");
        }
    }
    meshIsDirty = true;
    vertexColorsAreDirty = true;
    refreshMesh();
}

void TazzleSprite::OnEnable() {
    // Skips the first enabling, so a stored nextAnimFrame is kept then. On later ones the shown
    // frame gets its full delay again, counted from now.
    if (enabledOnce_ && playAnimation) {
        nextAnimFrame = myTime + CurrentDelaySeconds();
    }
    enabledOnce_ = true;
}

void TazzleSprite::Start() {
    EnsureRenderer();
    if (renderer_->SharedMaterial()) {
        // Done here as well as in refreshMesh, because refreshMesh leaves the renderer's material
        // alone when useCustomMaterial is set.
        renderer_->SetSharedMaterial(SharedCopyOf(renderer_->SharedMaterial()));
    }
    // A frame list that is already filled, whether stored or loaded by a play call before Start,
    // is not replaced by the default.
    if (!playAnimation || !GetObject().ActiveInHierarchy() || !animationFrames.empty()) {
        return;
    }
    if (!defaultAnimation.empty()) {
        // The last argument replaces the -1 with the current cell's position in the animation. If
        // the cell is not part of it, the position is -1 again and the animation starts at its
        // normal end.
        PlayNamedAnimation(defaultAnimation, -1, true);
        return;
    }
    TazzleRow* row = GetCurrentRow();
    const int cells = row ? static_cast<int>(row->cells.size()) : 0;
    if (cells <= 1) {
        playAnimation = false;
        return;
    }
    // Without a default animation the whole row plays: 4 cells give the frames 0, 1, 2, 3 and the
    // range 0..3. A row of one cell has nothing to step through and has stopped above.
    animationFrames.resize(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        animationFrames[static_cast<std::size_t>(i)] = i;
    }
    animationMinIndex = 0;
    animationMaxIndex = cells - 1;
    if (startFromCurrentFrame) {
        CheckAnimRangesOnPlay(GetAnimationIndex());
    }
}

void TazzleSprite::OnDestroy() {
    if (auto* filter = GetObject().GetComponent<engine::MeshFilter>()) {
        // Only this sprite's own mesh is taken off the filter; another mesh put there in the
        // meantime stays.
        if (filter->GetMesh() == mesh_) {
            filter->SetMesh(nullptr);
        }
    }
    mesh_.reset();
}

void TazzleSprite::ApplyPlatformOffsets() {
    if (!renderer_) {
        renderer_ = GetObject().GetComponent<engine::MeshRenderer>();
    }
    if (!renderer_ || !renderer_->SharedMaterial()) {
        return;
    }
    // Once per material the sprite draws with: the platform does not change while the game runs.
    const std::shared_ptr<engine::Material>& shared = renderer_->SharedMaterial();
    // Neither ordered before the other means the same owner. This compares ownership, not
    // addresses, so a new material at a freed material's address still counts as different, and
    // the weak pointer needs no locking.
    if (!platformChecked_.owner_before(shared) && !shared.owner_before(platformChecked_)) {
        return;
    }
    platformChecked_ = shared;
    const float wanted = engine::Platform::IsWindows() ? 1.0f : 0.0f;
    for (const char* name : {"_platformOffsetX", "_platformOffsetY"}) {
        // Materials without the property are left alone. Sprites sharing a copy also share this
        // value, so after the first one writes it the others find it already right.
        if (shared->HasFloat(name) && shared->GetFloat(name) != wanted) {
            shared->SetFloat(name, wanted);
        }
    }
}

void TazzleSprite::Update() {
    if (toBeRefreshed) {
        // Cleared before the call, so a request raised while refreshMesh runs survives until the
        // next Update.
        toBeRefreshed = false;
        refreshMesh();
    }
    // Comes after the refresh, which may have changed the material, and before the playAnimation
    // test, so that still sprites get their offsets too.
    ApplyPlatformOffsets();
    if (!playAnimation) {
        return;
    }
    // The absolute value lets a negative speed move the clock forward: speed -2 and a frame of
    // 0.016 s add 0.032. The clock stands still while playAnimation is false.
    myTime += GetTime().Delta() * std::fabs(animationSpeed);
    // Restarting from 0 keeps the float fine enough for small steps. Shifting nextAnimFrame by the
    // same amount preserves the wait: clock 1000.5 and due time 1000.75 become 0 and 0.25.
    if (myTime > 1000.0f) {
        nextAnimFrame -= myTime;
        myTime = 0;
    }
    if (!(myTime > nextAnimFrame)) {
        return;
    }
    AnimationMode walk = animationMode;
    if (animationSpeed < 1) {
        if (walk == AnimationMode::PlayOnce) {
            walk = AnimationMode::PlayOnceReverse;
        } else if (walk == AnimationMode::Loop) {
            walk = AnimationMode::LoopReverse;
        }
    }
    // Negative delays would make the frame due at once again; a whole lap of them ends the catch-up
    // so a row of only negative delays cannot hold the frame.
    const std::size_t limit = animationFrames.size() + 1;
    for (std::size_t pass = 0; pass < limit; ++pass) {
        if (!MoveFrame(walk)) {
            return;
        }
        // After a true result animationIndex is inside the list. The entry itself may lie past the
        // row's end; selectCell ignores it then and the previous cell stays.
        selectCell(animationFrames[static_cast<std::size_t>(animationIndex)]);
        // Counted from the clock, not from the old due time, so a long pause between updates
        // delays the animation instead of skipping frames: a 200 ms cell selected at 5.03 is due
        // to end at 5.23.
        nextAnimFrame = myTime + CurrentDelaySeconds();
        if (!(nextAnimFrame < myTime)) {
            break;
        }
    }
    refreshMesh();
}

// Moves animationIndex one step. True means the index lies in 0..last, whatever it was before;
// false means there is no frame to show next, and the index must not be used to read the list.
bool TazzleSprite::MoveFrame(AnimationMode walk) {
    const int count = static_cast<int>(animationFrames.size());
    if (count == 0) {
        playAnimation = false;
        return false;
    }
    const int last = count - 1;
    switch (walk) {
    case AnimationMode::PlayOnce:
        // The end is tested before stepping, so the index stays on the last frame when playback
        // stops.
        if (animationIndex >= last || ++animationIndex > last) {
            playAnimation = false;
            return false;
        }
        animationIndex = std::max(animationIndex, 0);
        return true;
    case AnimationMode::PlayOnceReverse:
        if (animationIndex < 1 || --animationIndex < 0) {
            playAnimation = false;
            return false;
        }
        animationIndex = std::min(animationIndex, last);
        return true;
    case AnimationMode::Loop:
        ++animationIndex;
        // Also catches an index left over from a longer list, which starts again at 0.
        if (animationIndex >= count || animationIndex < 0) {
            animationIndex = 0;
        }
        return true;
    case AnimationMode::LoopReverse:
        --animationIndex;
        if (animationIndex < 0 || animationIndex > last) {
            animationIndex = last;
        }
        return true;
    case AnimationMode::PingPong:
        if (count == 1) {
            animationIndex = 0;
            return true;
        }
        // The direction turns before the step, so each end is shown once per pass: three frames
        // run 0, 1, 2, 1, 0, 1.
        if (animationPingPongDirection >= 0 && animationIndex >= last) {
            animationPingPongDirection = -1;
        } else if (animationPingPongDirection < 0 && animationIndex <= 0) {
            animationPingPongDirection = 1;
        }
        animationIndex = std::clamp(animationIndex + (animationPingPongDirection < 0 ? -1 : 1), 0, last);
        return true;
    }
    // Reached only with a mode number outside the enum, which the cast in PlayAnimation lets
    // through.
    return false;
}

float TazzleSprite::CurrentDelaySeconds() {
    const TazzleCell* cell = GetCurrentCell();
    // Cell delays are in milliseconds and the clock in seconds, so 200 becomes 0.2. Without a cell
    // the delay is 0.
    return cell ? static_cast<float>(cell->delay) / 1000.0f : 0.0f;
}

// ---- Row and frame selection ---------------------------------------------------------------

TazzleRow* TazzleSprite::GetCurrentRow() {
    return lookups_.Row(spriteSheet.get(), currentRowKey);
}

const TazzleCell* TazzleSprite::GetCurrentCell() {
    return lookups_.Cell(GetCurrentRow(), currentCellKey);
}

int TazzleSprite::GetCurrentRowIndex() const {
    return spriteSheet ? spriteSheet->GetIndex(currentRowKey) : 0;
}

int TazzleSprite::GetCurrentCellIndex() {
    const TazzleRow* row = GetCurrentRow();
    return row ? row->GetIndex(currentCellKey) : 0;
}

std::string TazzleSprite::getCurrentRowName() {
    const TazzleRow* row = GetCurrentRow();
    return row ? row->name : std::string();
}

bool TazzleSprite::HasAnimation(const std::string& name) {
    const TazzleRow* row = GetCurrentRow();
    return row && row->GetAnimationByName(name) != nullptr;
}

// Writes back the keys of the row and cell the look-ups really answer with, in case one of them
// fell back to another element. The row comes first because the cell is looked up in it.
void TazzleSprite::checkKeyIntegrity() {
    if (const TazzleRow* row = GetCurrentRow()) {
        currentRowKey = row->key;
        if (const TazzleCell* cell = GetCurrentCell()) {
            currentCellKey = cell->key;
        }
    }
}

// Changes the row key only. The cell key still names a cell of the earlier row until selectCell is
// called, and nothing is redrawn before refreshMesh.
void TazzleSprite::selectRow(int index) {
    if (spriteSheet && index >= 0 && static_cast<std::size_t>(index) < spriteSheet->rows.size()) {
        currentRowKey = spriteSheet->rows[static_cast<std::size_t>(index)].key;
    }
}

// Takes a position in the row, not a key, and leaves the redraw to the caller, so Update can pass
// several cells and refresh once.
void TazzleSprite::selectCell(int index) {
    const TazzleRow* row = GetCurrentRow();
    if (row && index >= 0 && static_cast<std::size_t>(index) < row->cells.size()) {
        currentCellKey = row->cells[static_cast<std::size_t>(index)].key;
    }
}

// Leaves animationIndex and playAnimation alone, so a running animation carries on from its own
// position at the next step.
void TazzleSprite::GoToFrame(int index) {
    selectCell(index);
    refreshMesh();
}

void TazzleSprite::SetSprite(const std::string& name) {
    // The name is compared because the index alone does not prove a match. The empty test must
    // come first, since indexing an empty list is not allowed.
    if (!spriteSheet || spriteSheet->rows.empty() ||
        spriteSheet->rows[static_cast<std::size_t>(spriteSheet->GetIndexByName(name))].name != name) {
        engine::LogWarning("No Tazzle sprite with name " + name + " found!");
        return;
    }
    TazzleRow* row = spriteSheet->GetRowByName(name);
    currentRowKey = row->key;
    currentCellKey = row->cells.empty() ? 0 : row->cells.front().key;
    meshIsDirty = true;
    refreshMesh();
}

void TazzleSprite::SetSprite(const std::string& name, int frameIndex) {
    if (!spriteSheet || spriteSheet->rows.empty() ||
        spriteSheet->rows[static_cast<std::size_t>(spriteSheet->GetIndexByName(name))].name != name) {
        engine::LogWarning("No Tazzle sprite with name " + name + " found!");
        return;
    }
    TazzleRow* row = spriteSheet->GetRowByName(name);
    currentRowKey = row->key;
    const int count = static_cast<int>(row->cells.size());
    if (frameIndex >= 0 && frameIndex < count) {
        currentCellKey = row->cells[static_cast<std::size_t>(frameIndex)].key;
        meshIsDirty = true;
        refreshMesh();
    } else {
        engine::LogWarning("Tazzle has only " + std::to_string(count) + " frames!");
    }
}

// ---- Animation -----------------------------------------------------------------------------

int TazzleSprite::GetAnimationIndex() {
    const int cellIndex = GetCurrentCellIndex();
    auto it = std::find(animationFrames.begin(), animationFrames.end(), cellIndex);
    return it == animationFrames.end() ? -1 : static_cast<int>(it - animationFrames.begin());
}

// Selects and draws the start frame, with -1 meaning the end from which the mode sets out. Frames
// 4, 5, 6 start at index 0 with cell 4 going forward, and at index 2 with cell 6 in reverse. A
// range that does not fit the row returns false and changes nothing. The range, frames and mode
// must be set before the call.
bool TazzleSprite::CheckAnimRangesOnPlay(int startFrame) {
    TazzleRow* row = GetCurrentRow();
    const int cells = row ? static_cast<int>(row->cells.size()) : 0;
    if (animationMinIndex < 0 || animationMaxIndex >= cells) {
        return false;
    }
    animationIndex = startFrame;
    const int count = static_cast<int>(animationFrames.size());
    int cell = 0;
    if (IsForward(animationMode)) {
        if (startFrame == -1) {
            animationIndex = 0;
        }
        // Only the look-up is clamped. animationIndex keeps the given start, and MoveFrame deals
        // with one outside the list.
        const int position =
            count == 0 ? 0
                       : animationFrames[static_cast<std::size_t>(std::clamp(animationIndex, 0, count - 1))];
        cell = std::clamp(position, 0, cells - 1);
    } else if (animationMode == AnimationMode::PlayOnceReverse ||
               animationMode == AnimationMode::LoopReverse) {
        if (startFrame == -1) {
            animationIndex = count - 1;
        }
        if (animationMaxIndex < 0 || count == 0) {
            cell = cells - 1;
        } else {
            // Frame lists are not checked against the row; a position past it shows the nearest cell.
            cell = std::clamp(
                animationFrames[static_cast<std::size_t>(std::clamp(animationIndex, 0, count - 1))], 0,
                cells - 1);
        }
    } else {
        return true;
    }
    currentCellKey = row->cells[static_cast<std::size_t>(cell)].key;
    refreshMesh();
    return true;
}

// Of the overloads here, only this one records the name in lastAnimation.
void TazzleSprite::PlayNamedAnimation(const std::string& name) {
    lastAnimation = name;
    PlayNamedAnimation(name, -1, false);
}

void TazzleSprite::PlayNamedAnimation(const std::string& name, int startFrame, bool playFromCurrentFrame) {
    TazzleRow* row = GetCurrentRow();
    TazzleAnimation* animation = row ? row->GetAnimationByName(name) : nullptr;
    if (!animation) {
        return;
    }
    // Must run before the range and the frames are read from the animation.
    animation->Init();
    animationMinIndex = animation->minIndex;
    animationMaxIndex = animation->maxIndex;
    animationFrames = animation->frames;
    if (playFromCurrentFrame) {
        // Has to follow the assignment of animationFrames, because the position is searched in the
        // new list. The startFrame passed in is then ignored.
        startFrame = GetAnimationIndex();
    }
    animationSpeed = animation->speed;
    animationMode = animation->mode;
    CheckAnimRangesOnPlay(startFrame);
    // Read after the start check, which has selected the cell whose delay applies.
    nextAnimFrame = myTime + CurrentDelaySeconds();
    playAnimation = true;
}

// Joins the animations into one PlayOnce sequence. Lists 0, 1, 2 and 5, 6 with ranges 0..2 and
// 5..6 become 0, 1, 2, 5, 6 with range 0..6. The result is gathered in locals, so an unknown name
// returns with the current playback untouched. animationSpeed stays as it was.
void TazzleSprite::PlayNamedAnimations(const std::vector<std::string>& names) {
    TazzleRow* row = GetCurrentRow();
    if (!row) {
        return;
    }
    std::vector<int> frames;
    // Starting from the opposite extremes lets the first animation set both limits.
    int minIndex = std::numeric_limits<int>::max();
    int maxIndex = std::numeric_limits<int>::min();
    for (const std::string& name : names) {
        TazzleAnimation* animation = row->GetAnimationByName(name);
        if (!animation) {
            return;
        }
        animation->Init();
        frames.insert(frames.end(), animation->frames.begin(), animation->frames.end());
        minIndex = std::min(minIndex, animation->minIndex);
        maxIndex = std::max(maxIndex, animation->maxIndex);
    }
    animationFrames = std::move(frames);
    // The sequence's own range, so the start check measures what will play.
    if (!animationFrames.empty()) {
        animationMinIndex = minIndex;
        animationMaxIndex = maxIndex;
    }
    animationMode = AnimationMode::PlayOnce;
    CheckAnimRangesOnPlay(-1);
    nextAnimFrame = myTime + CurrentDelaySeconds();
    playAnimation = true;
}

void TazzleSprite::PlayNamedAnimation(const std::string& name, bool forceRestart) {
    TazzleRow* row = GetCurrentRow();
    const TazzleAnimation* animation = row ? row->GetAnimationByName(name) : nullptr;
    if (!animation) {
        return;
    }
    // Asking again for the range that is already playing does nothing, so repeated calls do not
    // hold the animation on its first frame.
    if (playAnimation && !forceRestart && animation->startIndex == animationMinIndex &&
        animation->endIndex == animationMaxIndex) {
        return;
    }
    const int last = std::max(static_cast<int>(row->cells.size()) - 1, 0);
    animationMinIndex = std::clamp(animation->startIndex, 0, last);
    animationMaxIndex = std::clamp(animation->endIndex, animationMinIndex, last);
    animationMode = animation->mode;
    CheckAnimRangesOnPlay(-1);
    nextAnimFrame = myTime + CurrentDelaySeconds();
    playAnimation = true;
}

void TazzleSprite::PlayNamedAnimation(const std::string& name, bool forceRestart, float delayFirstFrame) {
    TazzleRow* row = GetCurrentRow();
    const TazzleAnimation* animation = row ? row->GetAnimationByName(name) : nullptr;
    if (!animation) {
        return;
    }
    if (playAnimation && !forceRestart && animation->startIndex == animationMinIndex &&
        animation->endIndex == animationMaxIndex) {
        return;
    }
    animationMinIndex = animation->minIndex;
    animationMaxIndex = animation->maxIndex;
    animationMode = animation->mode;
    if (CheckAnimRangesOnPlay(-1)) {
        // delayFirstFrame is in seconds and adds to the cell's own delay: a 200 ms cell with 0.5
        // stays for 0.7 s. Playback starts only if the range fits the row.
        nextAnimFrame = myTime + CurrentDelaySeconds() + delayFirstFrame;
        playAnimation = true;
    }
}

// Resumes without touching nextAnimFrame. As the clock stood still during the pause, the frame
// keeps the time it had left.
void TazzleSprite::PlayAnimation() {
    playAnimation = true;
}

void TazzleSprite::PlayAnimation(bool forceRestart) {
    if (!playAnimation || forceRestart) {
        // Restarts the delay of the shown frame, not the walk; animationIndex stays where it is.
        nextAnimFrame = myTime + CurrentDelaySeconds();
        playAnimation = true;
    }
}

void TazzleSprite::PlayAnimation(bool forceRestart, int rangeMinIndex, int rangeMaxIndex) {
    if (playAnimation && !forceRestart) {
        return;
    }
    const TazzleRow* row = GetCurrentRow();
    const int last = row ? std::max(static_cast<int>(row->cells.size()) - 1, 0) : 0;
    animationMinIndex = std::clamp(rangeMinIndex, 0, last);
    // Clamped against the new minimum, so the range cannot turn round: on a row of 8 cells, 5 and
    // 2 become 5..5.
    animationMaxIndex = std::clamp(rangeMaxIndex, animationMinIndex, last);
    CheckAnimRangesOnPlay(-1);
    nextAnimFrame = myTime + CurrentDelaySeconds();
    playAnimation = true;
}

void TazzleSprite::PlayAnimation(bool forceRestart, int animMode, int rangeMinIndex, int rangeMaxIndex) {
    if (playAnimation && !forceRestart) {
        return;
    }
    // Set before the call below, whose start check picks the first or last frame by the mode.
    animationMode = static_cast<AnimationMode>(animMode);
    PlayAnimation(true, rangeMinIndex, rangeMaxIndex);
}

// ---- Look and size -------------------------------------------------------------------------

void TazzleSprite::SetHorizontalFlip(bool value) {
    if (value != flipHorizontal) {
        flipHorizontal = value;
        meshIsDirty = true;
        refreshMesh();
    }
}

void TazzleSprite::SetVerticalFlip(bool value) {
    if (value != flipVertical) {
        flipVertical = value;
        meshIsDirty = true;
        refreshMesh();
    }
}

void TazzleSprite::SetTintColor(engine::Color color) {
    tintColor = color;
    // Only the colours are marked as changed; the mesh's own dirty flag is not raised.
    vertexColorsAreDirty = true;
    refreshMesh();
}

// Height comes first: SetSize(32, 16) makes the sprite 16 wide and 32 high.
void TazzleSprite::SetSize(int height, int width) {
    if (height <= 0 || width <= 0 || (height == pixelSizeY && width == pixelSizeX)) {
        return;
    }
    pixelSizeY = height;
    pixelSizeX = width;
    meshIsDirty = true;
    refreshMesh();
}

// The shift from the object's position to the rectangle's lower left corner. A sprite 16 wide and
// 32 high gets (-8, -16) for Middle and (-8, 0) for Bottom.
engine::Vector3 TazzleSprite::GetPivotOffset() const {
    const float halfX = static_cast<float>(pixelSizeX) * 0.5f;
    const float halfY = static_cast<float>(pixelSizeY) * 0.5f;
    switch (pivotMode) {
    case PivotMode::Middle:
        return {-halfX, -halfY, 0};
    case PivotMode::Bottom:
        return {-halfX, 0, 0};
    case PivotMode::Custom:
        // The same shift the default layout gives the mesh, so the rectangle covers what is drawn.
        return mode == Mode::Default
                   ? engine::Vector3{static_cast<float>(-customPivotX), static_cast<float>(-customPivotY), 0}
                   : engine::Vector3{};
    case PivotMode::BottomLeft:
        break;
    }
    return {};
}

// Uses position, pivot and pixel size only; the object's scale and rotation do not enter. At (100,
// 50), a Middle sprite 16 wide and 32 high starts at (92, 34).
engine::Rect TazzleSprite::GetRect() const {
    const engine::Vector3 position = GetObject().Position();
    const engine::Vector3 pivot = GetPivotOffset();
    return {position.x + pivot.x, position.y + pivot.y, static_cast<float>(pixelSizeX),
            static_cast<float>(pixelSizeY)};
}

void TazzleSprite::EnsureRenderer() {
    detail::EnsureMeshHolder(GetObject(), renderer_, mesh_, false);
}

void TazzleSprite::refreshMesh() {
    // Must come first, since mesh_ and renderer_ are used below without a check.
    EnsureRenderer();
    // An empty mesh needs a full build even if the stored meshIsDirty flag says otherwise.
    if (mesh_->Vertices().empty()) {
        meshIsDirty = true;
    }
    if (spriteSheet) {
        GenerateMesh(*mesh_);
    }
    if (!spriteSheet || useCustomMaterial) {
        return;
    }
    // Every sprite of a sheet draws with one run-time copy of its atlas, so changes made to the copy
    // (platform offsets) never reach the asset and the sprites can be drawn together.
    std::shared_ptr<engine::Material> copy = SharedCopyOf(spriteSheet->atlas);
    if (renderer_->SharedMaterial() != copy) {
        renderer_->SetSharedMaterial(std::move(copy));
    }
}

void TazzleSprite::SnapToIntegerPosition() {
    // Play only: the editor's rotation clean-up has no counterpart here.
    const engine::Vector3 p = GetObject().LocalPosition();
    GetObject().SetLocalPosition({RoundHalfEven(p.x), RoundHalfEven(p.y), static_cast<float>(ZLayer)});
}

// Snaps to steps of 1 / divider, which must not be 0: with divider 4, 1.3 becomes 5.2, then 5,
// then 1.25. Unlike the version without a divider, it also resets the local rotation.
void TazzleSprite::SnapToIntegerPosition(float divider) {
    const engine::Vector3 p = GetObject().LocalPosition();
    GetObject().SetLocalRotation(0);
    GetObject().SetLocalPosition({RoundHalfEven(p.x * divider) / divider,
                                  RoundHalfEven(p.y * divider) / divider, static_cast<float>(ZLayer)});
}

void TazzleSprite::SnapToScale() {
    GetObject().SetLocalScale({1, 1, 1});
}

void TazzleSprite::Register() {
    // Fields are registered under these strings, which need not match the members: row_ goes by
    // "row".
    engine::RegisterComponent<TazzleSprite>("TazzleSprite")
        .Field("accuratePosition", &TazzleSprite::accuratePosition)
        .Field("spriteSheet", &TazzleSprite::spriteSheet)
        .Field("row", &TazzleSprite::row_)
        .Field("lastAnimation", &TazzleSprite::lastAnimation)
        .Field("mode", &TazzleSprite::mode)
        .Field("pivotMode", &TazzleSprite::pivotMode)
        .Field("clipping", &TazzleSprite::clipping)
        .Field("animationMode", &TazzleSprite::animationMode)
        .Field("animationMinIndex", &TazzleSprite::animationMinIndex)
        .Field("animationMaxIndex", &TazzleSprite::animationMaxIndex)
        .Field("animationFrames", &TazzleSprite::animationFrames)
        .Field("grid9Left", &TazzleSprite::grid9Left)
        .Field("grid9Top", &TazzleSprite::grid9Top)
        .Field("grid9Right", &TazzleSprite::grid9Right)
        .Field("grid9Bottom", &TazzleSprite::grid9Bottom)
        .Field("customPivotX", &TazzleSprite::customPivotX)
        .Field("customPivotY", &TazzleSprite::customPivotY)
        .Field("useCustomMaterial", &TazzleSprite::useCustomMaterial)
        .Field("defaultAnimation", &TazzleSprite::defaultAnimation)
        .Field("startFromCurrentFrame", &TazzleSprite::startFromCurrentFrame)
        .Field("animationSpeed", &TazzleSprite::animationSpeed)
        .Field("currentRowKey", &TazzleSprite::currentRowKey)
        .Field("currentCellKey", &TazzleSprite::currentCellKey)
        .Field("ZLayer", &TazzleSprite::ZLayer)
        .Field("pixelSizeX", &TazzleSprite::pixelSizeX)
        .Field("pixelSizeY", &TazzleSprite::pixelSizeY)
        .Field("meshIsDirty", &TazzleSprite::meshIsDirty)
        .Field("vertexColorsAreDirty", &TazzleSprite::vertexColorsAreDirty)
        .Field("tintColor", &TazzleSprite::tintColor)
        .Field("flipHorizontal", &TazzleSprite::flipHorizontal)
        .Field("flipVertical", &TazzleSprite::flipVertical)
        .Field("nextAnimFrame", &TazzleSprite::nextAnimFrame)
        .Field("playAnimation", &TazzleSprite::playAnimation);
}

} // namespace game
