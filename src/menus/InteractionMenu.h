// The verb ring that opens beside a selected set object ("look", "talk", "use", "item"). The input
// manager files it, and every input handler on its object or below it, in its second list, so the
// ring hears each event after every other handler.
//
// For now the part that input dispatch and the printer rely on: the type, the process-wide
// instance and the open flag. The ring itself grows here on the set-menu base.
#pragma once

#include "src/ui/InputHandler.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace game {

class InteractionMenu : public InputHandler {
public:
    // The process-wide ring, or null.
    static InteractionMenu* singleton() { return instance.Get(); }
    // Whether the ring is open.
    static inline bool MenuIsOpen = false;

    // Called with the chosen verb, or when the player leaves the ring without a choice.
    std::function<void(const std::string&)> onSelect;
    std::function<void()> onExited;

    // The set menu's mask: SELECT, the directions, the shoulders, BACK, the trigger holds, BACK_NO_KB.
    InputFlag InputFlags() const override { return static_cast<InputFlag>(0x6B801F); }
    void HandleInput(const InputEvent&) override {}

    static void Register();

protected:
    void Awake() override;

private:
    static inline engine::Ref<InteractionMenu> instance;
};

} // namespace game
