// Listens to the keyboard for three fixed key sequences: the warp (ten keys: the chapter select
// from a fresh story), the companion (six keys, only once "$companion_met" is true: unlocks the
// companion) and the panic switch (ten keys, completed only at the main menu). A key that breaks a
// sequence is not tried as the start of another; nothing is listened to while a keyboard is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"

#include <array>
#include <vector>

namespace game {

class CheatManager : public engine::Component {
public:
    enum class CodeType { Warp = 0, Companion = 1, Panic = 2, None = 3 };

    CheatManager();

    // The key names of each sequence, in order.
    static const std::vector<const char*>& SequenceNames(CodeType code);

    CodeType _listeningForCode = CodeType::None;
    // Each sequence's keys and its position.
    std::array<std::vector<engine::Key>, 3> sequences;
    std::array<int, 3> positions{};

    // One key that went down.
    void KeyDown(engine::Key key);

    static void Register();

protected:
    void Update() override;

private:
    void Complete(CodeType code);
};

} // namespace game
