// A pointer hit area: makes a scene object clickable. It owns axis-aligned 2D boxes (`Colliders`),
// follows the pointer's MOVE events to report when the pointer enters and leaves them, and reports a
// TAP inside them as a click. An optional active region limits where the area responds: outside it
// the pointer counts as not over the area. Menus, click regions of texts, buttons and mini-games
// attach their actions to the four callbacks, which each receive the area's scene object.
//
// Rectangles ignore the objects' scale and rotation: a box's centre is its offset plus its object's
// world x and y; left and bottom edges are inside, right and top edges outside.
#pragma once

#include "src/input/BoxCollider2D.h"
#include "src/input/InputHandler.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class CursorCollider : public InputHandler {
public:
    using Callback = std::function<void(engine::Object&)>;

    // The boxes tested, in order. Empty when the area is made; menus add boxes at run time.
    std::vector<engine::Ref<BoxCollider2D>> Colliders;
    // Boxes set in a template; appended to Colliders before the area's first frame.
    std::vector<BoxCollider2D*> BoxColliders;
    // When set, the area responds only while the pointer is inside this box.
    engine::Ref<BoxCollider2D> ActiveRegion;

    Callback OnMouseEnter;
    Callback OnMouseOver;
    Callback OnMouseExit;
    Callback OnMouseClick;

    // A press held still inside a box clicks too, as a tap does: once, on the first frame it counts
    // as a hold (HOLD). Set by buttons, which a player may press and hold.
    bool TriggerOnHold = false;
    // A held press that ends without dragging (RELEASE) clicks too.
    bool TriggerOnRelease = false;

    InputFlag InputFlags() const override {
        return InputFlag::TAP | InputFlag::MOVE | (TriggerOnHold ? InputFlag::HOLD : InputFlag::NONE) |
               (TriggerOnRelease ? InputFlag::RELEASE : InputFlag::NONE);
    }
    void HandleInput(const InputEvent& event) override;

    bool HasMouseOver() const { return _mouseIsOver; }
    // The mean of the boxes' centres (offset plus object position), z 0. Ask only of an area with boxes.
    engine::Vector3 Center() const;
    // Forgets the pointer (no callback) and switches every box on or off; the hit tests here do not
    // consult that switch, so switched-off boxes still answer.
    void SetActive(bool active);
    // Tests the input manager's last pointer position against the boxes at once (after an area or
    // its owner was rebuilt or shown): OnMouseEnter when the pointer is over a box inside the active
    // region. Never calls OnMouseExit.
    void Refresh();
    // Puts the area back as a new one on its object would be, for an area kept and reused in place
    // of a destroyed and remade one: no boxes, no active region, no callbacks, the switches off, the
    // pointer forgotten, input enabled. Its place in the input order is the reuser's to renew
    // (InputManager::RegisterAgain), with those of the other areas it reuses at the same time.
    void ResetAsNew();

    // Whether a box's rectangle holds the point (x and y).
    bool Contains(engine::Vector3 targetPoint) const;
    // Whether some box of this area overlaps some box of the other area.
    bool Contains(const CursorCollider& collider) const;
    // Whether some box of this area overlaps the box.
    bool Contains(const BoxCollider2D& collider) const;
    // The rectangle of a box (a missing box gives the empty rectangle at the origin).
    static engine::Rect RectFromCollider(const BoxCollider2D* collider);
    // The object's own hit area; without one, a new area holding a new box of that size and offset.
    static CursorCollider& OwnOrBox(engine::Object& object, engine::Vector2 size,
                                    engine::Vector2 offset = {});

    static void Register();

protected:
    void Start() override;

private:
    void Exit();
    void Call(const Callback& callback);
    // Whether the event clicks: a tap, or the hold and release the switches ask for.
    bool Clicks(const InputEvent& event);

    bool _mouseIsOver = false;
    // The frame of the last HOLD event: a hold reports every frame, and only its first one clicks.
    std::int64_t lastHoldFrame = -2;
};

} // namespace game
