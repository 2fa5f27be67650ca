/*
 * Turns pointer events into enter, over, exit and click callbacks for a set of boxes. HandleInput
 * drops events while the object is inactive or input is blocked, then applies the active region,
 * then movement, then clicks, so a pointer outside a set region never reaches the last two. These
 * steps share _mouseIsOver, which keeps enter and exit from repeating while the pointer stays
 * inside or outside. Callbacks may change or destroy the area, so the flag is written before they
 * run.
 */
#include "src/input/CursorCollider.h"

#include "src/input/InputManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// Touching edges do not overlap.
bool RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    return a.XMax() > b.x && b.XMax() > a.x && a.YMax() > b.y && b.YMax() > a.y;
}

} // namespace

CursorCollider& CursorCollider::OwnOrBox(engine::Object& object, engine::Vector2 size,
                                         engine::Vector2 offset) {
    // An area already on the object is returned as it stands; size and offset are then ignored.
    if (auto* area = object.GetComponent<CursorCollider>()) {
        return *area;
    }
    auto* box = object.AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    auto* area = object.AddComponent<CursorCollider>();
    // The box goes straight into Colliders, so the area answers before Start has run; putting it
    // in BoxColliders as well would list it twice.
    area->Colliders.emplace_back(box);
    return *area;
}

engine::Rect CursorCollider::RectFromCollider(const BoxCollider2D* collider) {
    if (collider == nullptr || collider->IsDestroyed()) {
        return {};
    }
    const engine::Vector3 position = collider->GetObject().Position();
    const float centreX = collider->offset.x + position.x;
    const float centreY = collider->offset.y + position.y;
    // Turns the centre into a corner: position 10, offset 2 and size 6 give a centre of 12 and a
    // span from 9 to 15.
    return {centreX - collider->size.x / 2, centreY - collider->size.y / 2, collider->size.x,
            collider->size.y};
}

void CursorCollider::Start() {
    for (BoxCollider2D* box : BoxColliders) {
        Colliders.emplace_back(box);
    }
}

bool CursorCollider::Contains(engine::Vector3 targetPoint) const {
    for (const auto& box : Colliders) {
        if (box && RectFromCollider(box.Get()).Contains(targetPoint.x, targetPoint.y)) {
            return true;
        }
    }
    return false;
}

bool CursorCollider::Contains(const CursorCollider& collider) const {
    for (const auto& other : collider.Colliders) {
        // Dereferencing picks the overload for a single box, so each live box of the other area is
        // tested against all of this one's until a pair overlaps.
        if (other && Contains(*other)) {
            return true;
        }
    }
    return false;
}

bool CursorCollider::Contains(const BoxCollider2D& collider) const {
    const engine::Rect target = RectFromCollider(&collider);
    for (const auto& box : Colliders) {
        if (box && RectsOverlap(RectFromCollider(box.Get()), target)) {
            return true;
        }
    }
    return false;
}

