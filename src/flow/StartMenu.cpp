/*
 * Runs the title screen as routines that work side by side. Start hides the two quads, picks the
 * pieces and launches the title sequence; with a second title present, that sequence starts the
 * music timer and later the blink routine. The blink routine waits for the title's build-up, takes
 * the menu stack and polls gotInput, which HandleInput sets, until a press or the timeout picks
 * the exit. A layout may lack pieces, so the helpers skip null ones.
 */
#include "src/flow/StartMenu.h"

#include "src/audio/AudioManager.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

void Show(engine::Component* piece, bool shown) {
    if (piece != nullptr) {
        piece->GetObject().SetActive(shown);
    }
}

float Alpha(const TazzleSprite* quad) {
    return quad != nullptr ? quad->tintColor.a : 0;
}

void SetColor(TazzleSprite* quad, engine::Color color) {
    if (quad != nullptr) {
        quad->SetTintColor(color);
    }
}

// Replaces the alpha alone and keeps the quad's red, green and blue, whereas SetColor overwrites
// all four.
void SetAlpha(TazzleSprite* quad, float alpha) {
    if (quad != nullptr) {
        engine::Color color = quad->tintColor;
        color.a = alpha;
        quad->SetTintColor(color);
    }
}

void Play(TazzleSprite* sprite, const std::string& animation) {
    if (sprite != nullptr) {
        sprite->GetObject().SetActive(true);
        sprite->PlayNamedAnimation(animation);
    }
}

} // namespace

// A version string "1.2" in Japanese gives "1.2M" followed by JP inside the colour tag; the
// version itself stays untinted.
std::string StartMenu::VersionText(const std::string& versionString, bool japanese) {
    return versionString + "M" +
           (japanese ? "<color=123,218,218>JP</color>" : "<color=123,218,218>EN</color>");
}

void StartMenu::Start() {
    // The quads start see-through; a layout without one leaves it as drawn.
    SetAlpha(FlashMesh, 0);
    SetAlpha(CopyMesh, 0);
    // The routines play with these copies, so they must be filled before RunStartMenuTitle is
    // started below.
    title = Title7731Main;
    secondTitle = Title7731Secondary;
    mark = Zarvo;
    letterMark = VYNZarvo;
    play = PlayMain;
    copyright = CopyrightMain;
    version = VersionMain;
    loadAnimation = MainLoadAnimation;
    InputManager::SetBlocked(false);
    StartRoutine(RunStartMenuTitle());
}

engine::Routine StartMenu::WhilePlaying(TazzleSprite* sprite) {
    while (sprite != nullptr && sprite->isPlaying()) {
        co_await engine::NextFrame();
    }
}

engine::Routine StartMenu::RunStartMenuTitle() {
    AudioManager& audio = AudioManager::Instance();
    if (secondTitle == nullptr) {
        // A layout with the title alone shows it; it neither blinks nor times out.
        co_await engine::Seconds(1);
        audio.PlaySound(openingSound, 1);
        Show(title, true);
        co_return;
    }
    // Started ahead of the first wait, so its delay counts from here. The handle is kept because
    // the cutscene exit has to stop the timer.
    musicTimer = StartRoutine(StartMusicTimer());
    co_await engine::Seconds(3.5);
    audio.PlaySound(openingSound, 1);
    Play(letterMark, "flash");
    co_await engine::Seconds(2);
    Play(mark, "zarvo");
    co_await engine::Seconds(0.5);
    co_await engine::Seconds(3);
    // The flash begins about 9 s after the music timer: 3.5 + 2 + 0.5 + 3.
    Show(FlashMesh, true);
    // The null test is needed: Alpha gives 0 for a missing quad, which would keep this loop
    // running forever. From 0 the steps are 0.5 and 1, so the screen is white after two frames and
    // the pieces can be swapped behind it.
    while (FlashMesh != nullptr && Alpha(FlashMesh) < 1) {
        SetAlpha(FlashMesh, Alpha(FlashMesh) + 0.5f);
        co_await engine::NextFrame();
    }
    Show(mark, false);
    Show(letterMark, false);
    Show(secondTitle, true);
    Play(title, loadAnimation);
    Play(secondTitle, SecondaryLoadAnimation);
    co_await engine::Seconds(0.8);
    while (FlashMesh != nullptr && Alpha(FlashMesh) > 0) {
        SetAlpha(FlashMesh, Alpha(FlashMesh) - 0.1f);
        co_await engine::NextFrame();
    }
    // Not awaited: the blink routine waits for the title's build-up while this one goes on to
    // uncover the notice and version lines.
    StartRoutine(RunStartMenuBlink());
    // The cover turns opaque black before the two lines are switched on, so they appear only as it
    // fades, over about 20 frames at 0.05 each.
    SetColor(CopyMesh, {0, 0, 0, 1});
    co_await engine::Seconds(1);
    Show(copyright, true);
    Show(version, true);
    if (version != nullptr) {
        version->SetText(VersionText(SceneManager::Instance().VersionString, LanguageManager::IsJapanese()));
    }
    while (CopyMesh != nullptr && Alpha(CopyMesh) > 0) {
        SetColor(CopyMesh, {0, 0, 0, Alpha(CopyMesh) - 0.05f});
        co_await engine::NextFrame();
    }
}

