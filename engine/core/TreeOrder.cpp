/*
 * Orders two objects by lifting the deeper one to the other's depth, climbing both in step to a
 * shared parent, and seeing which sibling is listed first there.
 */
#include "engine/core/TreeOrder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

int DepthOf(const Object* object) {
    int depth = 0;
    for (; object->Parent(); object = object->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

bool PrecedesInTree(const Object& a, const Object& b) {
    if (&a == &b) {
        return false;
    }
    const Object* x = &a;
    const Object* y = &b;
    int dx = DepthOf(x);
    int dy = DepthOf(y);
    // With depths 3 and 1, x climbs twice and dx ends at 1, so the second loop does nothing.
    for (; dx > dy; --dx) {
        x = x->Parent();
    }
    for (; dy > dx; --dy) {
        y = y->Parent();
    }
    // One is the other's ancestor: the ancestor comes first.
    if (x == y) {
        // x still equals &a only if a never climbed, which makes a the ancestor.
        return x == &a;
    }
    // Equal depths make both reach a root together, where the null parents match and end the loop.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    const std::vector<Object*>& siblings = x->Parent() ? x->Parent()->Children() : x->GetScene().Roots();
    for (const Object* sibling : siblings) {
        if (sibling == x) {
            return true;
        }
        if (sibling == y) {
            return false;
        }
    }
    return false;
}

bool PrecedesInTree(const Component& a, const Component& b) {
    const Object& object = a.GetObject();
    if (&object != &b.GetObject()) {
        return PrecedesInTree(object, b.GetObject());
    }
    for (const auto& component : object.Components()) {
        if (component.get() == &a) {
            // A component compared with itself lands here and must give false.
            return &a != &b;
        }
        if (component.get() == &b) {
            return false;
        }
    }
    return false;
}

} // namespace engine
