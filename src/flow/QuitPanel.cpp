/*
 * Hooks the quit page's back line up to the tab row and, while WarpEnabled is set, swaps the base
 * panel's run for a picture animation and lets a trigger start the warp.
 */
#include "src/flow/QuitPanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void QuitPanel::Register() {
    engine::RegisterComponent<QuitPanel>("QuitPanel")
        .Extends("Panel")
        .Field("quitSprite", &QuitPanel::quitSprite);
}

void QuitPanel::Start() {
    Panel::Start();
    // The back line of the page's text menu; its quit line acts by its own `<quit>`.
    auto* lines = dynamic_cast<TextMenu*>(menu);
    // The cast gives null both for no menu and for a menu of another type; either way only the
    // base start applies.
    if (lines == nullptr) {
        return;
    }
    if (lines->tags.empty()) {
        lines->BuildTags();
    }
    // The menu keeps this callback, so it holds a Ref, which tests false once the page is
    // destroyed, instead of a bare this.
    const engine::Ref<QuitPanel> self(this);
    lines->OnSelection = [self](const std::string& line) {
        if (self && IsBackLine(line)) {
            LeavePanel(*self);
        }
    };
}

void QuitPanel::Run() {
    if (SceneManager::Instance().WarpEnabled) {
        if (quitSprite != nullptr) {
            quitSprite->PlayNamedAnimation("WARP");
        }
        return;
    }
    Panel::Run();
}

void QuitPanel::Trigger() {
    RunIfNotRan(*this);
    if (SceneManager::Instance().WarpEnabled) {
        SceneManager::Instance().SetupWarp();
    }
}

} // namespace game
