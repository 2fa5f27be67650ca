// The callbacks that screens and mini-games report their outcomes through: each one, when it runs,
// starts the story's dialogue at the node the launching tag named.
#pragma once

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/state/Installed.h"

#include "engine/platform/Log.h"

#include <functional>
#include <string>
#include <string_view>

namespace game::commands {

// A parameterless outcome callback that asks the scene director for the dialogue node of file: no
// text before the node, the dialogue menu pushed, the node recorded, rollover off. The callback
// keeps its own copies of file and node, so it outlives the tag that made it.
inline std::function<void()> DialogOutcome(std::string file, std::string node) {
    return [file = std::move(file), node = std::move(node)] {
        Installed<DialogueDirector>::Get().LoadDialog(file, node, {}, true, false, false);
    };
}

// As DialogOutcome, for outcomes that may stay unbound: a node the file does not have is reported
// now, when the tag runs, and gives no callback, so the screen goes its own way instead of ending the
// dialogue on a missing node when the outcome fires.
inline std::function<void()> DialogOutcomeIfNodeExists(std::string_view tagName, std::string file,
                                                       std::string node) {
    if (!DialogManager::Instance().CheckDialog(file, node)) {
        engine::LogWarning("--- " + std::string(tagName) + ": the dialogue \"" + file + "\" has no node \"" +
                           node + "\"; that outcome is left unbound");
        return nullptr;
    }
    return DialogOutcome(std::move(file), std::move(node));
}

} // namespace game::commands
