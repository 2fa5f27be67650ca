// A pointer hit area made of 2D boxes (its `Colliders`). Menus and click regions of texts attach their
// enter, over, exit and click actions to it; the boxes may sit on child objects.
//
// This is the part that texts build on: the box list, the actions and the hit test. Tracking the
// pointer from frame to frame (enter and exit) is done by the pointer service that drives it.
#pragma once

#include "src/ui/BoxCollider2D.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace game {

class CursorCollider : public engine::Component {
public:
    std::vector<engine::Ref<BoxCollider2D>> Colliders;

    std::function<void()> onEnter;
    std::function<void()> onOver;
    std::function<void()> onExit;
    std::function<void()> onClick;

    // Whether a world point lies in one of the live boxes.
    bool Contains(engine::Vector3 worldPoint) const;
    // Called after the boxes changed: counts the live boxes again so that a pointer already resting
    // on the new area is seen at its next check.
    void Refresh();
    // Live boxes as of the last Refresh.
    int RefreshedBoxCount() const { return refreshedBoxes_; }

    static void Register();

private:
    int refreshedBoxes_ = 0;
};

} // namespace game
