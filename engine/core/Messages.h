// Calls by operation name: each component class that receives them keeps one static table of its
// by-name operations, split into public and non-public ones. SendMessage and the game's tag
// dispatcher look names up there; there is no other reflection.
//
//   class Panel : public engine::Component {
//   public:
//       static const engine::MessageTable& Messages();
//       const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
//       void UpdateVariables();
//   private:
//       void Close(const std::string& arg);
//   };
//   const engine::MessageTable& Panel::Messages() {
//       static const auto table = engine::MessageTable::For<Panel>(&Base::Messages())  // base optional
//           .Public("UpdateVariables", &Panel::UpdateVariables)
//           .NonPublic("Close", &Panel::Close);
//       return table;
//   }
//
// An operation takes no argument, a text (empty when none is given), or an optional text; one
// returning a Routine is started as a routine of the receiving component.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

class Object;

enum class Visibility { Public, NonPublic };

class MessageTable {
public:
    using Operation = std::function<void(Component&, const std::optional<std::string>&)>;

    // A table whose look-ups fall back to the base class's table.
    explicit MessageTable(const MessageTable* base = nullptr) : base(base) {}

    // Starts a table of class T; member functions of T may be added directly.
    template <class T>
    static MessageTable For(const MessageTable* base = nullptr) {
        static_assert(std::is_base_of_v<Component, T>);
        return MessageTable(base);
    }

    MessageTable& Add(std::string name, Visibility visibility, Operation operation) {
        (visibility == Visibility::Public ? publicOps : nonPublicOps)[std::move(name)] = std::move(operation);
        return *this;
    }
    template <class T, class F>
    MessageTable& Public(std::string name, F T::*member) {
        return Add(std::move(name), Visibility::Public, Adapt<T>(member));
    }
    template <class T, class F>
    MessageTable& NonPublic(std::string name, F T::*member) {
        return Add(std::move(name), Visibility::NonPublic, Adapt<T>(member));
    }
    MessageTable& Public(std::string name, Operation operation) {
        return Add(std::move(name), Visibility::Public, std::move(operation));
    }
    MessageTable& NonPublic(std::string name, Operation operation) {
        return Add(std::move(name), Visibility::NonPublic, std::move(operation));
    }

    // The operation of that visibility here or in a base table; nullptr when none.
    const Operation* Find(std::string_view name, Visibility visibility) const {
        const auto& ops = visibility == Visibility::Public ? publicOps : nonPublicOps;
        if (auto it = ops.find(std::string(name)); it != ops.end()) {
            return &it->second;
        }
        return base ? base->Find(name, visibility) : nullptr;
    }
    // Either visibility, public first.
    const Operation* Find(std::string_view name) const {
        if (const Operation* op = Find(name, Visibility::Public)) {
            return op;
        }
        return Find(name, Visibility::NonPublic);
    }

private:
    template <class T, class F>
    static Operation Adapt(F T::*member) {
        static_assert(std::is_member_function_pointer_v<F T::*>, "by-name operations are member functions");
        return [member](Component& target, const std::optional<std::string>& arg) {
            T& self = static_cast<T&>(target);
            using Ptr = F T::*;
            auto call = [&]() -> decltype(auto) {
                if constexpr (std::is_invocable_v<Ptr, T&>) {
                    return std::invoke(member, self);
                } else if constexpr (std::is_invocable_v<Ptr, T&, const std::optional<std::string>&>) {
                    return std::invoke(member, self, arg);
                } else {
                    static_assert(std::is_invocable_v<Ptr, T&, const std::string&>,
                                  "a by-name operation takes nothing, a text or an optional text");
                    return std::invoke(member, self, arg.value_or(std::string()));
                }
            };
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(call())>, Routine>) {
                target.StartRoutine(call());
            } else {
                call();
            }
        };
    }

    const MessageTable* base;
    std::unordered_map<std::string, Operation> publicOps;
    std::unordered_map<std::string, Operation> nonPublicOps;
};

// Calls operation `name` on every component of the object (not its children) whose table has it,
// either visibility, in component order. An inactive object, or no receiver, does nothing; with
// requireReceiver a missing receiver is logged. Exceptions are logged and the others still run.
void SendMessage(Object& object, std::string_view name, const std::optional<std::string>& arg = std::nullopt,
                 bool requireReceiver = false);
// As SendMessage, reaching only operations of the given visibility (script text that names an
// operation may reach the public ones only).
void SendMessage(Object& object, std::string_view name, const std::optional<std::string>& arg,
                 Visibility only, bool requireReceiver = false);

} // namespace engine
