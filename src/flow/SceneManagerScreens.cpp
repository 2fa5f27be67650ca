// The scene director's part in the screens that the story opens: the in-game text menu's lines.
#include "src/flow/SceneManager.h"

#include "src/ui/TextMenu.h"

#include "engine/platform/Log.h"

namespace game {
namespace {

engine::Routine SetMenuTextAtEndOfFrame(engine::Ref<TextMenu> menu, std::string text) {
    co_await engine::EndOfFrame();
    if (TextMenu* live = menu.Get()) {
        live->SetMenuText(text, nullptr, false, false);
    }
}

} // namespace

void SceneManager::SetMenuText(const std::string& text) {
    if (!_mainMenu) {
        engine::LogWarning("--- the GUI has no text menu; its lines are dropped: " + text);
        return;
    }
    StartRoutine(SetMenuTextAtEndOfFrame(_mainMenu, text));
}

} // namespace game
