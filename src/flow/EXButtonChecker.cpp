/*
 * Decides at Start whether the EX button is offered: EnableButton links it with the menu and
 * starts Appear, DisableButton hides it. The button's takeInput is switched off in Start and on
 * again at the end of Appear, so that it does not answer while its panel and jewel are still
 * animating.
 */
#include "src/flow/EXButtonChecker.h"

#include "src/audio/AudioManager.h"
#include "src/flow/PanelMenu.h"
#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/SingleButton.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void EXButtonChecker::Register() {
    engine::RegisterComponent<EXButtonChecker>("EXButtonChecker")
        .Field("mainMenu", &EXButtonChecker::mainMenu)
        .Field("exButton", &EXButtonChecker::exButton)
        .Field("panel", &EXButtonChecker::panel)
        .Field("jewel", &EXButtonChecker::jewel);
}

void EXButtonChecker::Start() {
    if (exButton != nullptr) {
        exButton->takeInput = false;
    }
    if (SceneManager::Instance().EXWarpOpen()) {
        EnableButton();
    } else {
        DisableButton();
    }
}

void EXButtonChecker::EnableButton() {
    if (mainMenu == nullptr || exButton == nullptr) {
        return;
    }
    mainMenu->LinkMenu(exButton, InputFlag::UP);
    exButton->LinkMenu(mainMenu, InputFlag::DOWN);
    const engine::Ref<PanelMenu> menu(mainMenu);
    const engine::Ref<SingleButton> button(exButton);
    // Only the menu's own UP link is put back here. The callback holds Refs and tests them, since
    // either object may be gone by the time it runs.
    mainMenu->onClearLinkages = [menu, button] {
        if (menu && button) {
            menu->LinkMenu(button.Get(), InputFlag::UP);
        }
    };
    StartRoutine(Appear());
}

void EXButtonChecker::DisableButton() {
    if (exButton != nullptr) {
        exButton->GetObject().SetActive(false);
    }
}

engine::Routine EXButtonChecker::Appear() {
    while (mainMenu != nullptr && !mainMenu->takeInput) {
        co_await engine::NextFrame();
    }
    if (panel != nullptr) {
        panel->PlayNamedAnimation("appear");
    }
    AudioManager::Instance().PlaySound("EXButtonAppear", 1);
    co_await engine::Seconds(1);
    if (jewel != nullptr) {
        jewel->PlayNamedAnimation("appear");
        // Without a jewel the button answers one second after the sound starts; with one, input
        // also waits for its animation to end.
        while (jewel->isPlaying()) {
            co_await engine::NextFrame();
        }
    }
    if (exButton != nullptr) {
        exButton->takeInput = true;
    }
}

} // namespace game
