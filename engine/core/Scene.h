// The scene: the root objects, the game clock, the routines, and the per-frame passes over them.
//
// One scene is current at a time (Scene::Current()); the frame loop (Engine.h) owns it and runs its
// passes in frame order. Objects are freed at the end of the frame in which they were destroyed, so
// a pointer stays safe to test with IsDestroyed() until then; keep a Ref<Object> across frames.
#pragma once

#include "engine/core/ApplicationEvent.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

class Scene {
public:
    // The first scene made becomes current, unless one is set already.
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object (OnDisable, OnDestroy) and stops every routine.
    ~Scene();

    static Scene& Current();
    static Scene* CurrentOrNull();
    static void SetCurrent(Scene* scene);

    // A new active object with no components, under parent or as the last root.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    const std::vector<Object*>& Roots() const { return roots; }

    // The first object with exactly this name that is active in the hierarchy, in tree order
    // (roots in order, each depth-first in child order). A name with "/" is a path from a root.
    Object* Find(std::string_view name) const;
    // As Find, inactive objects included.
    Object* FindIncludingInactive(std::string_view name) const;

    // Keeps the object's root across LoadScene.
    void DontDestroyOnLoad(Object* object);
    // Loads the scene file "Scenes/" + name: destroys every root object not kept across loads (at
    // once), then creates the scene's root objects (Awake and OnEnable inside the call).
    [[nodiscard]] Status LoadScene(std::string_view name);

    // Destroy: at the end of the frame (OnDisable, OnDestroy, routines end, the object leaves the
    // hierarchy). DestroyImmediate: the same at once. Children go with their parent.
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);
    void DestroyImmediate(Component* component);

    // Copies of a template (templates/Template.h): the root is named template name + "(Clone)", the
    // children keep their names; Awake and OnEnable of every copied component run inside the call,
    // Start before the copy's first Update. Without a position the root keeps its template local
    // position under parent; with one, position and rotation are world values.
    Object* Instantiate(const Template& source, Object* parent = nullptr);
    Object* Instantiate(const Template& source, Vector3 position, float rotation, Object* parent = nullptr);
    // A copy of a live object with its registered components and their fields; references inside
    // the copied subtree point into the copy.
    Object* Instantiate(const Object& original, Object* parent = nullptr);

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    RoutineScheduler& Routines() { return routines; }
    FramePhase Phase() const { return phase; }

    // Changes whenever objects or components come, go, move in the tree, or are switched on or off;
    // caches of the scene's layout (the renderer's draw list) compare it to know they are current.
    std::uint64_t StructureVersion() const { return structureVersion; }

    // Instance ids, unique within the scene, for objects and components.
    int NextInstanceId() { return ++lastInstanceId; }

    // Delivers an application event to every component of every object active in the hierarchy.
    void SendApplicationEvent(ApplicationEvent event);

    // The frame passes, in the order the frame loop calls them (see Engine.h).
    void SetPhase(FramePhase value) { phase = value; }
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines();
    void RunLateUpdates();
    void ResumeEndOfFrameRoutines();
    void FlushDestroys();

    // Calls fn; an exception out of it is logged with the object and component name and what was
    // running, and the frame goes on.
    template <class F>
    void Guarded(Component& component, std::string_view what, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogException(&component, what);
        }
    }
    // Logs the exception being handled; call only inside a catch block.
    static void LogException(const Component* component, std::string_view what);

private:
    friend class Object;
    friend class Component;
    friend class TemplateInstantiator;
    friend class TemplateBuilder;

    // Lifecycle plumbing used by Object and Component.
    void OnComponentAttached(Component& component);
    void ActivateComponent(Component& component);   // object became active: Awake, OnEnable
    void DeactivateComponent(Component& component); // object became inactive: OnDisable, stop routines
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void SetHierarchyActive(Object& object, bool active);
    void Detach(Object& object);
    void Attach(Object& object, Object* parent, std::size_t index);
    void KillSubtree(Object& object);
    // Anything that changes which components get frame calls, or their order, bumps the version.
    void Touch() { ++structureVersion; }
    void RunFramePass(void (Component::*call)(), std::string_view what);

    // The frame list follows each component as it starts, is enabled or disabled, comes or goes
    // with its object, or is destroyed; only a move of listed components in the tree (SetParent,
    // SetSiblingIndex) has it walk the scene again.
    void RefreshFrameEntry(Component& component);
    void NoteMoved(Object& object);
    // Before each frame pass: takes in the components waiting to be listed, in tree order.
    void PrepareFrameList();
    void RebuildFrameList();
    void InsertPendingFrameEntries();

    Time time;
    FramePhase phase = FramePhase::Idle;
    RoutineScheduler routines{time, phase};
    std::vector<Object*> roots;
    std::vector<Component*> startQueue;
    std::vector<Object*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<Object*> graveyard;      // destroyed, detached objects freed at FlushDestroys
    std::vector<Object*> componentSweep; // objects with destroyed components to drop at FlushDestroys
    // The components that get Update/LateUpdate, in tree order. Holes are null (destroyed) or hold a
    // component that is no longer listed (it keeps its slot until the next tidy-up, so that switching
    // it off and on again within a pass keeps its place); frameHoles counts both.
    std::vector<Component*> frameList;
    // Components listed since the last pass, put in their places before the next one.
    std::vector<Component*> framePending;
    std::vector<Component*> frameScratch;
    std::vector<Component*> frameTail;
    std::size_t frameHoles = 0;
    // A listed component moved in the tree: the next pass lists the scene afresh.
    bool frameListStale = false;
    std::uint64_t structureVersion = 0;
    int lastInstanceId = 0;
};

// Shorthands on the current scene.
inline Object* Find(std::string_view name) {
    return Scene::Current().Find(name);
}
inline void Destroy(Object* object) {
    Scene::Current().Destroy(object);
}
inline void DestroyImmediate(Object* object) {
    Scene::Current().DestroyImmediate(object);
}

} // namespace engine
