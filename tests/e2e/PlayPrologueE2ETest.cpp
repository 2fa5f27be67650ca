// The Prologue played as a player plays it: from a first launch (the overlay, the title, the main
// menu's New Game, the Prologue card, the opening cutscene) through the Sunset Apartment's beats (the
// drawer, the clock, the phone and the cell put together, the numbers at the window, the sound tuner
// and the music tuner on the radio, Zarvo's choice) to the door, whose line advances the story to
// Chapter 1. The main path runs in every language, each in a run of its own; the silent path (Vyn
// says it's nothing) in English, begun by --act 0.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::Play;
using e2etest::Playthrough;
using testsupport::LogShot;

const std::string kAdvanced = "--- time card 21_fog_morning done";

// The log of the prologue itself, after the apartment's load, in the order a player meets it.
const std::vector<std::string> kPrologueBeats = {
    "--- set SunsetApartment loaded",
    "--- set object Desk: use",
    "--- item pop-up: ",
    "--- set object Clock: look",
    "--- set object Clock: use",
    "--- inventory: the options of $inventory_phone",
    "--- dialogue request Prologue node PhoneCell",
    "--- dialogue request Prologue node WindowLook",
    "--- sound tuner shows 77.31",
    "--- sound tuner plays Numbers7731",
    "--- sound tuner closed",
    "--- music tuner plays ",
    "--- music tuner closed",
    "--- dialogue request Zarvo node Root",
    "--- text menu DialogMenu takes input: ",
    "--- dialogue request Prologue node DoorUse",
    "--- advance to act Chapter 1",
    "--- title card Chapter 1 shown",
    kAdvanced,
};

// What the store holds once the door has advanced the act, by the answer given to Zarvo.
std::vector<std::pair<std::string, std::string>> StoreAtTheAdvance(bool toldZarvo) {
    const std::string told = toldZarvo ? "true" : "false";
    return {{"$chapter", "1"},           {"$toldZarvo", told},     {"$zarvoHelps", told},
            {"$show_vyn", "true"},       {"$tunedRadio", "true"},  {"$inventory_radio", "true"},
            {"$heardNumbers", "true"},   {"$phoneOn", "true"},     {"$inventory_phoneOn", "true"},
            {"$inventory_cell", "false"}, {"$zarvoAtDoor", "false"}};
}

struct LanguageCase {
    const char* language; // "" for English
    const char* code;     // the reference names' suffix
    const char* mainMenu; // the main menu's template in that language
    const char* firstChoice;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.code;
}

// A shot of each new screen of the main path, named play-prologue-<screen>-<language>.png.
std::vector<LogShot> MainPathShots(const LanguageCase& c) {
    const auto named = [&](const char* screen) {
        return std::string("play-prologue-") + screen + "-" + c.code + ".png";
    };
    return {{"--- title screen shown", named("title")},
            {"--- main menu: new game", named("main-menu")},
            {"--- title card Prologue shown", named("card")},
            {"--- printer DialogBox holds after page", named("apartment")},
            {"--- inventory: the options of $inventory_phone", named("combine")},
            {"--- sound tuner plays Numbers7731", named("tuner")},
            {std::string("--- text menu DialogMenu takes input: ") + c.firstChoice, named("choice")},
            {"--- title card Chapter 1 shown", named("chapter1-card")}};
}

class PlayPrologueMainPath : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PlayPrologueMainPath, FromTheStartUpToChapterOneWithZarvoTold) {
    const LanguageCase& c = GetParam();
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / (std::string("PlayPrologueMain-") + c.code);
    const std::vector<LogShot> shots = MainPathShots(c);
    const testsupport::GameRun run =
        Play(out, Playthrough{"", {"front-new-game.input", "prologue-main.input"}, c.language, kAdvanced, shots});
    testsupport::ExpectRunWithoutFaults(run);
    testsupport::ExpectInOrder(run, {"--- instructions shown", "--- title screen shown",
                                     std::string("--- main menu ") + c.mainMenu + " loaded",
                                     "--- main menu: new game", "--- title card Prologue shown",
                                     "--- time card 20_sunset_night done", "--- cutscene opening ended"});
    testsupport::ExpectInOrder(run, kPrologueBeats);
    testsupport::ExpectInOrder(run, {std::string("--- text menu DialogMenu takes input: ") + c.firstChoice});
    e2etest::ExpectStore(e2etest::StoryStore(out), StoreAtTheAdvance(true), std::string("main path ") + c.code);
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayPrologueMainPath,
                         ::testing::Values(LanguageCase{"", "en", "MainMenu", "Tell him about Ilse."},
                                           LanguageCase{"jp", "jp", "JPMainMenu", "イルゼのことを話す。"},
                                           LanguageCase{"es", "es", "MainMenu", "Hablarle de Ilse."}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.code);
                         });

// --act 0 begins the same new game without the start-up: the pieces after the front one are the same.
TEST(PlayPrologueSilentPath, FromActZeroToChapterOneWithZarvoToldNothing) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayPrologueSilent";
    const testsupport::GameRun run = Play(out, Playthrough{"0", {"prologue-silent.input"}, "", kAdvanced, {}});
    testsupport::ExpectRunWithoutFaults(run);
    testsupport::ExpectInOrder(run, {"vyn: beginning a fresh story at act 0", "--- title card Prologue shown",
                                     "--- time card 20_sunset_night done", "--- cutscene opening ended"});
    testsupport::ExpectInOrder(run, kPrologueBeats);
    testsupport::ExpectInOrder(run, {"--- text menu DialogMenu takes input: Tell him about Ilse."});
    EXPECT_EQ(run.log.find("--- instructions shown"), std::string::npos) << run.log;
    e2etest::ExpectStore(e2etest::StoryStore(out), StoreAtTheAdvance(false), "silent path");
}

} // namespace
