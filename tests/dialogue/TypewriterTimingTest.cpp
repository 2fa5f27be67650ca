// The printer's timing: letters per frame at several text speeds, punctuation pauses, holds, skips
// and clearing, stepped frame by frame.
#include "tests/dialogue/PrinterFixture.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace printertest {
namespace {

using game::LocalizationCode;
using game::Typewriter;

// Each row gives one letter's time twice, as a duration and as the number of 60 Hz frames that
// cover it, rounded up: 0.05 / 2.2 is about 0.0227 s, or 1.36 frames, so 2. Change both together.
struct SpeedCase {
    const char* name;
    float textSpeed;
    LocalizationCode language;
    bool noSkip;
    int framesPerLetter; // at 60 frames a second; a letter always takes at least one frame
    float secondsPerLetter;
};

class LettersPerFrame : public PrinterFixture, public ::testing::WithParamInterface<SpeedCase> {};

// A wait that ends between two frames is noticed at the next one, and the following wait starts
// from there, so the gaps stay equal instead of catching up: six frames for a wait of 5.45 at the
// slowest speed.
TEST_P(LettersPerFrame, EachLetterTakesItsTimeAtSixtyFrames) {
    const SpeedCase& c = GetParam();
    Typewriter::SetTextSpeed(c.textSpeed);
    game::LanguageManager::SetLocalization(c.language);
    const std::string page = c.language == LocalizationCode::JP ? "あいうえおかきくけこ" : "abcdefghij";
    printer->SetText(page, 0, false, false, false, c.noSkip);
    // Frame numbers, counted from the request, at which the shown text grew.
    std::vector<int> frames;
    // Sizes are in bytes, three to a kana, so the Japanese page is 30 long. The cap of 600 frames
    // ends the loop if printing stalls; the slowest row needs about 60.
    for (int frame = 1; frame <= 600 && Shown().size() < page.size(); ++frame) {
        const std::size_t before = Shown().size();
        stepper.Step();
        if (Shown().size() != before) {
            frames.push_back(frame);
        }
    }
    // Ten growths for the 30 bytes of the Japanese page also show that a kana appears whole, not
    // byte by byte.
    ASSERT_EQ(frames.size(), 10u) << Shown();
    // Starts at the second letter, as the first has none before it to measure from.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i] - frames[i - 1], c.framesPerLetter) << "letter " << i;
    }
}

