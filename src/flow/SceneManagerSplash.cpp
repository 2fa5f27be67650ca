// The splash and the moves to a main-menu screen: the maker's logo, the fade to the title screen, the
// fade to the tabbed main menu (or to the title screen itself) and the return from the game to the
// splash. Each screen change goes behind the full-screen overlay; every main-menu load sets up what a
// return to the menus needs: a clear stage, the blocking variables reset, the title music and the
// store's lock released.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MouseFollow.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {

void SceneManager::FadeOutAndInForMainMenu() {
    // Two opposite fades of one length side by side: each frame shows whichever wrote last.
    StartRoutine(FadeOverlay(TransitionsFadeTime, false));
    StartRoutine(FadeOverlay(TransitionsFadeTime, true));
}

void SceneManager::SplashIntro() {
    StartRoutine(SplashIntroRoutine());
}

engine::Routine SceneManager::SplashIntroRoutine() {
    // The logo's sound plays at full volume; the player's own level comes back afterwards.
    const float playerVolume = AudioManager::SFXVolume();
    AudioManager::SetSFXVolume(1);
    engine::Routine load = LoadObjectToSceneRoot("quorvel");
    co_await std::move(load);
    AudioManager::Instance().PlaySound("QuorvelLogoNoise", 1);
    co_await engine::Seconds(0.1);
    engine::Ref<TazzleSprite> logo;
    if (engine::Object* loaded = _loadedGo.Get()) {
        logo = loaded->GetComponentInChildren<TazzleSprite>();
        loaded->SetPosition(loaded->Position() + engine::Vector3{133.05f, 33.95f, 0});
    }
    if (TazzleSprite* sprite = logo.Get()) {
        sprite->PlayNamedAnimation("start");
    } else {
        engine::LogError("--- the logo \"quorvel\" has no sprite; the splash goes on without it");
    }
    engine::Log("--- splash logo shown");
    while (logo && logo->isPlaying()) {
        co_await engine::NextFrame();
    }
    engine::Log("--- splash logo built");
    co_await engine::Seconds(2);
    AudioManager::SetSFXVolume(playerVolume);
    FadeToStartScreen();
}

void SceneManager::FadeToStartScreen() {
    AudioManager::Instance().StopMusic(false);
    StartRoutine(FadeToMainMenuRoutine(LanguageManager::IsJapanese() ? "JPStartMenu" : "StartMenu", false,
                                       true, true, true));
}

void SceneManager::FadeToMainMenu(const std::string& menu, bool playTheme, bool unblock, bool clear,
                                  bool titlescreen) {
    StartRoutine(FadeToMainMenuRoutine(menu, playTheme, unblock, clear, titlescreen));
}

void SceneManager::LetsGoToMainMenu() {
    StartRoutine(FadeToMainMenuRoutine("MainMenu", true, true, true, false));
}

engine::Routine SceneManager::FadeToMainMenuRoutine(std::string menu, bool playTheme, bool unblock,
                                                    bool clear, bool titlescreen) {
    InputManager::SetBlocked(true);
    cutsceneSkipping = false;
    engine::Routine cover = FadeOverlay(TransitionsFadeTime, false);
    co_await std::move(cover);
    if (clear) {
        ClearSceneRootObjects();
    }
    LoadMainMenu(menu, playTheme, clear, titlescreen);
    // The screen loads meanwhile.
    co_await engine::Seconds(WaitBeforeMenuTime);
    engine::Routine reveal = FadeOverlay(titlescreen ? TransitionsFadeTime * 4 : TransitionsFadeTime, true);
    co_await std::move(reveal);
    if (setMenu) {
        setMenu->activeRegion = {};
    }
    InputManager::SetBlocked(!unblock);
    Paused = false;
    engine::Log("--- main menu screen shown");
}

void SceneManager::LoadMainMenu(std::string menu, bool playTheme, bool clear, bool fromTitlescreen) {
    inMainMenu = true;
    if (MouseFollow* follower = cursor.Get()) {
        follower->HideCursor(false);
    }
    if (menu.empty()) {
        menu = LanguageManager::IsJapanese() ? "JPMainMenu" : "MainMenu";
    }
    StartRoutine(LoadMainMenuRoutine(std::move(menu), playTheme, clear, fromTitlescreen));
}

engine::Routine SceneManager::LoadMainMenuRoutine(std::string menu, bool playTheme, bool clear,
                                                  bool fromTitlescreen) {
    // Leaving the game for the menus keeps what was played; the title screen has nothing new.
    if (!fromTitlescreen) {
        (void)Memory::FlushToStorage(false, false);
    }
    if (clear) {
        ClearSceneRootObjects();
    }
    AudioManager& audio = AudioManager::Instance();
    audio.Clear();
    // A story left in the middle of a locked stretch goes back to where the lock was taken. Rolled
    // back first, so that the snapshot cannot bring back a music or pause block the menus must not have.
    const std::string blockUnlock = InvariantNumber::ToLower(Memory::Get("$block_unlock", false).Text());
    if (blockUnlock == Memory::BOOLEAN_TRUE) {
        Memory::UnlockAndRestore();
        // After the snapshot is back, which may hold the switch itself from before the lock.
        Memory::Set("$block_unlock", false);
    }
    Memory::Set("$block_music", false);
    Memory::Set("$block_pause", false);
    if (playTheme) {
        audio.playMusic("7731", 0.8f, 1, false, false, true, true, false);
    }
    engine::Routine load = LoadObjectToSceneRoot("Menus/" + menu);
    co_await std::move(load);
    Memory::Set("$expodemo", ExpoDemo);
    Memory::Set("$warp_enabled", WarpEnabled);
    Memory::Set("$use_warp", false);
    engine::Log("--- main menu " + menu + " loaded");
}

void SceneManager::FadeToSplashIntro() {
    StartRoutine(FadeToSplashIntroRoutine());
}

engine::Routine SceneManager::FadeToSplashIntroRoutine() {
    engine::Log("--- back to the splash intro");
    AudioManager& audio = AudioManager::Instance();
    audio.Clear();
    audio.StopMusic(false);
    InputManager::SetBlocked(true);
    engine::Routine cover = FadeOverlay(TransitionsFadeTime, false);
    co_await std::move(cover);
    audio.Clear();
    ClearSceneRootObjects();
    engine::Routine reveal = FadeOverlay(TransitionsFadeTime, true);
    co_await std::move(reveal);
    // Input stays blocked through the splash; the fade to the title screen releases it.
    StartRoutine(SplashIntroRoutine());
}

} // namespace game
