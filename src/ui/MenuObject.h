// Forwards a selection to a named operation of another scene object: a scene wires a button, a
// text-menu line or a message ("<sendMessage target=... message=OnSelection>") to an operation the
// scene names, without code of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class MenuObject : public engine::Component {
public:
    // Scene fields.
    engine::Ref<engine::Object> target;
    // The operation's name; a name no component of the target has does nothing.
    std::string function;
    // The operation's single argument; an empty message calls it with none.
    std::string message;
    // Reach the target's public operations; else its non-public (tag command) ones.
    bool publicFunction = false;

    // Calls `function` on the components of `target`, in component order, through the by-name
    // dispatcher.
    void OnSelection();

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();
};

} // namespace game
