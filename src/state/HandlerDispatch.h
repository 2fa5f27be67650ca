// The by-name handler dispatcher's tables: the fixed handler tables of the four busiest tag owners
// and the arguments and visibility of a call. The call itself is Utils::InvokeToTarget.
//
// A class with a fixed table binds its handlers once, before its first instance can receive a
// call (for example in its constructor):
//
//   Typewriter::Typewriter() {
//       static const bool bound = [] {
//           HandlerDispatch::Bind(FixedTable::Typewriter, "PlaySound", &Typewriter::PlaySound);
//           HandlerDispatch::Bind(FixedTable::Typewriter, "End", &Typewriter::End);
//           return true;
//       }();
//   }
//
// Every other class registers its tag commands as non-public operations of its engine message
// table (engine/core/Messages.h); TagOperation adapts a handler that takes the tag result.
#pragma once

#include "engine/core/Messages.h"
#include "src/state/TagCheckResult.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace game {

// The two visibilities in use: tag tables reach non-public operations only; a menu object with its
// public switch on reaches public ones.
enum class BindingFlags : int { NonPublic = 0, Public = 1 };

// The arguments of one call: the tag result of an opening tag, or the message text of a menu object.
struct InvokeArguments {
    const TagCheckResult* tagResult = nullptr;
    std::optional<std::string> text;
};

enum class FixedTable { TazzleText, TextMenu, SetTag, Typewriter };

class HandlerDispatch {
public:
    using Handler = std::function<void(engine::Component&, const TagCheckResult*)>;

    // The handler names of a table in case order.
    static std::span<const std::string_view> Names(FixedTable table);
    // The case number of a name in the table; empty when the table does not hold it.
    static std::optional<int> CaseOf(FixedTable table, std::string_view name);

    // Binds the operation behind a name of a fixed table to a class. Refused (false, logged) for a
    // name the table does not hold, for an alias name ("Keyboard", "EnableBleepBloops",
    // "DisableBleepBloops" run their target operations) and for a second class on one table.
    static bool BindHandler(FixedTable table, std::type_index type, std::string_view name, Handler handler);

    // Binds a member that takes the tag result, or nothing. A member that answers a Routine is
    // started as a routine of the target, as the engine's message tables do.
    template <class T, class R>
    static bool Bind(FixedTable table, std::string_view name, R (T::*member)(const TagCheckResult&)) {
        return BindHandler(
            table, typeid(T), name, [member](engine::Component& target, const TagCheckResult* r) {
                // Called without a tag (a closing tag's handler named in an opening slot), the member
                // gets an empty INVALID result.
                static const TagCheckResult none;
                Finish(target, [&] { return (static_cast<T&>(target).*member)(r ? *r : none); });
            });
    }
    template <class T, class R>
    static bool Bind(FixedTable table, std::string_view name, R (T::*member)()) {
        return BindHandler(table, typeid(T), name,
                           [member](engine::Component& target, const TagCheckResult*) {
                               Finish(target, [&] { return (static_cast<T&>(target).*member)(); });
                           });
    }

    // The fixed table of the target's exact class, if it is one of the four and has bound handlers.
    static std::optional<FixedTable> TableOf(const engine::Component& target);
    // The bound handler of a case (after aliases); nullptr while the class has not bound it.
    static const Handler* Bound(FixedTable table, int caseNumber);

    // Drops every binding. Tests only.
    static void ResetBindingsForTests();

private:
    template <class Call>
    static void Finish(engine::Component& target, Call call) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(call())>, engine::Routine>) {
            target.StartRoutine(call());
        } else {
            call();
        }
    }
};

// Adapts a handler that takes the tag result for an engine message table. Called from a tag it gets
// the tag's result; called by SendMessage with a text it gets an INVALID result whose TagString is
// that text.
template <class T, class R>
engine::MessageTable::Operation TagOperation(R (T::*member)(const TagCheckResult&));

namespace detail {
// The tag result that Utils::InvokeToTarget hands to the operation it is calling on `target`. The
// first read by that target takes it, so calls the handler makes in turn never see it.
const TagCheckResult* TakeTagResultInFlight(const engine::Component& target);
class TagResultScope {
public:
    TagResultScope(const engine::Component& target, const TagCheckResult* result);
    ~TagResultScope();
    TagResultScope(const TagResultScope&) = delete;
    TagResultScope& operator=(const TagResultScope&) = delete;

private:
    const engine::Component* previousTarget;
    const TagCheckResult* previousResult;
};
} // namespace detail

template <class T, class R>
engine::MessageTable::Operation TagOperation(R (T::*member)(const TagCheckResult&)) {
    return [member](engine::Component& target, const std::optional<std::string>& text) {
        auto call = [&](const TagCheckResult& result) -> decltype(auto) {
            return (static_cast<T&>(target).*member)(result);
        };
        auto finish = [&](const TagCheckResult& result) {
            if constexpr (std::is_same_v<std::remove_cvref_t<R>, engine::Routine>) {
                target.StartRoutine(call(result));
            } else {
                call(result);
            }
        };
        if (const TagCheckResult* inFlight = detail::TakeTagResultInFlight(target)) {
            finish(*inFlight);
            return;
        }
        TagCheckResult fromText;
        fromText.TagString = text.value_or(std::string());
        finish(fromText);
    };
}

} // namespace game
