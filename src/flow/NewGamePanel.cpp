/*
 * Shows either the animated picture or the language selector, depending on ExpoDemo, and starts a
 * new game when the page is chosen. Run prepares the page for a preview as well as for a choice;
 * Trigger makes sure of it first.
 */
#include "src/flow/NewGamePanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void NewGamePanel::Register() {
    engine::RegisterComponent<NewGamePanel>("NewGamePanel")
        .Extends("Panel")
        .Field("newGameSprite", &NewGamePanel::newGameSprite)
        .Field("newGameSpriteAnimStart", &NewGamePanel::newGameSpriteAnimStart)
        .Field("newGameSpriteAnimLoop", &NewGamePanel::newGameSpriteAnimLoop)
        .Field("newGameWarning", &NewGamePanel::newGameWarning)
        .Field("languageSelector", &NewGamePanel::languageSelector)
        .Field("languageMenu", &NewGamePanel::languageMenu);
}

void NewGamePanel::Run() {
    engine::Object* picture = newGameSprite != nullptr ? &newGameSprite->GetObject() : nullptr;
    ShowPart(newGameWarning, false);
    if (SceneManager::Instance().ExpoDemo) {
        ShowPart(picture, false);
        ShowPart(languageSelector, true);
        if (languageMenu != nullptr) {
            menu = languageMenu;
        }
    } else {
        ShowPart(languageSelector, false);
        ShowPart(picture, true);
        if (newGameSprite != nullptr) {
            // Started only with a sprite, since PictureRoutine uses it without a test of its own.
            StartRoutine(PictureRoutine());
        }
    }
    Panel::Run();
}

engine::Routine NewGamePanel::PictureRoutine() {
    TazzleSprite* sprite = newGameSprite;
    sprite->PlayNamedAnimations({newGameSpriteAnimStart, newGameSpriteAnimLoop});
    // Checked once per frame, so the loop animation starts in the first frame that finds the
    // joined one stopped.
    while (sprite->isPlaying()) {
        co_await engine::NextFrame();
    }
    sprite->PlayNamedAnimation(newGameSpriteAnimLoop);
}

void NewGamePanel::Trigger() {
    // The page may be chosen before a preview has run it.
    RunIfNotRan(*this);
    SceneManager::Instance().NewGame();
}

} // namespace game
