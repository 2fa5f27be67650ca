/*
 * Turns a selection into a call, by name, on the components of another scene object. Register and
 * Messages make the fields and OnSelection reachable by name; OnSelection then resolves the
 * target, builds the argument and hands one component after another to Utils::InvokeToTarget.
 */
#include "src/ui/MenuObject.h"

#include "src/state/HandlerDispatch.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

#include <vector>

namespace game {

const engine::MessageTable& MenuObject::Messages() {
    static const auto table =
        engine::MessageTable::For<MenuObject>().Public("OnSelection", &MenuObject::OnSelection);
    return table;
}

void MenuObject::Register() {
    engine::RegisterComponent<MenuObject>("MenuObject")
        .Field("target", &MenuObject::target)
        .Field("function", &MenuObject::function)
        .Field("message", &MenuObject::message)
        .Field("publicFunction", &MenuObject::publicFunction);
}

void MenuObject::OnSelection() {
    engine::Object* receiver = target.Get();
    // A target that no longer resolves or a blank function name ends the call here, before any
    // component is touched.
    if (receiver == nullptr || function.empty()) {
        return;
    }
    InvokeArguments arguments;
    if (!message.empty()) {
        arguments.text = message;
    }
    const BindingFlags flags = publicFunction ? BindingFlags::Public : BindingFlags::NonPublic;
    // The scene object's operations are those of its components. Held by reference: an operation
    // may destroy components of the target.
    std::vector<engine::Ref<engine::Component>> components;
    for (const auto& component : receiver->Components()) {
        components.emplace_back(component.get());
    }
    for (const auto& held : components) {
        // Asked anew on each turn, because an earlier call in this loop may have destroyed this
        // component; it is then skipped.
        if (engine::Component* component = held.Get()) {
            Utils::InvokeToTarget(function, *component, arguments, flags);
        }
    }
}

} // namespace game
