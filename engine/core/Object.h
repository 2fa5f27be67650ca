// A scene object: a name, an active flag, a place in the hierarchy, a transform and components.
//
// Objects belong to their Scene, which frees them; hold a Ref<Object> (Ref.h) to learn whether one
// was destroyed. Transform: local position (z is depth, smaller z is nearer), local scale and a
// rotation in degrees about z, all relative to the parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// Aligned to a cache line, so that the transform at its start never straddles two (see the fields).
class alignas(64) Object {
public:
    // A new active root object in the current scene (Scene::Current()).
    static Object* Create(std::string name);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int InstanceId() const { return instanceId; }
    Scene& GetScene() const { return *scene; }

    // Activation: the own flag, and whether this object and all its parents are active.
    // Changing it fires OnEnable/OnDisable on the subtree whose effective state changes, and
    // deactivation stops the routines of those components. Not recursive in the flags.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // True once destroyed (at once for DestroyImmediate, at the end of the frame for Destroy).
    bool IsDestroyed() const { return destroyed; }
    // True when Destroy was asked for and the end of the frame has not come yet.
    bool IsDestroyPending() const { return destroyPending; }
    std::weak_ptr<const void> LifeToken() const { return lifeToken; }
    // Makes the object and its components count as new ones made now, for objects kept and reused
    // in place of destroyed and remade ones: every Ref taken to them before reads as null from now
    // on, and they take new instance ids, the object's first and then its components' in order, as
    // making the object and adding its components would. Place, state and children stay.
    void Renew();

    // Hierarchy. Children are in order; SetParent appends. nullptr makes a root object.
    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Object* Child(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // With keepWorldPosition the world position, rotation and scale stay; else the local ones stay.
    void SetParent(Object* newParent, bool keepWorldPosition = true);
    bool IsChildOf(const Object& ancestor) const;
    Object& Root();
    // A direct child by name, or a path of names "A/B/C" below this object; inactive ones too.
    Object* FindChild(std::string_view path) const;

    // Transform.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) {
        localPosition = value;
        NoteTransformChanged();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) {
        localScale = value;
        NoteTransformChanged();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        NoteTransformChanged();
    }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 LossyScale() const;
    // Sets the local scale that gives this world scale under the current parent (a parent scale of
    // zero on an axis gives zero there).
    void SetLossyScale(Vector3 world);
    // Local point of this object to world, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Changes whenever the object's world map may have: its own transform or an ancestor's was set,
    // or it or an ancestor was attached somewhere. While it stays, a world map worked out earlier
    // still holds, so the renderer keeps one per drawn object.
    std::uint32_t TransformVersion() const { return transformVersion; }

    // Components. AddComponent runs Awake and OnEnable at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (!c->destroyed) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    // The object's component of type T, added (with its Awake and OnEnable) when it has none.
    template <class T>
    T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) {
            return existing;
        }
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components) {
            if (!c->destroyed) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    // This object's and its descendants' components, depth-first in child order; only objects
    // active in the hierarchy unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Object* child : children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Every component, in the order added; destroyed ones stay listed until the end of the frame.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class TemplateBuilder;
    Object(Scene& scene, std::string name, int instanceId);
    // A new object in the objects' own memory (ObjectStorage.h); freed with detail::FreeStored.
    static Object* Allocate(Scene& scene, std::string name, int instanceId);

    void AttachComponent(std::unique_ptr<Component> component);
    void NoteTransformChanged() {
        ++transformVersion;
        if (!children.empty()) {
            NoteChildrenMoved();
        }
    }
    void NoteChildrenMoved();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        for (const auto& c : components) {
            if (!c->destroyed) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found.push_back(t);
                }
            }
        }
        for (Object* child : children) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    // The transform, its version, the parent and the children fill the object's first cache line:
    // drawing reads the version of every drawn object every frame (and the rest when it changed),
    // and a change of transform reaches every descendant's version through the children.
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;
    // Only ever counts up, wrapping after four billion changes.
    std::uint32_t transformVersion = 0;
    Object* parent = nullptr;
    std::vector<Object*> children;
    Scene* scene;
    std::string name;
    int instanceId;
    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool destroyPending = false;
    bool persistent = false; // kept across LoadScene
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine
