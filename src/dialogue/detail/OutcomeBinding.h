// The callbacks that screens and mini-games report their outcomes through: each one, when it runs,
// starts the story's dialogue at the node the launching tag named.
#pragma once

#include "src/flow/SceneManager.h"

#include <functional>
#include <string>

namespace game::commands {

// A parameterless outcome callback that asks the scene director for the dialogue node of file: no
// text before the node, the dialogue menu pushed, the node recorded, rollover off. The callback
// keeps its own copies of file and node, so it outlives the tag that made it.
inline std::function<void()> DialogOutcome(std::string file, std::string node) {
    return [file = std::move(file), node = std::move(node)] {
        SceneManager::Instance().LoadDialog(file, node, {}, true, false, false);
    };
}

} // namespace game::commands