engine::Vector3 CursorCollider::Center() const {
    engine::Vector3 sum;
    int count = 0;
    for (const auto& box : Colliders) {
        if (box) {
            const engine::Vector3 position = box->GetObject().Position();
            sum += engine::Vector3{box->offset.x + position.x, box->offset.y + position.y, 0};
            ++count;
        }
    }
    // Only live boxes are counted, so centres at 2 and 6 give 4; with none left the zero vector
    // comes back instead of a division by zero.
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

void CursorCollider::SetActive(bool active) {
    _mouseIsOver = false;
    for (const auto& box : Colliders) {
        if (box) {
            box->SetEnabled(active);
        }
    }
}

void CursorCollider::Call(const Callback& callback) {
    // Callbacks are optional, and calling an empty std::function throws.
    if (callback) {
        callback(GetObject());
    }
}

void CursorCollider::Exit() {
    _mouseIsOver = false;
    Call(OnMouseExit);
}

void CursorCollider::HandleInput(const InputEvent& event) {
    // The manager still dispatches MOVE while input is blocked, so the area has to check for
    // itself. Returning here leaves _mouseIsOver as it was.
    if (!GetObject().ActiveInHierarchy() || InputManager::Blocked()) {
        return;
    }
    const engine::Vector3 p{event.MousePosition.x, event.MousePosition.y, 0};
    if (const BoxCollider2D* region = ActiveRegion.Get();
        region != nullptr && !RectFromCollider(region).Contains(p.x, p.y)) {
        // Leaving the region counts as leaving the area, reported once; the return also keeps
        // clicks outside the region from counting.
        if (_mouseIsOver) {
            Exit();
        }
        return;
    }
    if (event.HasFlag(InputFlag::MOVE)) {
        if (Contains(p)) {
            if (!_mouseIsOver) {
                _mouseIsOver = true;
                Call(OnMouseEnter);
                Call(OnMouseOver);
            }
        } else if (_mouseIsOver) {
            Exit();
        }
    }
    if (Clicks(event)) {
        bool hit = false;
        // Copied: a click may rebuild the area (a text's SetText replaces its regions).
        const std::vector<engine::Ref<BoxCollider2D>> boxes = Colliders;
        for (const auto& box : boxes) {
            if (!box) {
                continue;
            }
            if (RectFromCollider(box.Get()).Contains(p.x, p.y)) {
                // A tap can arrive with no MOVE before it, since a press hides that frame's MOVE.
                // The area then reports OnMouseOver before the click, but not OnMouseEnter.
                if (!_mouseIsOver) {
                    engine::Log("Over: " + GetObject().Name());
                    _mouseIsOver = true;
                    Call(OnMouseOver);
                }
                Call(OnMouseClick);
                hit = true;
            } else if (!hit && _mouseIsOver) {
                Exit();
            }
            // A callback may have destroyed this area, so the loop must stop before it touches
            // members again.
            if (IsDestroyed()) {
                return;
            }
        }
    }
}

bool CursorCollider::Clicks(const InputEvent& event) {
    bool firstHoldFrame = false;
    if (event.HasFlag(InputFlag::HOLD)) {
        const std::int64_t frame = GetTime().FrameCount();
        // Holds on consecutive frames belong to one press: after a HOLD on frame 100, one on 101
        // is not the first, but one on 105 is.
        firstHoldFrame = frame != lastHoldFrame + 1;
        lastHoldFrame = frame;
    }
    return event.HasFlag(InputFlag::TAP) || (TriggerOnHold && firstHoldFrame) ||
           (TriggerOnRelease && event.HasFlag(InputFlag::RELEASE));
}

void CursorCollider::Refresh() {
    // Cleared first, so OnMouseEnter is called again even if the pointer was already over the
    // area.
    _mouseIsOver = false;
    const engine::Vector3 pointer = InputManager::Instance().MousePosition;
    if (engine::Camera::Main() == nullptr) {
        return;
    }
    for (const auto& box : Colliders) {
        if (box && RectFromCollider(box.Get()).Contains(pointer.x, pointer.y)) {
            if (const BoxCollider2D* region = ActiveRegion.Get();
                region != nullptr && !RectFromCollider(region).Contains(pointer.x, pointer.y)) {
                // The region is the same for every box, so one failure settles the whole test.
                return;
            }
            _mouseIsOver = true;
            Call(OnMouseEnter);
            // Leaving at once gives one enter call for overlapping boxes, and the loop does not go
            // on over a list the callback may have changed.
            return;
        }
    }
}

void CursorCollider::ResetAsNew() {
    Colliders.clear();
    BoxColliders.clear();
    ActiveRegion = {};
    OnMouseEnter = nullptr;
    OnMouseOver = nullptr;
    OnMouseExit = nullptr;
    OnMouseClick = nullptr;
    TriggerOnHold = false;
    TriggerOnRelease = false;
    _mouseIsOver = false;
    // With -2 even a hold on frame 0 counts as a first one; -1 would make it look like a
    // continuation.
    lastHoldFrame = -2;
    // As Awake does for a new area.
    SetInputEnabled(true);
}

void CursorCollider::Register() {
    engine::RegisterComponent<CursorCollider>("CursorCollider")
        .Field("BoxColliders", &CursorCollider::BoxColliders)
        .Field("TriggerOnHold", &CursorCollider::TriggerOnHold)
        .Field("TriggerOnRelease", &CursorCollider::TriggerOnRelease);
}

} // namespace game