// Frames of one millisecond measure the letter time itself, which the 60 Hz test sees only rounded
// up to whole frames.
TEST_P(LettersPerFrame, TenLettersTakeTenTimesTheLetterTime) {
    const SpeedCase& c = GetParam();
    Typewriter::SetTextSpeed(c.textSpeed);
    game::LanguageManager::SetLocalization(c.language);
    stepper.SetStep(0.001);
    const std::string page = c.language == LocalizationCode::JP ? "あいうえおかきくけこ" : "abcdefghij";
    printer->SetText(page, 0, false, false, false, c.noSkip);
    std::vector<double> times;
    std::size_t last = 0;
    for (int frame = 0; frame < 5000 && last < page.size(); ++frame) {
        stepper.Step();
        if (Shown().size() != last) {
            times.push_back(Now());
            last = Shown().size();
        }
    }
    ASSERT_EQ(times.size(), 10u);
    // Each wait resumes in the first 1 ms frame after it is due.
    const double expected = 9 * c.secondsPerLetter;
    // Ten letters have nine gaps between them. At the default speed that is 9 * 0.0227, about
    // 0.2045 s, and the upper bound adds one frame for each gap, giving about 0.2135 s. The 1e-6
    // takes up rounding.
    EXPECT_GE(times.back() - times.front(), expected - 1e-6);
    EXPECT_LE(times.back() - times.front(), expected + 9 * 0.001 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, LettersPerFrame,
    ::testing::Values(SpeedCase{"Default", 2.0f, LocalizationCode::EN, false, 2, 0.05f / 2.2f},
                      SpeedCase{"Slowest", 0.5f, LocalizationCode::EN, false, 6, 0.05f / 0.55f},
                      SpeedCase{"One", 1.0f, LocalizationCode::EN, false, 3, 0.05f / 1.1f},
                      SpeedCase{"Fastest", 3.5f, LocalizationCode::EN, false, 1, 0.05f / 3.85f},
                      SpeedCase{"FastJapanese", 3.5f, LocalizationCode::JP, false, 3, 0.05f / 1.05f},
                      SpeedCase{"NoSkipSlow", 0.5f, LocalizationCode::EN, true, 3, 0.0375f},
                      SpeedCase{"NoSkipFast", 3.5f, LocalizationCode::EN, true, 3, 0.0375f}),
    [](const auto& info) { return std::string(info.param.name); });

// Speeds out of range are brought to the nearer bound of 0.5 to 3.5: 9 becomes 3.5 and 0.1 becomes
// 0.5.
TEST_F(PrinterFixture, TextSpeedIsClampedWhenStoredAndDefaultsToTwo) {
    EXPECT_FLOAT_EQ(Typewriter::TextSpeed(), 2.0f);
    Typewriter::SetTextSpeed(9);
    EXPECT_FLOAT_EQ(Typewriter::TextSpeed(), 3.5f);
    Typewriter::SetTextSpeed(0.1f);
    EXPECT_FLOAT_EQ(Typewriter::TextSpeed(), 0.5f);
    // Written straight to the stored setting, past SetTextSpeed, so the reading side has to cope
    // with a value that is no number.
    game::Memory::Set("textSpeed", "fast");
    EXPECT_FLOAT_EQ(Typewriter::TextSpeed(), 2.0f); // a broken setting reads as the default
}

struct PauseCase {
    const char* name;
    std::string page;    // the mark is the second character
    // Counted in UTF-8 bytes: "a" and an em dash take 1 + 3 = 4, "あ" and an ASCII comma 3 + 1 = 4,
    // "あ" and "、" 3 + 3 = 6.
    std::size_t markEnd; // bytes shown once the mark is printed
    LocalizationCode language;
    // Zero means that the character brings no pause and just the normal letter time follows.
    float multiplier; // characters' time of the pause, before the re-queue scales it
};

class PunctuationPause : public PrinterFixture, public ::testing::WithParamInterface<PauseCase> {};

// The time from the frame that shows the mark to the frame that shows the next character holds two
// waits, the pause and then that character's own letter time, so the bounds add both.
TEST_P(PunctuationPause, PausesAfterTheMarkByItsMultiplier) {
    const PauseCase& c = GetParam();
    game::LanguageManager::SetLocalization(c.language);
    stepper.SetStep(0.001);
    printer->SetText(c.page);
    // Both divisors rest on the default text speed of 2: 2 * 1.1 in English and 2 * 0.3 in
    // Japanese.
    const double perLetter = c.language == LocalizationCode::JP ? 0.05 / 0.6 : 0.05 / 2.2;
    double markShown = -1;
    double nextShown = -1;
    for (int frame = 0; frame < 10000 && nextShown < 0; ++frame) {
        stepper.Step();
        if (markShown < 0 && Shown().size() >= c.markEnd) {
            markShown = Now();
        } else if (markShown >= 0 && Shown().size() > c.markEnd) {
            nextShown = Now();
        }
    }
    ASSERT_GE(nextShown, 0) << Shown();
    // The pause is queued with the rest of the page, whose delay is scaled by the text speed again.
    const double pause = c.multiplier * perLetter / (2.0 * 1.1);
    // An English comma pauses for 12 * 0.0227 / 2.2, about 0.124 s, which makes a gap of 0.147 s
    // with the letter time; a full stop pauses for 0.227 s, a gap of 0.25 s. Japanese pauses are
    // divided by the same 2.2, so a comma there takes 1.5 * 0.0833 / 2.2, about 0.057 s.
    const double gap = nextShown - markShown;
    EXPECT_GE(gap, pause + perLetter - 1e-6);
    EXPECT_LE(gap, pause + perLetter + 0.005);
}

// The language decides which marks pause and for how long: the fullwidth question mark pauses in
// Japanese but passes as a plain letter in English, and the ASCII comma drops from 12 to 1.5.
INSTANTIATE_TEST_SUITE_P(
    Marks, PunctuationPause,
    ::testing::Values(PauseCase{"Comma", "a,b", 2, LocalizationCode::EN, 12},
                      PauseCase{"Colon", "a:b", 2, LocalizationCode::EN, 12},
                      PauseCase{"Semicolon", "a;b", 2, LocalizationCode::EN, 12},
                      PauseCase{"EmDash", "a\u2014b", 4, LocalizationCode::EN, 12},
                      PauseCase{"FullStop", "a.b", 2, LocalizationCode::EN, 22},
                      PauseCase{"Question", "a?b", 2, LocalizationCode::EN, 22},
                      PauseCase{"Exclamation", "a!b", 2, LocalizationCode::EN, 22},
                      PauseCase{"Letter", "aab", 2, LocalizationCode::EN, 0},
                      PauseCase{"FullwidthQuestionInEnglish", "a\uFF1Fb", 4, LocalizationCode::EN, 0},
                      PauseCase{"JapaneseComma", "あ,い", 4, LocalizationCode::JP, 1.5f},
                      PauseCase{"JapaneseIdeographicComma", "あ、い", 6, LocalizationCode::JP, 1.5f},
                      PauseCase{"JapaneseFullwidthQuestion", "あ\uFF1Fい", 6, LocalizationCode::JP, 2.5f},
                      PauseCase{"JapaneseFullStop", "あ。い", 6, LocalizationCode::JP, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// With pauses on, the full stop alone would add about 0.227 s, some 14 frames, which is more than
// the whole limit.
TEST_F(PrinterFixture, WithoutCharacterDelayNothingPauses) {
    printer->noCharacterDelay = true;
    printer->SetText("a.b,c");
    // Five letters at two frames each, after the first frame's wait.
    EXPECT_LE(FramesUntilShown("a.b,c"), 12);
}

// The mark closes the request: what has been printed is stored in text, and the letters after the
// mark go back into the queue as a request of their own, whose delay is the pause.
TEST_F(PrinterFixture, APauseEndsTheRequestAndQueuesTheRest) {
    printer->SetText("Hi, you");
    ASSERT_GE(FramesUntilShown("Hi,"), 0);
    EXPECT_EQ(printer->text, "Hi,");
    // The rest counts once wherever it is, still waiting in typeQueue or already taken off it and
    // being typed.
    ASSERT_EQ(printer->typeQueue.size() + (printer->typing ? 1u : 0u), 1u);
    ASSERT_GE(FramesUntilShown("Hi, you"), 0);
    EXPECT_EQ(printer->text, "Hi, you");
}

// A mark that already has a blank after it gets no second one, so mixed spacing in the page comes
// out even.
TEST_F(PrinterFixture, JapanesePagesGetOneBlankAfterEachMark) {
    game::LanguageManager::SetLocalization(LocalizationCode::JP);
    printer->noCharacterDelay = true;
    printer->SetText("あ。 い、う！え");
    ASSERT_GE(FramesUntil([&] { return !printer->typing && !printer->runningQueue; }), 0);
    EXPECT_EQ(Shown(), "あ。 い、 う！ え");
}

// The literal holds a backslash and an n as two characters, and the third argument asks for the
// pair to be turned into one line feed.
TEST_F(PrinterFixture, EscapedLineFeedsBecomeLineFeeds) {
    printer->SetText("a\\nb", 0, true);
    ASSERT_GE(FramesUntil([&] { return !printer->typing && !printer->runningQueue; }), 0);
    EXPECT_EQ(Shown(), "a\nb");
}

// ---- Holds --------------------------------------------------------------------------------------

TEST_F(PrinterFixture, AHoldShowsTheHoldGlyphsAndWaitsForTheReader) {
    printer->SetText("One\n");
    // The last argument makes the printer hold the first page until the reader presses, and only
    // then replace it with this one.
    printer->SetText("Two", 0, false, false, false, false, true);
    ASSERT_GE(FramesUntil([&] { return printer->holding; }), 0);
    // The page's own trailing line feed is not shown; the held page ends in one blank instead.
    EXPECT_EQ(Shown(), "One ");
    EXPECT_EQ(text->blinkString, Typewriter::HOLD_BLINK);
    stepper.StepSeconds(3);
    EXPECT_TRUE(printer->holding);
    EXPECT_EQ(Shown(), "One ");

    // This call is the reader's press. During a hold it releases the hold and does not ask for a
    // skip.
    printer->PrintRemainingText();
    stepper.Step();
    EXPECT_FALSE(printer->holding);
    EXPECT_TRUE(text->blinkString.empty());
    // The hold's press does not skip the new page: it prints at its normal speed.
    EXPECT_NE(Shown(), "Two");
    EXPECT_GE(FramesUntilShown("Two"), 2);
    // Presses within half a second of the hold's end are locked out.
    EXPECT_TRUE(printer->HasButtonDelay());
}

TEST_F(PrinterFixture, AHoldNudgesWithTheBackSoundUnlessAVoiceLineStarted) {
    WriteClip("Audio/SFX/back", 0.3);
    for (const bool voiceLine : {false, true}) {
        printer->ClearText();
        // ClearText raises this flag, so it is lowered again for both rounds to start alike.
        printer->ignoreNextSet = false;
        printer->VOcommenced = voiceLine;
        printer->SetText("One");
        printer->SetText("Two", 0, false, false, false, false, true);
        ASSERT_GE(FramesUntil([&] { return printer->holding; }), 0);
        EXPECT_LT(audio->FindClipForSound("back", true), 0) << "not before half a second";
        // Takes the hold just past the half second at which the nudge is due.
        stepper.StepSeconds(0.55);
        EXPECT_EQ(audio->FindClipForSound("back", true) >= 0, !voiceLine) << "voice line " << voiceLine;
        // Gives the sound time to end, since the next round first checks that none is playing.
        stepper.StepSeconds(0.5);
    }
}

TEST_F(PrinterFixture, SetTextTagHoldsUnlessTextAdvanceIsOn) {
    printer->SetText("One<setText hold>Two");
    ASSERT_GE(FramesUntil([&] { return printer->holding; }), 0);
    // The shown string is the raw one, so the tag is still in it, followed by the hold's blank.
    EXPECT_EQ(Shown(), "One<setText hold> ");

    printer->ClearText();
    Typewriter::SetTextAdvance(true);
    printer->SetText("One<setText hold>Two");
    ASSERT_GE(FramesUntilShown("Two"), 0);
    EXPECT_FALSE(printer->holding);
}

TEST_F(PrinterFixture, GamePauseHidesTheTextAndStopsPrinting) {
    printer->SetText("abcdef");
    stepper.Step(5);
    stage.dialogue.paused = true;
    stepper.Step(3); // the letter under way is still shown
    const std::string before = Shown();
    // Thirty frames are well over the twelve or so that all six letters need, so an unchanged text
    // means that printing has stopped, not that it is slow.
    stepper.Step(30);
    EXPECT_EQ(Shown(), before);
    auto* renderer = text->GetObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The pause hides the text by disabling its renderer and leaves the string as it is, so
    // printing can go on from there.
    EXPECT_FALSE(renderer->Enabled());
    stage.dialogue.paused = false;
    EXPECT_GE(FramesUntilShown("abcdef"), 1);
    EXPECT_TRUE(renderer->Enabled());
}

// ---- Skipping -----------------------------------------------------------------------------------

TEST_F(PrinterFixture, ASkipPrintsTheRestOfThePageWithinOneFrame) {
    // The marks split this page into several queued requests, so the skip has to carry over from
    // one to the next within a single step.
    const std::string page = "Hello, reader. This line runs on, with pauses; and more: until the end!";
    printer->SetText(page);
    stepper.Step(6);
    ASSERT_LT(Shown().size(), page.size());
    printer->PrintRemainingText();
    // The press only records the wish; the text changes when the printer next runs.
    EXPECT_TRUE(printer->goToSet);
    stepper.Step();
    EXPECT_EQ(Shown(), page);
    EXPECT_TRUE(printer->interruptSkip);
}

TEST_F(PrinterFixture, SkipPressesThatDoNothing) {
    struct Case {
        const char* name;
        bool noSkip;
        bool clearedBefore;
    };
    for (const Case& c :
         {Case{"no-skip page", true, false}, Case{"first press after clearing", false, true}}) {
        printer->ClearText();
        // Set after ClearText, which raises the flag itself, so that the no-skip case depends on
        // noSkip alone.
        printer->ignoreNextSet = c.clearedBefore;
        printer->SetText("abcdefghij", 0, false, false, false, c.noSkip);
        stepper.Step(4);
        printer->PrintRemainingText();
        stepper.Step();
        EXPECT_NE(Shown(), "abcdefghij") << c.name;
        // The ignored press uses up the flag, so clearing swallows one press and no more.
        EXPECT_FALSE(printer->ignoreNextSet) << c.name;
    }
}

// The delay of one second is 60 frames, and the press comes after five. It cuts the delay short
// and goToSet drops again, so the letters print at normal speed, where a real skip would show the
// page in one frame.
TEST_F(PrinterFixture, ASkipDuringTheFirstDelayOnlyEndsTheDelay) {
    printer->SetText("abcdefghij", 1.0f);
    stepper.Step(5);
    EXPECT_EQ(Shown(), "");
    printer->PrintRemainingText();
    stepper.Step(2);
    EXPECT_FALSE(printer->goToSet);
    const int frames = FramesUntilShown("abcdefghij");
    EXPECT_GE(frames, 15); // ten letters at two frames each, less what has been printed
}

// ClearText drops the queued addition along with the page being typed, and raises ignoreNextSet so
// that the next press does nothing.
TEST_F(PrinterFixture, ClearTextStopsPrintingAndEmptiesEverything) {
    printer->SetText("abcdefghij");
    printer->AddText("klmno");
    stepper.Step(6);
    printer->ClearText();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(printer->text, "");
    EXPECT_FALSE(printer->typing);
    EXPECT_FALSE(printer->runningQueue);
    EXPECT_TRUE(printer->typeQueue.empty());
    EXPECT_TRUE(printer->ignoreNextSet);
    EXPECT_FLOAT_EQ(printer->TimePerCharacter, Typewriter::DEFAULT_TIME_PER_CHARACTER);
    // Sixty frames are enough for all fifteen letters at two frames each, so a request that
    // outlived the clearing would show up here.
    stepper.Step(60);
    EXPECT_EQ(Shown(), "");
}

TEST_F(PrinterFixture, RequestsPrintOneAfterAnother) {
    printer->SetText("ab");
    printer->AddText("cd");
    printer->AddText("ef");
    ASSERT_GE(FramesUntilShown("abcdef"), 0);
    EXPECT_EQ(printer->text, "abcdef");
    stepper.Step(3);
    EXPECT_FALSE(printer->runningQueue);
    EXPECT_FALSE(printer->Active());
    EXPECT_TRUE(printer->CanDisplayRollover());
}

TEST_F(PrinterFixture, ATextObjectDestroyedMidPageEndsTheRequest) {
    printer->SetText("abcdefghij");
    stepper.Step(4);
    stepper.Scene().Destroy(&text->GetObject());
    // Cleared before the next step, so the typing under way resumes with no text object to write
    // to and has to end both itself and the queue.
    printer->portraitTextObject = nullptr;
    stepper.Step(5);
    EXPECT_FALSE(printer->typing);
    EXPECT_FALSE(printer->runningQueue);
}

TEST_F(PrinterFixture, CenteringMovesTheTextByItsHalfExtentsFromItsOffset) {
    // Centering works from the mesh's size, so the text needs a font that gives its glyphs real
    // extents.
    text->spriteSheet = texttest::MakeFont();
    text->textSpaceWidth = 5;
    text->textKerning = 2;
    text->textLeading = 6;
    printer->portraitTextOffset = {10, 20, 0};
    printer->centerX = true;
    printer->centerY = true;
    printer->SetText("abcd\nab");
    ASSERT_GE(FramesUntil([&] { return !printer->typing && !printer->runningQueue; }), 0);
    const engine::Rect bounds = text->GetMesh()->Bounds();
    const engine::Vector3 position = text->GetObject().LocalPosition();
    // Half the extent is cut to a whole number before it is added: a width of 25 would give 10 +
    // 12 = 22.
    EXPECT_EQ(position.x, 10 + static_cast<int>(bounds.width / 2));
    EXPECT_EQ(position.y, 20 + static_cast<int>(bounds.height / 2));
}

// The request is refused in the call itself, before any step runs.
TEST_F(PrinterFixture, WithoutATextObjectNothingIsQueued) {
    printer->portraitTextObject = nullptr;
    printer->SetText("abc");
    EXPECT_TRUE(printer->typeQueue.empty());
    EXPECT_FALSE(printer->runningQueue);
}

TEST_F(PrinterFixture, AnInactivePrinterIgnoresSetText) {
    printer->GetObject().SetActive(false);
    printer->SetText("abc");
    EXPECT_FALSE(printer->runningQueue);
}

// ---- Talk blips ---------------------------------------------------------------------------------

struct TalkCase {
    const char* name;
    std::string page;
    bool noCharacterDelay;
    // Listed in printing order, since the loop waits for each text in turn and the printer does
    // not go back.
    std::vector<std::pair<std::string, bool>> talkingWhenShown;
};

class TalkBlips : public PrinterFixture, public ::testing::WithParamInterface<TalkCase> {};

// With the character delay, blips sound once two visible letters have printed in a row, so "a bcd"
// is silent at "a b" and talks at "a bc". Without the delay a blank no longer breaks them off.
TEST_P(TalkBlips, StartOnlyAfterSomethingVisibleAndNeverOnBlanks) {
    const TalkCase& c = GetParam();
    printer->noCharacterDelay = c.noCharacterDelay;
    printer->talk = true;
    printer->SetText(c.page);
    for (const auto& [shown, talking] : c.talkingWhenShown) {
        ASSERT_GE(FramesUntilShown(shown), 0) << shown;
        EXPECT_EQ(audio->Talking(), talking) << '"' << shown << '"';
    }
    // The blips have to stop with the request, even when its last letter left them sounding.
    ASSERT_GE(FramesUntil([&] { return !printer->typing; }), 0);
    EXPECT_FALSE(audio->Talking());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TalkBlips,
    ::testing::Values(TalkCase{"Letters", "abcd", false, {{"a", false}, {"ab", true}, {"abc", true}}},
                      TalkCase{"BlankMakesNothingVisible",
                               "a bcd",
                               false,
                               {{"a", false}, {"a ", false}, {"a b", false}, {"a bc", true}}},
                      TalkCase{
                          "NoCharacterDelayLetsBlanksTalk", "a bcd", true, {{"a", false}, {"a ", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace printertest
