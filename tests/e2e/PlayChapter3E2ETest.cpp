// Chapter 3 "The Signal House" and the Epilogue, played headless by the story's pieces as a player
// plays them: the storm and the lamp room, the fuse, the glyph test (won at once, or timed out twice
// with Zarvo's help), the reply typed on the language's keyboard, the keeper's log, the drones cleared;
// then the ending at dawn, the credits (skipped by the EX skip, or watched), the Endless card, the flat
// at Christmas and, from its door, the main menu, whose EX button now opens the warp map. Each run
// checks the log in order, the story's store where it quits and a screenshot of each new screen.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::ExpectStore;
using e2etest::Play;
using e2etest::Playthrough;
using e2etest::StoryStore;
using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;
using testsupport::ExpectShotsMatch;
using testsupport::LogShot;

struct Language {
    std::string code; // "" for English
    std::string suffix;
    std::string reply;
    std::string gridLayout; // the grid keyboard's layout the save screen opens
};

const Language kEnglish{"", "en", "Home", "roman"};
const Language kJapanese{"jp", "jp", "おかえり", "japanese"};
const Language kSpanish{"es", "es", "Home", "roman"};

std::string Shot(const std::string& screen, const Language& language) {
    return "play-ch3-" + screen + "-" + language.suffix + ".png";
}

