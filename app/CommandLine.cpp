/*
 * Turns the program's arguments into an Options value by way of a table of rows. ParseCommandLine
 * splits an argument into name and value, finds its row with FindRow and calls the row's apply,
 * which checks the value and writes it into the Options. A refusal comes back as text, to which
 * the parser adds the option's name and value, and parsing stops there. HelpText prints the same
 * table, so a row added in MakeTable is both parsed and listed.
 */
#include "app/CommandLine.h"

#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace app {

namespace {

// Reads the whole text as one number or gives none. std::from_chars skips no leading spaces and
// takes no plus sign, and a number too large for T is an error, so it is refused and not clipped.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Reading stops at the first character that does not fit: "60x" gives 60 with ptr at the x,
    // short of end, and is refused.
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// "YYYY-MM-DDTHH:MM" as a local date and time at the start of that minute; none when it is no such
// minute of the calendar (the 30th of February is refused).
std::optional<engine::LocalDateTime> ParseLocalMinute(std::string_view text) {
    // With the length and separators fixed, the positions below are certain: in "2019-03-09T14:05"
    // the year starts at 0, the month at 5, the day at 8, the hour at 11 and the minute at 14.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') {
        return std::nullopt;
    }
    const auto year = ParseNumber<int>(text.substr(0, 4));
    const auto month = ParseNumber<int>(text.substr(5, 2));
    const auto day = ParseNumber<int>(text.substr(8, 2));
    const auto hour = ParseNumber<int>(text.substr(11, 2));
    const auto minute = ParseNumber<int>(text.substr(14, 2));
    // The day gets no upper limit here, since that depends on the month and year; the round trip
    // below settles it.
    if (!year || !month || !day || !hour || !minute || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    engine::LocalDateTime when;
    when.year = *year;
    when.month = *month;
    when.day = *day;
    when.hour = *hour;
    when.minute = *minute;
    // A day past the month's end comes back from the tick count as another day.
    if (!(engine::LocalDateTime::FromTicks(when.ToTicks()) == when)) {
        return std::nullopt;
    }
    return when;
}

// The order of the rows is the order of the help text. The apply functions capture nothing and
// write only to the Options they are given, so one table serves every parse. They answer none once
// the value is stored, or the text of what was expected.
std::vector<OptionRow> MakeTable() {
    return {
        {"--help", "", "list the options and exit",
         [](Options& o, std::string_view) -> std::optional<std::string> {
             // Parsing goes on after this, so a bad option behind --help still ends in an error.
             o.help = true;
             return std::nullopt;
         }},
        {"--headless", "", "run without a window or sound device (fixed 1/60 s frames)",
         [](Options& o, std::string_view) -> std::optional<std::string> {
             o.headless = true;
             return std::nullopt;
         }},
        {"--frames", "N", "end the run after N frames (headless or window)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             auto frames = ParseNumber<std::int64_t>(value);
             // Zero is refused because Options uses 0 for a run without a frame limit.
             if (!frames || *frames <= 0) {
                 return "expected a positive whole number of frames";
             }
             o.frames = *frames;
             return std::nullopt;
         }},
        {"--size", "WxH", "window size in pixels (default 1280x720)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // "1280x720" splits at index 4 into "1280" and "720". Without an x both halves are
             // none; a second x ends up in the height text, which ParseNumber then refuses.
             const auto x = value.find('x');
             auto width = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(0, x));
             auto height = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(value.substr(x + 1));
             if (!width || !height || *width < 16 || *height < 16 || *width > 16384 || *height > 16384) {
                 return "expected WIDTHxHEIGHT in pixels, each from 16 to 16384, e.g. 1280x720";
             }
             o.width = *width;
             o.height = *height;
             return std::nullopt;
         }},
        {"--content", "DIR", "read the game content from DIR (default: content/ next to vyn)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // An empty path in Options means the default folder, so an empty value is refused
             // here and not quietly taken as the default.
             if (value.empty()) {
                 return "expected a folder";
             }
             o.contentDir = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "keep settings and saves in DIR (default: $XDG_DATA_HOME/vyn)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "expected a folder";
             }
             o.dataDir = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--seed", "N", "seed the game's random source with N, for repeatable runs",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // The type is unsigned, so "-1" is refused and does not wrap round to a huge seed. 0
             // is a real seed, which is why Options marks a missing one with an empty optional.
             auto seed = ParseNumber<std::uint64_t>(value);
             if (!seed) {
                 return "expected a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max());
             }
             o.seed = *seed;
             return std::nullopt;
         }},
        {"--screenshot-at", "FRAME:FILE.png",
         "write what frame FRAME shows (1 is the first) to FILE.png; repeatable",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // The first colon ends the frame number, so the file part may hold colons itself.
             const auto colon = value.find(':');
             auto frame = colon == std::string_view::npos ? std::nullopt
                                                          : ParseNumber<std::int64_t>(value.substr(0, colon));
             const std::string_view file = colon == std::string_view::npos ? "" : value.substr(colon + 1);
             // More than four characters means there is a name before ".png". The ending is
             // compared exactly, so ".PNG" is refused.
             if (!frame || *frame <= 0 || file.size() <= 4 || !file.ends_with(".png")) {
                 return "expected FRAME:FILE.png with a frame number from 1, e.g. 60:title.png";
             }
             // Added to the list, so repeats pile up, where a row such as --size overwrites its
             // earlier value.
             o.screenshots.emplace_back(*frame, std::filesystem::path(file));
             return std::nullopt;
         }},
        {"--screenshot-on", "TEXT:FILE.png",
         "write the frame after the first log line holding TEXT to FILE.png; repeatable",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // Splits at the last colon, since log texts often hold one: "vyn: opening set:a.png"
             // gives the text "vyn: opening set" and the file "a.png".
             const auto colon = value.rfind(':');
             const std::string_view file = colon == std::string_view::npos ? "" : value.substr(colon + 1);
             // A colon at 0 leaves an empty text, which would be found in any log line.
             if (colon == 0 || colon == std::string_view::npos || file.size() <= 4 || !file.ends_with(".png")) {
                 return "expected TEXT:FILE.png, e.g. \"title screen shown:title.png\"";
             }
             o.screenshotsOnLog.emplace_back(std::string(value.substr(0, colon)), std::filesystem::path(file));
             return std::nullopt;
         }},
        {"--quit-on", "TEXT", "end the run at the end of the frame whose log holds TEXT",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // An empty quitOnLog means that no text ends the run, so it cannot be asked for.
             if (value.empty()) {
                 return "expected a text to wait for";
             }
             o.quitOnLog = std::string(value);
             return std::nullopt;
         }},
        {"--input", "FILE", "play the input script FILE instead of the real devices (headless runs)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "expected a file";
             }
             o.inputScript = std::filesystem::path(value);
             return std::nullopt;
         }},
        {"--audio", "", "play sound through the sound device in a headless run too",
         [](Options& o, std::string_view) -> std::optional<std::string> {
             o.audio = true;
             return std::nullopt;
         }},
        {"--games-service", "MODE", "local (sign in at once, the default) or offline (sign-in fails)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             if (value != "local" && value != "offline") {
                 return "expected local or offline";
             }
             // Set for both values, so a later "local" undoes an earlier "offline".
             o.gamesServiceOffline = value == "offline";
             return std::nullopt;
         }},
        {"--language", "en|jp|es", "play in English, Japanese or Spanish",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             if (value != "en" && value != "jp" && value != "es") {
                 return "expected en, jp or es";
             }
             o.language = std::string(value);
             return std::nullopt;
         }},
        {"--dialog", "FILE[:NODE]",
         "open on dialogue FILE of Dialogs/<language>/ at NODE (default Root), skipping the start-up",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             const auto colon = value.find(':');
             // Without a colon the count is npos, and substr then takes the whole value.
             const std::string_view file = value.substr(0, colon);
             // The name becomes part of a resource path: it must stay inside the content folder.
             auto normalised = engine::NormaliseResourcePath(file);
             if (!normalised) {
                 return "expected a dialogue file inside the content folder (" + normalised.Error() + ")";
             }
             o.dialogFile = normalised.Value();
             // Clears the node of an earlier --dialog: after "A:Intro" and then "B", file B must
             // not open at Intro.
             o.dialogNode.reset();
             if (colon != std::string_view::npos) {
                 // "Demo:" has its colon at 4 and a size of 5, so the node would be empty.
                 if (colon + 1 == value.size()) {
                     return "expected a node name after the colon";
                 }
                 o.dialogNode = std::string(value.substr(colon + 1));
             }
             return std::nullopt;
         }},
        {"--set", "NAME", "open set NAME of Sets/ directly, skipping the start-up (its GUI and setup script load with it)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // The name becomes part of a resource path: it must stay inside the content folder.
             auto normalised = engine::NormaliseResourcePath(value);
             if (!normalised) {
                 return "expected a set inside the content folder (" + normalised.Error() + ")";
             }
             // Keeps the normalised name and not the typed one, so later code builds its path from
             // what was checked.
             o.set = normalised.Value();
             return std::nullopt;
         }},
        {"--scene", "NAME", "open scene NAME of Scenes/ directly, skipping the start-up (the demo set: SetDemo)",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // The name becomes part of a resource path: it must stay inside the content folder.
             auto normalised = engine::NormaliseResourcePath(value);
             if (!normalised) {
                 return "expected a scene inside the content folder (" + normalised.Error() + ")";
             }
             o.scene = normalised.Value();
             return std::nullopt;
         }},
        {"--start", "trell|expo|ex",
         "open the TRELL start, the exhibition build's new game or the EX start directly, skipping the start-up",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             if (value != "trell" && value != "expo" && value != "ex") {
                 return "expected trell, expo or ex";
             }
             // When several direct starts are given, DemoDialogue::Start takes the story mode
             // first, then the act, then the set and last the dialogue.
             o.startMode = std::string(value);
             return std::nullopt;
         }},
        {"--act", "0|1|2|3|7|8",
         "begin a fresh story at that act of the bundled story (the acts' defaults up to it, its title card, "
         "time card and set), skipping the start-up",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // DemoDialogue::Start relies on this list: it handles 0 and 8 itself and looks the
             // others up in kActStarts, so a new number here needs a branch or a row there too.
             static constexpr std::string_view acts[] = {"0", "1", "2", "3", "7", "8"};
             if (std::find(std::begin(acts), std::end(acts), value) == std::end(acts)) {
                 return "expected 0, 1, 2, 3, 7 or 8 (acts 4 to 6 are not played by the bundled story)";
             }
             // The value is one of the single digits above, so "7" gives 7.
             o.act = value[0] - '0';
             return std::nullopt;
         }},
        {"--screenshot-after", "N:TEXT:FILE.png",
         "write the frame N frames after a log line holding TEXT to FILE.png, once the one before was seen",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             // The count is before the first colon and the file after the last: TEXT may hold colons.
             const auto first = value.find(':');
             const auto last = value.rfind(':');
             const std::string_view file = last == std::string_view::npos ? "" : value.substr(last + 1);
             // Zero for a missing or unreadable count, which the check below refuses.
             const std::int64_t frames =
                 first == std::string_view::npos ? 0 : ParseNumber<std::int64_t>(value.substr(0, first)).value_or(0);
             // The test on last refuses a lone colon, where first and last are the same, and an
             // empty text: in "30::a.png" they are 2 and 3.
             if (frames <= 0 || last <= first + 1 || file.size() <= 4 || !file.ends_with(".png")) {
                 return "expected N:TEXT:FILE.png with N from 1, e.g. \"30:title screen shown:title.png\"";
             }
             // In "30:title screen shown:title.png" first is 2 and last is 21, so the text is the
             // 18 characters from index 3.
             o.screenshotsAfterLog.push_back(
                 {frames, std::string(value.substr(first + 1, last - first - 1)), std::filesystem::path(file)});
             return std::nullopt;
         }},
        {"--frame-time", "SECONDS",
         "real seconds per frame of a headless run (default 1/60), to play it slower or faster",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             auto seconds = ParseNumber<double>(value);
             // std::from_chars can read "nan" as a double, and comparisons with it are false.
             // Negating the whole range refuses it; testing for too small or too large would let
             // it through.
             if (!seconds || !(*seconds >= 0.001 && *seconds <= 1.0)) {
                 return "expected seconds from 0.001 to 1, e.g. 0.02";
             }
             o.frameTime = *seconds;
             return std::nullopt;
         }},
        // The save slots show when each save was made: a fixed clock makes their pictures repeatable.
        {"--now", "YYYY-MM-DDTHH:MM", "fix the local date and time the game reads, for repeatable runs",
         [](Options& o, std::string_view value) -> std::optional<std::string> {
             auto now = ParseLocalMinute(value);
             if (!now) {
                 return "expected a local date and time from 0001-01-01T00:00 to 9999-12-31T23:59, e.g. "
                        "2019-03-09T14:05";
             }
             o.now = *now;
             return std::nullopt;
         }},
    };
}

