// Component types that templates can name: each registers once, by name, with a factory and a table
// of the fields a template may set.
//
//   engine::RegisterComponent<Mover>("Mover")
//       .Field("speed", &Mover::speed)          // numbers, texts, bools, vectors, colours, enums
//       .Field("path", &Mover::path)            // std::vector<...> of any of these
//       .Field("sound", &Mover::sound)          // engine::Asset<T>: a resource path
//       .Field("target", &Mover::target)        // Object* or SomeComponent*: a path in the template
//       .Extends("Base");                       // takes over the fields of a registered base type
//
// Register at start-up (game::RegisterComponents); the tables are read from the loading thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/templates/FieldCodec.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// A field value read from a template, ready to be set on each new copy.
using FieldSetter = std::function<void(Component&, const InstanceRefs&)>;

struct FieldInfo {
    std::string name;
    // Reads the JSON value at load time; errors name the file and the JSON path (see the context).
    std::function<Result<FieldSetter>(const nlohmann::json&, FieldParseContext&)> parse;
    // Copies the field of a live component to another, remapping references (Instantiate(Object)).
    std::function<void(Component& to, const Component& from, const RemapTable&)> copy;
};

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory factory)
        : name(std::move(name)), type(type), factory(std::move(factory)) {}

    const std::string& Name() const { return name; }
    std::type_index Type() const { return type; }
    std::unique_ptr<Component> Create() const { return factory(); }
    // One instance made once and never attached, for type checks of component references.
    const Component* Prototype() const;

    template <class T, class M>
    ComponentType& Field(std::string fieldName, M T::*member) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_member_function_pointer_v<M T::*>, "a field is a data member");
        FieldInfo info;
        info.name = fieldName;
        info.parse = [member](const nlohmann::json& value,
                              FieldParseContext& context) -> Result<FieldSetter> {
            auto recipe = FieldCodec<M>::Parse(value, context);
            if (!recipe) {
                return std::move(recipe).TakeFailure();
            }
            return FieldSetter(
                [member, r = std::move(recipe).Value()](Component& c, const InstanceRefs& refs) {
                    static_cast<T&>(c).*member = FieldCodec<M>::Make(r, refs);
                });
        };
        info.copy = [member](Component& to, const Component& from, const RemapTable& map) {
            static_cast<T&>(to).*member = FieldCodec<M>::Remap(static_cast<const T&>(from).*member, map);
        };
        return AddField(std::move(info));
    }
    // Takes over the fields of an already registered type (a base class of this one).
    ComponentType& Extends(std::string_view baseName);

    const FieldInfo* FindField(std::string_view fieldName) const;
    const std::vector<FieldInfo>& Fields() const { return fields; }

private:
    ComponentType& AddField(FieldInfo info);

    std::string name;
    std::type_index type;
    Factory factory;
    std::vector<FieldInfo> fields;
    mutable std::once_flag prototypeOnce;
    mutable std::unique_ptr<Component> prototype;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers a type, or answers the one already registered under that name for the same class.
    ComponentType& Register(std::string name, std::type_index type, ComponentType::Factory factory);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

template <class T>
ComponentType& RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    return ComponentRegistry::Instance().Register(std::move(name), typeid(T),
                                                  [] { return std::unique_ptr<Component>(new T()); });
}

} // namespace engine
