// The vyn command line: the options, one row each in OptionTable(), and the parser over them.
#pragma once

#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    // Ends the run after this many frames; 0 plays until the game or the player quits.
    std::int64_t frames = 0;
    int width = 1280;
    int height = 720;
    // Content root; empty: content/ next to the executable.
    std::filesystem::path contentDir;
    // Per-user data folder; empty: the platform default (engine/storage/DataFolder.h).
    std::filesystem::path dataDir;
    // Seed of the game's random source; none: seeded from the system.
    std::optional<std::uint64_t> seed;
    // Frames (1 is the first) to write as PNG files, in the order given.
    std::vector<std::pair<std::int64_t, std::filesystem::path>> screenshots;
    // Screenshots taken when a log line holds a text: the text and the PNG file, in the order given.
    std::vector<std::pair<std::string, std::filesystem::path>> screenshotsOnLog;
    // The run ends at the end of the frame in which a log line holds this text; empty: no such end.
    std::string quitOnLog;
    // Headless input script; empty: none (a window run reads the real devices).
    std::filesystem::path inputScript;
    // A headless run with sound through SDL_mixer instead of the silent clock.
    bool audio = false;
    // The games service signs in ("local") or refuses every sign-in ("offline", for tests).
    bool gamesServiceOffline = false;
    // The game's language: "en", "jp" or "es"; empty: as the settings hold it (English at first).
    std::string language;
    // The dialogue file (under "Dialogs/<language>/") and node the run opens on; empty: none.
    std::string dialogFile;
    std::optional<std::string> dialogNode;
    // The set (under "Sets/") the run opens directly in the scene "DialogDemo", skipping the start-up;
    // empty: none.
    std::string set;
    // The scene (under "Scenes/") the run opens directly, skipping the start-up; empty: the start-up
    // (the setup scripts, "Main", the instruction overlay, the splash and the title screen), or the
    // dialogue demo scene "DialogDemo" when a dialogue or a set is named.
    std::string scene;
    // A story mode the run opens directly in the scene "DialogDemo", skipping the start-up: "trell"
    // (the TRELL start), "expo" (the exhibition build's new game) or "ex" (the EX start); empty: none.
    std::string startMode;
    // The act a fresh story opens at directly in the scene "DialogDemo", skipping the start-up (a
    // developer's start for one act of the bundled story: 0 to 3, 7 or 8); none: no such start.
    std::optional<int> act;

    // Screenshots taken some frames after the frame whose log line holds a text (--screenshot-after).
    struct LateShot {
        std::int64_t framesAfter = 1;
        std::string text;
        std::filesystem::path file;
    };
    std::vector<LateShot> screenshotsAfterLog;
    // Real seconds per frame of a headless run; none: the engine's own step of 1/60 s.
    std::optional<double> frameTime;
    // The local date and time the game reads all run long (--now); none: the device's clock.
    std::optional<engine::LocalDateTime> now;
};

// One option. A switch has no valueName; an option with one takes "--name VALUE" or "--name=VALUE".
// `apply` stores the value in the options, or answers why it is not acceptable. Options may be
// given more than once; each time applies.
struct OptionRow {
    std::string name;
    std::string valueName;
    std::string help;
    std::function<std::optional<std::string>(Options&, std::string_view value)> apply;
};

const std::vector<OptionRow>& OptionTable();

// Reads argv[1..]. Errors name the option and say what was expected.
engine::Result<Options> ParseCommandLine(int argc, const char* const* argv);

// The usage text that --help prints, with every row of the table.
std::string HelpText();

} // namespace app