engine::Routine StartMenu::RunStartMenuBlink() {
    co_await WhilePlaying(title);
    if (title != nullptr) {
        title->PlayNamedAnimation(TitleCycleAnim);
    }
    MenuManager::PushMenu(this);
    if (play != nullptr) {
        play->SetText(LanguageManager::Check(play->Text()));
    }
    Show(play, true);
    engine::Log("--- title screen shown");
    // Each pass takes 0.4 off introTime and waits 0.4 s. The default 15 gives 38 passes, about
    // 15.2 s; the even count leaves the prompt line switched on. A press is noticed only when the
    // current wait ends.
    while (!gotInput && introTime > 0) {
        introTime -= 0.4f;
        if (play != nullptr) {
            engine::Object& line = play->GetObject();
            line.SetActive(!line.ActiveSelf());
        }
        ++blinkCount;
        co_await engine::Seconds(0.4);
    }
    // The way out is decided here, once: a press after this moment is not taken.
    leaving = true;
    const bool pressed = gotInput;
    // Taken from the flag and not from introTime, so a press during the very last wait still leads
    // to the main menu.
    exit = pressed ? Exit::MainMenu : Exit::Cutscene;
    InputManager::SetBlocked(false);
    if (pressed) {
        AudioManager::Instance().PlaySound(playSound, 1);
    }
    Play(title, TitleExitAnim);
    co_await WhilePlaying(title);
    Show(secondTitle, false);
    co_await engine::Seconds(0.5);
    Show(title, false);
    Show(play, false);
    SceneManager& director = SceneManager::Instance();
    if (pressed) {
        engine::Log("--- title screen: to the main menu");
        director.LoadMainMenu("", true, false, true);
    } else {
        engine::Log("--- title screen: the opening cutscene");
        // Without this the timer could start the title music during the cutscene. The callback
        // below captures nothing, so it holds no pointer to this menu.
        StopRoutine(musicTimer);
        director.LaunchCutscene("opening", [] { SceneManager::Instance().FadeToStartScreen(); });
    }
}

engine::Routine StartMenu::StartMusicTimer() {
    co_await engine::Seconds(kMusicDelay);
    AudioManager::Instance().playMusic("TitleScreen", 1, 1, false, false, true, true, false);
}

void StartMenu::HandleInput(const InputEvent& inputEvent) {
    if (gotInput || leaving || !Any(inputEvent.Flags & (InputFlag::SELECT | InputFlag::TAP))) {
        return;
    }
    gotInput = true;
    // RunStartMenuBlink lifts this block once it sees gotInput, before the exit animation plays.
    InputManager::SetBlocked(true);
    engine::Log("--- title screen pressed");
}

void StartMenu::Register() {
    engine::RegisterComponent<StartMenu>("StartMenu")
        .Extends("Menu")
        .Field("Title7731Main", &StartMenu::Title7731Main)
        .Field("Title7731Secondary", &StartMenu::Title7731Secondary)
        .Field("Zarvo", &StartMenu::Zarvo)
        .Field("VYNZarvo", &StartMenu::VYNZarvo)
        .Field("FlashMesh", &StartMenu::FlashMesh)
        .Field("CopyMesh", &StartMenu::CopyMesh)
        .Field("PlayMain", &StartMenu::PlayMain)
        .Field("CopyrightMain", &StartMenu::CopyrightMain)
        .Field("VersionMain", &StartMenu::VersionMain)
        .Field("MainLoadAnimation", &StartMenu::MainLoadAnimation)
        .Field("SecondaryLoadAnimation", &StartMenu::SecondaryLoadAnimation)
        .Field("TitleCycleAnim", &StartMenu::TitleCycleAnim)
        .Field("TitleExitAnim", &StartMenu::TitleExitAnim)
        .Field("openingSound", &StartMenu::openingSound)
        .Field("playSound", &StartMenu::playSound)
        .Field("introTime", &StartMenu::introTime);
}

} // namespace game
