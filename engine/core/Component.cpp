/*
 * Ties a component to the scene that runs it, always by way of the owning object, so GetScene and
 * GetTime need an attached component. Delayed by-name calls are built on routines: Invoke starts
 * one that waits and then looks the name up in the component's message table, and the handles kept
 * in invokes let CancelInvoke stop it.
 */
#include "engine/core/Component.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplates.h"
#include "engine/platform/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

Scene& Component::GetScene() const {
    return object->GetScene();
}

const Time& Component::GetTime() const {
    return object->GetScene().GetTime();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Before it is attached or after it is destroyed, a component just stores the flag and the
    // scene hears nothing.
    if (!object || destroyed) {
        return;
    }
    object->GetScene().Touch();
    if (value) {
        object->GetScene().EnableComponent(*this);
    } else {
        object->GetScene().DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && object && object->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    if (const SceneTemplates* templates = SceneTemplates::Installed()) {
        if (const std::string* name = templates->RegisteredName(*this)) {
            return *name;
        }
    }
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangled text is allocated with malloc, hence the free below; on failure the mangled
    // name is used. "engine::Panel" becomes "Panel".
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const auto colons = text.rfind("::");
    return colons == std::string::npos ? text : text.substr(colons + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested, so a disabled component on an active object can still start
    // routines.
    if (destroyed || !object || !object->ActiveInHierarchy()) {
        LogWarning("routine not started: " + (object ? object->Name() : std::string("?")) + "/" + TypeName() +
                   " is inactive or destroyed");
        return {};
    }
    return object->GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (object) {
        object->GetScene().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (object) {
        object->GetScene().Routines().StopAll(this);
    }
}

namespace {

// The name is taken by value because the coroutine must own it across the wait. An operation that
// itself returns a Routine is started separately by the table's adapter, so CancelInvoke no longer
// reaches it.
Routine InvokeLater(Component& self, std::string name, double delaySeconds) {
    co_await Seconds(delaySeconds);
    const MessageTable* table = self.GetMessageTable();
    const MessageTable::Operation* operation = table ? table->Find(name) : nullptr;
    if (!operation) {
        LogWarning("Invoke: " + self.GetObject().Name() + "/" + self.TypeName() + " has no operation " +
                   name);
        co_return;
    }
    (*operation)(self, std::nullopt);
}

} // namespace

void Component::Invoke(std::string name, double delaySeconds) {
    // Finished handles are dropped on each call, so repeated Invokes do not grow the list without
    // end.
    std::erase_if(invokes, [](const RoutineHandle& handle) { return handle.IsDone(); });
    invokes.push_back(StartRoutine(InvokeLater(*this, std::move(name), delaySeconds)));
}

void Component::CancelInvoke() {
    for (const auto& handle : invokes) {
        StopRoutine(handle);
    }
    invokes.clear();
}

} // namespace engine