// Act 3 to the Epilogue's time card: the main path.
void PlayChapterThree(const Language& language) {
    const std::vector<LogShot> shots = {
        {"--- set SignalHouse loaded", Shot("lamp-room", language), 30},     // the storm over the lamp room
        {"--- glyph: a new symbol, 4 to go", Shot("glyphs", language), 20},  // the glyph test's first symbol
        {"--- kana keyboard: open", Shot("keyboard", language), 30},         // the reply's keyboard
        {"--- grid keyboard: open", Shot("save-keyboard", language), 10},    // the log's save screen
        {"--- sidebar Sidebar shows SideBlank", Shot("grid", language), 20}, // the drones at the windows
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("PlayChapter3Main-" + language.suffix);
    const testsupport::GameRun run = Play(out, Playthrough{"3",
                                                           {"ch3-lamp-lit.input", "ch3-grid-cleared.input"},
                                                           language.code,
                                                           "--- time card 22_clear_dawn done",
                                                           shots});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- time card 21_storm_night done",
                        "--- set SignalHouse loaded",
                        "--- set object Logbook: look",
                        "--- set object FuseBox: useFuse",
                        "--- dialogue request SignalHouse node GlyphStart",
                        "--- dialogue request SignalHouse node GlyphRight",
                        "--- dialogue request SignalHouse node GlyphRight",
                        "--- dialogue request SignalHouse node GlyphWon",
                        "--- kana keyboard: done \"\"",
                        "--- kana keyboard: done \"" + language.reply + "\"",
                        "--- set object Logbook: use",
                        "--- text menu SaveMenu(Clone) takes input",
                        "--- grid keyboard: open, " + language.gridLayout + " layout",
                        "--- save menu: saving \"1075\" to Slot0",
                        "--- save menu: saved \"1075\"",
                        "--- set object Lens: use",
                        "--- dialogue request SignalHouse node GridKill",
                        "--- dialogue request SignalHouse node GridClear",
                        "--- advance to act Epilogue",
                        "--- time card 22_clear_dawn done"});
    EXPECT_EQ(run.log.find("node GlyphWrong"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("node GlyphLate"), std::string::npos) << run.log;
    // The lens tapped while the save was written: the set took no input until the write had ended.
    const std::size_t saving = run.log.find("--- save menu: saving");
    const std::size_t saved = run.log.find("--- save menu: saved");
    ASSERT_LT(saving, saved);
    EXPECT_EQ(run.log.substr(saving, saved - saving).find("--- ring: open"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out),
                {{"$chapter", "7"},
                 {"$lampPowered", "true"},
                 {"$inventory_fuse", "false"},
                 {"$transmitterOpen", "true"},
                 {"$glyphHelped", "false"},
                 {"$ach_glyphReader", "true"},
                 {"$reply", language.reply},
                 {"$signalSent", "true"},
                 {"$signalWeak", "false"}},
                "chapter 3, main path");
    // The save the keeper's log opened: named on the grid keyboard, in the first slot.
    const nlohmann::json meta =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump-slot", out / "data/Slot0.meta");
    ASSERT_TRUE(meta.is_object()) << meta.dump();
    EXPECT_EQ(meta.value("DescriptiveName", ""), "1075");
    EXPECT_TRUE(fs::exists(out / "data/Slot0.vyn"));
    ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

TEST(PlayChapter3E2ETest, TheMainPathInEnglish) {
    PlayChapterThree(kEnglish);
}
TEST(PlayChapter3E2ETest, TheMainPathInJapaneseTypesTheReplyOnTheKanaKeyboard) {
    PlayChapterThree(kJapanese);
}
TEST(PlayChapter3E2ETest, TheMainPathInSpanish) {
    PlayChapterThree(kSpanish);
}

// Act 7 to the warp map: the ending, the EX skip of the credits, Endless, the flat's door, the main
// menu's EX button.
void PlayEpilogue(const Language& language) {
    const std::vector<LogShot> shots = {
        {"--- title card Epilogue shown", Shot("epilogue-card", language), 20},
        {"--- set SignalHouse loaded", Shot("dawn", language), 30}, // the ending begins at dawn
        {"--- cutscene credits playing", Shot("credits", language), 20},
        {"--- title card Endless shown", Shot("endless-card", language), 30},
        {"--- set SunsetApartment loaded", Shot("christmas", language), 30},
        {"--- main menu shown", Shot("main-menu-ex", language), 80}, // the EX button lit above the tabs
        {"--- map shown", Shot("warp-map", language), 40},
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("PlayEpilogue-" + language.suffix);
    const testsupport::GameRun run = Play(
        out,
        Playthrough{"7", {"epilogue.input", "main-menu-ex.input"}, language.code, "--- map shown", shots});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- time card 22_clear_dawn done", "--- dialogue request Ending node Root",
                        "--- cutscene credits playing", "--- cutscene credits skipped",
                        "--- advance to act Endless", "--- title card Endless shown",
                        "--- time card christmasday done", "--- set SunsetApartment loaded",
                        "--- set object Door: use", "--- dialogue request Christmas node Door",
                        "--- main menu shown", "Calling the Achievement UI", "--- map shown"});
    ExpectStore(StoryStore(out),
                {{"$ach_finished", "true"}, {"$achPersist_storyFinished", "true"}, {"$use_warp", "true"}},
                "the Epilogue to the warp");
    ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

TEST(PlayChapter3E2ETest, TheEpilogueToTheMainMenuAndTheWarpInEnglish) {
    PlayEpilogue(kEnglish);
}
TEST(PlayChapter3E2ETest, TheEpilogueToTheMainMenuAndTheWarpInJapanese) {
    PlayEpilogue(kJapanese);
}
TEST(PlayChapter3E2ETest, TheEpilogueToTheMainMenuAndTheWarpInSpanish) {
    PlayEpilogue(kSpanish);
}

TEST(PlayChapter3E2ETest, TheGlyphTestTimedOutTwiceIsReadOutByZarvo) {
    const std::vector<LogShot> shots = {
        {"--- text menu DialogMenu takes input: Try again.", "play-ch3-glyphs-late-en.png",
         20}, // Ilse's note
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter3GlyphLate";
    const testsupport::GameRun run =
        Play(out, Playthrough{"3", {"ch3-glyph-late.input"}, "", "--- time card 22_clear_dawn done", shots});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- dialogue request SignalHouse node GlyphStart",
                        "--- dialogue request SignalHouse node GlyphLate", "takes input: Try again.",
                        "--- dialogue request SignalHouse node GlyphStart",
                        "--- dialogue request SignalHouse node GlyphLate", "--- kana keyboard: done \"Home\"",
                        "--- dialogue request SignalHouse node GridClear", "--- advance to act Epilogue"});
    EXPECT_EQ(run.log.find("node GlyphRight"), std::string::npos) << run.log;
    const nlohmann::json store = StoryStore(out);
    ExpectStore(store,
                {{"$chapter", "7"},
                 {"$transmitterOpen", "true"},
                 {"$glyphHelped", "true"},
                 {"$glyphLate", "2"},
                 {"$signalSent", "true"}},
                "chapter 3, the glyph test timed out twice");
    EXPECT_NE(store.value("$ach_glyphReader", std::string()), "true");
    ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

TEST(PlayChapter3E2ETest, TheCreditsWatchedToTheirEndGoOnToEndless) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayEpilogueCreditsWatched";
    const testsupport::GameRun run = Play(
        out, Playthrough{"7", {"epilogue-credits-watched.input"}, "", "--- time card christmasday done", {}});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- cutscene credits playing", "--- cutscene credits ended",
                        "--- advance to act Endless", "--- time card christmasday done"});
    EXPECT_EQ(run.log.find("--- cutscene credits skipped"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out), {{"$chapter", "8"}, {"$ach_finished", "true"}}, "the credits watched");
}

} // namespace
