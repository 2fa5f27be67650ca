// The base of every component: behaviour attached to a scene object, called by the frame loop.
#pragma once

#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MessageTable;
class Object;
class Scene;
class Time;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object this component is attached to; valid from AddComponent until it is destroyed.
    Object& GetObject() const { return *object; }
    Scene& GetScene() const;
    const Time& GetTime() const;

    // A disabled component gets no Update/LateUpdate; its routines keep running.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    int InstanceId() const { return instanceId; }
    // True once destroyed (at once for DestroyImmediate, at the end of the frame for Destroy).
    bool IsDestroyed() const { return destroyed; }
    // The registered template type name, else the class name without namespace (for logs).
    std::string TypeName() const;

    // Runs the routine up to its first wait and then once per frame as its waits allow, until it
    // ends, is stopped, or this component's object is deactivated or destroyed. Starting on an
    // inactive object logs a warning and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls this component's by-name operation `name` (see Messages.h) after `delaySeconds` of
    // scaled game time; it runs as a routine of this component.
    void Invoke(std::string name, double delaySeconds);
    // Cancels every pending Invoke of this component.
    void CancelInvoke();

    // This class's by-name operations; nullptr when it has none. Classes with operations override
    // it to answer their static table (see Messages.h).
    virtual const MessageTable* GetMessageTable() const { return nullptr; }

    // A handle that expires when the component is destroyed (see Ref.h).
    std::weak_ptr<const void> LifeToken() const { return lifeToken; }

protected:
    // Creation: Awake once, when the object is first active (inside Instantiate/AddComponent).
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object; OnDisable when that ends.
    virtual void OnEnable() {}
    // Once, before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Once, when destroyed (after OnDisable).
    virtual void OnDestroy() {}

    // Application events, delivered to every component of the objects active in the hierarchy.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Scene;
    friend class RoutineScheduler;
    friend class TemplateBuilder;

    Object* object = nullptr;
    int instanceId = 0;
    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
    bool enabled = true;
    bool awoken = false;  // Awake ran
    bool live = false;    // OnEnable ran without a matching OnDisable
    bool started = false; // Start ran
    bool queuedToStart = false;
    bool destroyed = false;
    int routineCount = 0; // routines of this component still running (stops are cheap when 0)
    // The scene's frame list (Scene.h): whether the component gets Update and LateUpdate (started,
    // enabled, not destroyed, on an object active in the hierarchy), its slot in the list (-1 for
    // none), and whether it waits to be put in.
    bool inFrame = false;
    bool framePending = false;
    int frameSlot = -1;
    std::vector<RoutineHandle> invokes;
};

} // namespace engine
