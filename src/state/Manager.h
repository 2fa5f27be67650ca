// The base of the game's service singletons: one component per service under the scene object
// "Managers", found or created on the first read of the service's `Instance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <string_view>

namespace game {

// A service derives from Manager, names its scene object and keeps its own slot:
//
//   class DrinkManager : public Manager {
//   public:
//       static constexpr std::string_view ObjectName = "DrinkManager";
//       static DrinkManager& Instance() { return GetInstance<DrinkManager>(instance); }
//       void Init() override;
//   private:
//       static inline engine::Ref<DrinkManager> instance;
//   };
//
// The service lives as long as its scene object; once that is destroyed, the next read binds a new
// one and runs `Init` again.
class Manager : public engine::Component {
public:
    // The service's own set-up; runs each time `GetInstance` binds an instance.
    virtual void Init() = 0;

    // Set when the application quits, so that bookkeeping of torn-down objects can be skipped.
    static bool ShuttingDown() { return shuttingDown; }
    static void SetShuttingDown(bool value) { shuttingDown = value; }

    // The bound instance, else the active object named T::ObjectName (made under "Managers" when
    // missing) with its T component (added when missing), whose Init then runs.
    template <class T>
    static T& GetInstance(engine::Ref<T>& slot) {
        if (T* bound = slot.Get(); bound != nullptr && !bound->IsDestroyed()) {
            return *bound;
        }
        engine::Object* object = FindOrCreateServiceObject(T::ObjectName);
        T* service = object->GetComponent<T>();
        if (service == nullptr) {
            service = object->AddComponent<T>();
        }
        slot = engine::Ref<T>(service);
        service->Init();
        return *service;
    }

protected:
    void OnApplicationQuit() override { shuttingDown = true; }

private:
    static engine::Object* FindOrCreateServiceObject(std::string_view name);

    static inline bool shuttingDown = false;
};

} // namespace game