// Matches the full name exactly, with no short forms. The pointer leads into the static table and
// stays valid for later use; null means there is no such option.
const OptionRow* FindRow(std::string_view name) {
    for (const OptionRow& row : OptionTable()) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// Built at the first call and shared from then on. Callers get it as const, and FindRow's pointers
// depend on the rows staying where they are.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

engine::Result<Options> ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // The views point into argv and copy nothing; the rows make strings or paths of what they
        // keep.
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so "--quit-on=a=b" waits for "a=b". An argument that
        // does not start with "--" is left whole.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionRow* row = FindRow(name);
        if (!row) {
            return engine::Fail("unknown option " + std::string(arg) + " (vyn --help lists the options)");
        }
        std::string_view value;
        if (!row->valueName.empty()) {
            // An inline value counts even when empty: "--quit-on=" passes "" on to the row and
            // does not take the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc) {
                // Takes the next argument whatever it looks like and steps over it. In "--frames
                // --headless" the value is "--headless", which the row refuses.
                value = argv[++i];
            } else {
                return engine::Fail(row->name + " needs a value: " + row->name + " " + row->valueName);
            }
        } else if (inlineValue) {
            return engine::Fail(row->name + " takes no value");
        }
        // A refusal drops the options gathered so far. "--frames 0" gives "--frames 0: expected a
        // positive whole number of frames".
        if (auto error = row->apply(options, value)) {
            return engine::Fail(row->name + " " + std::string(value) + ": " + *error);
        }
    }
    return options;
}

std::string HelpText() {
    std::string text = "usage: vyn [options]\n"
                       "Plays the bundled demo game in a window, or headless for tests.\n\noptions:\n";
    for (const OptionRow& row : OptionTable()) {
        std::string left = "  " + row.name + (row.valueName.empty() ? "" : " " + row.valueName);
        // The help column starts at 24: "  --frames N" has 12 characters and gets 12 spaces. A
        // left part of 24 or more gets two spaces, so it never runs into the help.
        if (left.size() < 24) {
            left.resize(24, ' ');
        } else {
            left += "  ";
        }
        text += left + row.help + "\n";
    }
    return text;
}

} // namespace app
