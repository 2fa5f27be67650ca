/*
 * Implements the scene object: a tree node with a local transform, an active flag and a list of
 * components. World values are not stored here but worked out on request by walking up the
 * parents, and the world setters turn their input into local values and then note the change.
 * Changes to the tree or to the active state go through the scene, which also holds the list of
 * objects without a parent. Components are owned by the object and announced to the scene when
 * attached.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectStorage.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>

namespace engine {

namespace {

// Turns the point about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1) up to
// rounding. Zero degrees returns the input exactly.
Vector3 Rotate(Vector3 p, float degrees) {
    if (degrees == 0) {
        return p;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c), p.z};
}

// Scale with zero components kept invertible: a zero-scaled parent maps everything to one point.
float SafeInverse(float v) {
    return v == 0 ? 0 : 1 / v;
}

} // namespace

Object* Object::Create(std::string name) {
    return Scene::Current().CreateObject(std::move(name));
}

Object::Object(Scene& scene, std::string name, int instanceId)
    : scene(&scene), name(std::move(name)), instanceId(instanceId) {}

Object* Object::Allocate(Scene& scene, std::string name, int instanceId) {
    static_assert(offsetof(Object, children) + sizeof(children) <= 64,
                  "the transform, its version, the parent and the children share the first cache line");
    return ::new (detail::TakeObjectMemory(sizeof(Object), alignof(Object)))
        Object(scene, std::move(name), instanceId);
}

Object::~Object() {
    // The list holds raw pointers, so nothing releases the children by itself; each is handed back
    // here together with its parent.
    for (Object* child : children) {
        detail::FreeStored(child);
    }
}

void Object::SetActive(bool value) {
    if (destroyed || activeSelf == value) {
        return;
    }
    activeSelf = value;
    // An object is active when its own flag and its parent's effective state both are. Under an
    // inactive parent the flag changes but the object stays inactive.
    const bool parentActive = parent ? parent->activeInHierarchy : true;
    scene->SetHierarchyActive(*this, parentActive && activeSelf);
}

int Object::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    // The index counts positions after this object is taken out: moving B to 2 in A, B, C, D
    // leaves A, C, D and then gives A, C, B, D. A negative index means first, one too large means
    // last.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + clamped, this);
    scene->Touch();
    scene->NoteMoved(*this);
}

// An object counts as a child of itself, which is how SetParent also refuses to make an object its
// own parent.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

Object& Object::Root() {
    Object* o = this;
    while (o->parent) {
        o = o->parent;
    }
    return *o;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    if (destroyed || newParent == parent) {
        return;
    }
    if (newParent && (newParent->IsChildOf(*this) || newParent->scene != scene || newParent->destroyed)) {
        return; // would make a cycle, or cross scenes
    }
    // World values must be read while the old parent is still in place; after Detach and Attach
    // they would be computed through the new one.
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    scene->Detach(*this);
    scene->Attach(*this, newParent, newParent ? newParent->children.size() : scene->roots.size());
    scene->NoteMoved(*this);
    // Without this the local values stay as they are, so the object moves to wherever they put it
    // under the new parent.
    if (keepWorldPosition) {
        SetRotation(worldRotation);
        SetLossyScale(worldScale);
        SetPosition(worldPosition);
    }
    const bool parentActive = newParent ? newParent->activeInHierarchy : true;
    scene->SetHierarchyActive(*this, parentActive && activeSelf);
}

// Walks the path one name at a time, taking the first child that matches and never going back to
// try a later one of the same name. Empty parts are skipped, so "a//b" equals "a/b", and an empty
// path or "/" gives nullptr. Inactive children are found too.
Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const Object* next = nullptr;
        for (const Object* child : current->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

// Scales, rotates, then moves, and repeats this in each parent. With scale 2, rotation 90 and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
Vector3 Object::TransformPoint(Vector3 local) const {
    const Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    const Vector3 inParent = localPosition + Rotate(scaled, localRotation);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale gives 0
// instead of a division by zero.
Vector3 Object::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - localPosition, -localRotation);
    return {unrotated.x * SafeInverse(localScale.x), unrotated.y * SafeInverse(localScale.y),
            unrotated.z * SafeInverse(localScale.z)};
}

Vector3 Object::Position() const {
    // localPosition is already in the parent's space, so the object's own scale and rotation play
    // no part.
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Object::SetPosition(Vector3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    NoteTransformChanged();
}

float Object::Rotation() const {
    // Degrees are summed without wrapping: 270 under a parent at 180 gives 450.
    return parent ? parent->Rotation() + localRotation : localRotation;
}

void Object::SetRotation(float worldDegrees) {
    localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
    NoteTransformChanged();
}

Vector3 Object::LossyScale() const {
    if (!parent) {
        return localScale;
    }
    const Vector3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Object::SetLossyScale(Vector3 world) {
    if (!parent) {
        localScale = world;
    } else {
        const Vector3 parentScale = parent->LossyScale();
        // Under a parent of scale 2, a world scale of 3 is stored as 1.5; where the parent's scale
        // is 0, the local scale becomes 0.
        localScale = {world.x * SafeInverse(parentScale.x), world.y * SafeInverse(parentScale.y),
                      world.z * SafeInverse(parentScale.z)};
    }
    NoteTransformChanged();
}

void Object::NoteChildrenMoved() {
    for (Object* child : children) {
        child->NoteTransformChanged();
    }
}

// Gives the object and its remaining components new ids and life tokens while their memory stays
// in place. Replacing a component's token makes the weak handles taken from it earlier expire, as
// if it had been destroyed.
void Object::Renew() {
    if (destroyed) {
        return;
    }
    scene->Touch();
    instanceId = scene->NextInstanceId();
    lifeToken = std::make_shared<int>(0);
    for (const auto& component : components) {
        if (!component->destroyed) {
            component->instanceId = scene->NextInstanceId();
            component->lifeToken = std::make_shared<int>(0);
        }
    }
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner and id are set, and the component stored, before the scene is told, so whatever
    // the scene runs can already use GetObject. The reference c stays valid because the move
    // passes on ownership, not the component itself.
    c.object = this;
    c.instanceId = scene->NextInstanceId();
    components.push_back(std::move(component));
    scene->OnComponentAttached(c);
}

} // namespace engine
