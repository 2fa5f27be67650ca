// The start-up component of the scene "Main": once the platform script loader and the games-services
// sign-in have both reported, it restores the settings, brings back what outlives a new game (the
// jukebox unlocks, the achievements' first-use flags), stores the platform, language, date and launch
// count, shows the instruction overlay and starts the splash. Its fields are scene values.
#pragma once

#include "src/state/LocalizationCode.h"

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <string>

namespace game {

class Startup : public engine::Component {
public:
    // The version text of the title screen and the main menu.
    std::string Version;
    // The content version: the option loaders store it in "version".
    int VersionValue = 0;
    // The exhibition start mode, and whether that build shows a quit tab.
    bool ExpoDemo = false;
    bool ExpoDemoQuitTab = false;
    // Voice lines on.
    bool VoiceOverEnabled = true;

    // The instruction overlay's template and how long it stays without a press or a touch.
    static constexpr std::string_view InstructionOverlay = "ZarvoInstructions";
    static constexpr float InstructionSeconds = 5;

    // Every start is in English; the command line's --language (authors, tests) sets this to start in
    // another language instead.
    static inline std::optional<LocalizationCode> startLanguage;

    // Shows the overlay until 5 s have passed since it appeared, the primary mouse button is held or a
    // touch is on the screen (looked at from the frame it appears in), then removes it.
    engine::Routine ShowInstructionRoutine();

    static void Register();

protected:
    void Start() override;

private:
    engine::Routine StartUpRoutine();
    // The steps between the sign-in and the overlay, at once.
    void ApplySettings();
};

} // namespace game
