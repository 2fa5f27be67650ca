// The scene director's operations that menus ask for. The screens behind several of them (the pause
// menu, slot loading, the set menu) grow with the game flow; until then each request does its share on
// the game state and says in the log what it was asked.
#include "src/flow/SceneManager.h"

#include "src/dialogue/DialogManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"
#include "src/ui/SetMenu.h"

#include "engine/platform/Log.h"

namespace game {

void SceneManager::LoadDialog(std::string dialogFileName, std::string node, std::string prepend,
                              bool pushMenu, bool noUpdate, bool rollover) {
    engine::Log("--- dialogue request " + dialogFileName + " node " + (node.empty() ? "Root" : node));
    lastDialogRequest = DialogRequest{dialogFileName, node, prepend, pushMenu, noUpdate, rollover};
    ++dialogRequestCount;
    // An empty node is no node: the file's "Root", with the node part of block counters left empty.
    DialogManager::Instance().LoadDialog(
        dialogFileName, node.empty() ? std::nullopt : std::optional<std::string>(node), true,
        prepend.empty() ? std::nullopt : std::optional<std::string>(prepend), pushMenu, noUpdate, rollover);
}

} // namespace game
