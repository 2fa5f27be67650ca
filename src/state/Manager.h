// The base of the game's service singletons: one component per service, started in one place at
// start-up (game::StartServices), read through the service's `Instance`, and stopped in reverse
// order in one pass at teardown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <string_view>
#include <vector>

namespace game {

// A service derives from Manager and names its scene object:
//
//   class DrinkManager : public Manager {
//   public:
//       static constexpr std::string_view ObjectName = "DrinkManager";
//       static DrinkManager& Instance() { return GetInstance<DrinkManager>(); }
//       void Init() override;
//   };
//
// `Manager::Start<DrinkManager>(scene)` binds it, once, at start-up. Reading `Instance` before the
// start or after `StopAll` (or once its object was destroyed) logs which service was asked for and
// aborts: a service never makes itself on the way.
class Manager : public engine::Component {
public:
    // The service's own set-up; runs once, when `Start` binds the instance.
    virtual void Init() = 0;

    // Set when the application quits, so that bookkeeping of torn-down objects can be skipped.
    static bool ShuttingDown() { return shuttingDown; }
    static void SetShuttingDown(bool value) { shuttingDown = value; }

    // Binds T on the scene's active object named T::ObjectName when one is placed (its T component
    // added when missing), else on a new object of that name under the root "Managers" (the
    // scene's, else made), and runs its Init. The service's root is kept across scene loads. Starting a
    // running service is a fault (logged, the running one answers).
    template <class T>
    static T& Start(engine::Scene& scene) {
        if (T* running = slot<T>.Get()) {
            ReportStartedTwice(T::ObjectName);
            return *running;
        }
        engine::Object* object = ServiceObject(scene, T::ObjectName);
        T* service = object->GetComponent<T>();
        if (service == nullptr) {
            service = object->AddComponent<T>();
        }
        slot<T> = engine::Ref<T>(service);
        running.push_back({T::ObjectName, engine::Ref<Manager>(service), [] {
                               slot<T> = {};
                           }});
        service->Init();
        return *service;
    }

    // Stops every started service in the reverse order of their start, in one pass: each object is
    // destroyed at once (its OnDestroy still finds the services started before it), then the
    // "Managers" root. Services whose object went earlier are only unbound.
    static void StopAll();

    // The started services' names in start order, for diagnostics and tests.
    static std::vector<std::string_view> RunningNames();

protected:
    void OnApplicationQuit() override { shuttingDown = true; }

    // The started instance of T; before its start or after its stop, a logged abort naming it.
    template <class T>
    static T& GetInstance() {
        if (T* bound = slot<T>.Get()) {
            return *bound;
        }
        NotRunning(T::ObjectName);
    }
    // The started instance of T, or nullptr: for the few calls that may come on the way out.
    template <class T>
    static T* GetInstanceOrNull() {
        return slot<T>.Get();
    }

private:
    struct RunningService {
        std::string_view name;
        engine::Ref<Manager> service;
        void (*unbind)();
    };

    static engine::Object* ServiceObject(engine::Scene& scene, std::string_view name);
    [[noreturn]] static void NotRunning(std::string_view name);
    static void ReportStartedTwice(std::string_view name);

    template <class T>
    static inline engine::Ref<T> slot;
    static inline std::vector<RunningService> running;
    static inline engine::Ref<engine::Object> servicesRoot; // "Managers", kept across loads
    static inline bool shuttingDown = false;
};

} // namespace game
