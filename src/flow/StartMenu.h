// The title screen of the layouts "Menus/StartMenu" and "Menus/JPStartMenu": the edition mark flashes
// in, a white flash covers the screen while the title starts to build up, the notice and version lines
// fade in under a black cover, then the prompt line blinks. The screen takes the menu stack once the
// title has built up; a press or tap then leads to the tabbed main menu. When nobody presses for the
// blinking period (`introTime`), the opening cutscene runs and the game comes back to the title screen.
// A music timer plays "TitleScreen" 128 s after the sequence started.
//
// Exactly one way out is taken: the blink decides once, when it stops, whether input arrived; a press
// after that moment does nothing.
#pragma once

#include "src/ui/Menu.h"

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

namespace game {

class TazzleSprite;
class TazzleText;

class StartMenu : public Menu {
public:
    // Template: the title logo, its second layer, the edition mark and its letter part.
    TazzleSprite* Title7731Main = nullptr;
    TazzleSprite* Title7731Secondary = nullptr;
    TazzleSprite* Zarvo = nullptr;
    TazzleSprite* VYNZarvo = nullptr;
    // Template: the full-screen white flash and the black cover over the notice and version lines;
    // their colours change at run time.
    TazzleSprite* FlashMesh = nullptr;
    TazzleSprite* CopyMesh = nullptr;
    // Template: the prompt line, the notice line and the version line.
    TazzleText* PlayMain = nullptr;
    TazzleText* CopyrightMain = nullptr;
    TazzleText* VersionMain = nullptr;
    // Template: the animations of the title (its build-up, idle loop, exit) and of its second layer.
    std::string MainLoadAnimation = "build";
    std::string SecondaryLoadAnimation = "build";
    std::string TitleCycleAnim = "cycle";
    std::string TitleExitAnim = "exit";
    // Template: the sound effects at the start of the sequence and on leaving by input.
    std::string openingSound;
    std::string playSound;
    // Seconds the prompt line blinks before the opening cutscene.
    float introTime = 15;
    // A press or tap has arrived; the first one counts, later ones do nothing.
    bool gotInput = false;

    // The pieces the screen plays with: the main variants, chosen when it starts.
    TazzleSprite* title = nullptr;
    TazzleSprite* secondTitle = nullptr;
    TazzleSprite* mark = nullptr;
    TazzleSprite* letterMark = nullptr;
    TazzleText* play = nullptr;
    TazzleText* copyright = nullptr;
    TazzleText* version = nullptr;
    std::string loadAnimation;

    // How the screen left: none yet, to the main menu, or to the opening cutscene.
    enum class Exit { None, MainMenu, Cutscene };
    Exit exit = Exit::None;
    // Times the prompt line was switched on or off.
    int blinkCount = 0;

    InputFlag InputFlags() const override { return InputFlag::SELECT | InputFlag::TAP; }
    void HandleInput(const InputEvent& inputEvent) override;

    // The seconds the music timer waits before "TitleScreen".
    static constexpr float kMusicDelay = 128;
    // The version line: the director's version text, "M" and the language mark.
    static std::string VersionText(const std::string& versionString, bool japanese);

    static void Register();

protected:
    void Start() override;

private:
    engine::Routine RunStartMenuTitle();
    engine::Routine RunStartMenuBlink();
    engine::Routine StartMusicTimer();
    engine::Routine WhilePlaying(TazzleSprite* sprite);
    engine::RoutineHandle musicTimer;
    // The blink has stopped and decided the way out: later presses are not taken.
    bool leaving = false;
};

} // namespace game
