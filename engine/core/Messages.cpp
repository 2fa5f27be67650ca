/*
 * Delivers a by-name call to the components of one object. Both SendMessage overloads end in Send,
 * which looks the name up in each component's message table, with or without a visibility limit,
 * and runs the match through the scene's Guarded.
 */
#include "engine/core/Messages.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <string>
#include <vector>

namespace engine {

namespace {

void Send(Object& object, std::string_view name, const std::optional<std::string>& arg,
          const std::optional<Visibility>& only, bool requireReceiver) {
    // This return comes before the receiver check, so an inactive object logs no error even with
    // requireReceiver.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
        return;
    }
    // Receivers may add or destroy components; walk a snapshot and skip the destroyed.
    std::vector<Component*> targets;
    for (const auto& component : object.Components()) {
        targets.push_back(component.get());
    }
    bool received = false;
    for (Component* component : targets) {
        if (component->IsDestroyed()) {
            continue;
        }
        const MessageTable* table = component->GetMessageTable();
        const MessageTable::Operation* operation =
            table ? (only ? table->Find(name, *only) : table->Find(name)) : nullptr;
        if (!operation) {
            continue;
        }
        // Set before the call, so an operation that throws still counts as a receiver.
        received = true;
        object.GetScene().Guarded(*component, name, [&] { (*operation)(*component, arg); });
    }
    if (!received && requireReceiver) {
        LogError("SendMessage " + std::string(name) + " has no receiver on " + object.Name());
    }
}

} // namespace

void SendMessage(Object& object, std::string_view name, const std::optional<std::string>& arg,
                 bool requireReceiver) {
    Send(object, name, arg, std::nullopt, requireReceiver);
}

// With Visibility::Public, a name found just among the non-public operations counts as having no
// receiver.
void SendMessage(Object& object, std::string_view name, const std::optional<std::string>& arg,
                 Visibility only, bool requireReceiver) {
    Send(object, name, arg, only, requireReceiver);
}

} // namespace engine
