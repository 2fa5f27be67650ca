// One slot per interface for the implementation that a higher layer installs at start-up.
//
// A lower folder that must reach a higher one (the store asking the scene director for the active
// objects, a menu starting a dialogue) declares a narrow interface of its own and reads it here; the
// higher folder implements it and installs itself, and tests install fakes:
//
//   struct StoreDirector { virtual std::vector<std::string> ActiveObjects() = 0; ... };
//   Installed<StoreDirector>::Get().ActiveObjects();
//
//   // in the director's start-up
//   Installed<StoreDirector>::Install(this);
//
// Asking for an interface that nothing installed is a fault of start-up order: `Get` logs which
// interface was missing and aborts, instead of quietly doing nothing.
#pragma once

#include "engine/platform/Log.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

template <class Interface>
class Installed {
public:
    // The installed implementation; aborts when there is none.
    static Interface& Get() {
        if (current == nullptr) {
            engine::LogError(std::string("--- no implementation installed for ") + typeid(Interface).name());
            std::abort();
        }
        return *current;
    }

    // The installed implementation, or null; for callers that have a sound behaviour without one
    // (a menu drawn in a test scene with no director).
    static Interface* GetOrNull() { return current; }

    static void Install(Interface* implementation) { current = implementation; }

    // Removes `implementation` if it is the one installed; a later implementation that replaced it
    // stays, so tearing down an old owner never unplugs its successor.
    static void Uninstall(const Interface* implementation) {
        if (current == implementation) {
            current = nullptr;
        }
    }

private:
    static inline Interface* current = nullptr;
};

// Installs an implementation for the scope of a test or of an owner's lifetime, restoring the one
// that was installed before.
template <class Interface>
class ScopedInstall {
public:
    explicit ScopedInstall(Interface* implementation) : previous(Installed<Interface>::GetOrNull()) {
        Installed<Interface>::Install(implementation);
    }
    ~ScopedInstall() { Installed<Interface>::Install(previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Interface* previous;
};

} // namespace game
