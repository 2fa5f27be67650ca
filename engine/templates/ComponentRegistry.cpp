/*
 * Keeps the table of component types under two keys, name and C++ class, and builds each type's
 * list of settable fields. Register creates an entry and hands back a reference on which Field and
 * Extends calls are chained; Find and FindByType then look entries up and answer null for unknown
 * ones. The name map owns the entries and the class map only points at them, so both must change
 * together.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/platform/Log.h"

namespace engine {

const Component* ComponentType::Prototype() const {
    // Built on first request; call_once lets several threads ask at the same time and still runs
    // the factory once.
    std::call_once(prototypeOnce, [&] { prototype = factory(); });
    return prototype.get();
}

ComponentType& ComponentType::AddField(FieldInfo info) {
    for (FieldInfo& field : fields) {
        if (field.name == info.name) {
            // A repeated name replaces the earlier entry in place, so a field declared after
            // Extends overrides the inherited one.
            field = std::move(info);
            return *this;
        }
    }
    fields.push_back(std::move(info));
    return *this;
}

ComponentType& ComponentType::Extends(std::string_view baseName) {
    const ComponentType* base = ComponentRegistry::Instance().Find(baseName);
    if (!base) {
        LogError("component type " + name + " extends unregistered type " + std::string(baseName));
        return *this;
    }
    // Copies the entries as they are now; fields added to the base later do not arrive here. Names
    // this type already has keep their own definition.
    for (const FieldInfo& field : base->fields) {
        if (!FindField(field.name)) {
            fields.push_back(field);
        }
    }
    return *this;
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Register(std::string name, std::type_index type,
                                           ComponentType::Factory factory) {
    if (auto it = byName.find(name); it != byName.end()) {
        if (it->second->Type() == type) {
            return *it->second;
        }
        LogError("component type name " + name + " registered again for another class; the later one wins");
        // The class entry goes first, because erasing the name entry destroys the ComponentType
        // that both it->second and the pointer in byType refer to.
        byType.erase(it->second->Type());
        byName.erase(it);
    }
    auto owned = std::make_unique<ComponentType>(name, type, std::move(factory));
    ComponentType& registered = *owned;
    byType[type] = &registered;
    byName.emplace(std::move(name), std::move(owned));
    return registered;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

} // namespace engine
