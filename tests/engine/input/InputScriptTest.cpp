/*
 * Parses script texts and checks what comes out: the events with their times, parts and line
 * numbers, the texts waited for, the repeats and the conditions. Parse takes a text and a name and
 * gives back either a script or an error that starts with that name and the line. Events come as
 * one flat list ordered by part and then by time, while repeats are kept in a list of their own.
 * Bad lines run as a table through one parameterized test. The tests of Load work on real paths,
 * and the last test scales the positions of a parsed script in place.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using engine::ApplicationEvent;
using engine::InputScript;
using engine::InputScriptEvent;
using Kind = InputScriptEvent::Kind;

TEST(InputScriptTest, ReadsEveryEventKind) {
    const char* text = "# a whole script\n"
                       "0.50 tap 120 80              # press and release\n"
                       "1.00 hold 120 80 0.8\n"
                       "2.00 drag 40 60 200 60 0.3\n"
                       "2.50 down 10 10 / up 10 10 / move 30 40\n"
                       "3.00 touches 100 100 140 100 0.5\n"
                       "3.50 key Escape\n"
                       "3.60 key KP Enter\n"
                       "4.00 text こんにちは a/b # not typed\n"
                       "\n"
                       "5.00 focus lost / focus gained / pause / resume / quit\n";
    auto result = InputScript::Parse(text, "play.input");
    ASSERT_TRUE(result) << result.Error();
    // e refers into result, so result has to stay alive and unmoved while e is read.
    const auto& e = result.Value().Events();
    ASSERT_EQ(e.size(), 15u);
    EXPECT_EQ(e[0].kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[0].points, (std::vector<engine::Vector2>{{120, 80}}));
    EXPECT_EQ(e[1].kind, Kind::Hold);
    EXPECT_DOUBLE_EQ(e[1].duration, 0.8);
    EXPECT_EQ(e[2].kind, Kind::Drag);
    // Points keep the script's own pixels, counted from the top left. The player flips y later,
    // when it is given the window's height.
    EXPECT_EQ(e[2].points, (std::vector<engine::Vector2>{{40, 60}, {200, 60}}));
    EXPECT_DOUBLE_EQ(e[2].duration, 0.3);
    EXPECT_EQ(e[3].kind, Kind::Down);
    EXPECT_EQ(e[4].kind, Kind::Up);
    EXPECT_EQ(e[5].kind, Kind::Move);
    EXPECT_EQ(e[5].points[0], (engine::Vector2{30, 40}));
    // Events split by a slash share the time at the start of their line.
    EXPECT_DOUBLE_EQ(e[5].time, 2.5);
    EXPECT_EQ(e[6].kind, Kind::Touches);
    EXPECT_EQ(e[6].points.size(), 2u);
    EXPECT_DOUBLE_EQ(e[6].duration, 0.5);
    EXPECT_EQ(e[7].key, engine::keys::Escape());
    // A key name may hold a blank, so the name cannot be read as a single word.
    EXPECT_EQ(e[8].key, engine::keys::KeypadEnter());
    EXPECT_EQ(e[9].kind, Kind::Text);
    // The slash inside a/b stays in the text, and the comment goes together with the blank before
    // it.
    EXPECT_EQ(e[9].text, "こんにちは a/b");
    const ApplicationEvent apps[] = {ApplicationEvent::FocusLost, ApplicationEvent::FocusGained,
                                     ApplicationEvent::Pause, ApplicationEvent::Resume,
                                     ApplicationEvent::Quit};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e[10 + i].kind, Kind::App);
        EXPECT_EQ(e[10 + i].app, apps[i]);
        EXPECT_EQ(e[10 + i].line, 11);
    }
}

TEST(InputScriptTest, EventsAreOrderedByTimeKeepingFileOrderForEqualTimes) {
    auto result = InputScript::Parse("2 key a\n1 key b\n1 key c\n", "x");
    ASSERT_TRUE(result) << result.Error();
    const auto& e = result.Value().Events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].line, 3);
    EXPECT_EQ(e[2].line, 1);
}

TEST(InputScriptTest, AWaitStartsAPartWhoseTimesCountFromIt) {
    auto result = InputScript::Parse("1 key a\n"
                                     "wait --- menu: open   # a comment\n"
                                     "0.5 key b\n"
                                     "0 key c\n"
                                     "wait --- done\n"
                                     "wait --- closed\n"
                                     "0.2 key d\n",
                                     "x");
    ASSERT_TRUE(result) << result.Error();
    // A wait's text keeps its colon and inner blanks, but loses the comment and the blanks before
    // it.
    EXPECT_EQ(result.Value().Waits(), (std::vector<std::string>{"--- menu: open", "--- done", "--- closed"}));
    const auto& e = result.Value().Events();
    ASSERT_EQ(e.size(), 4u);
    // Ordered by part first: "c" comes before "b" in its part, and nothing crosses a wait.
    const int parts[] = {0, 1, 1, 3};
    // Part 2 lies between two waits in a row and has no events, yet it takes a number, so d is in
    // part 3.
    const int lines[] = {1, 4, 3, 7};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].part, parts[i]) << i;
        EXPECT_EQ(e[i].line, lines[i]) << i;
    }
    // Times stay relative to their part: this is 0.2 s after closed was heard, so the last event
    // in the list has a smaller time than the first.
    EXPECT_DOUBLE_EQ(e[3].time, 0.2);
}

TEST(InputScriptTest, AnEveryLineRepeatsOneEventAndEndsItsPartLikeAWait) {
    auto result = InputScript::Parse("0.5 key a\n"
                                     "1.5 key b\n"
                                     "every 0.25 tap 10 20 until --- dialogue closed\n"
                                     "0 key c\n"
                                     "every 1 text wait until it ends until --- typed\n",
                                     "x");
    ASSERT_TRUE(result) << result.Error();
    const InputScript& script = result.Value();
    // An every line's until text goes into the same list as the waits and moves the part number on
    // in the same way, so c is in part 1.
    EXPECT_EQ(script.Waits(), (std::vector<std::string>{"--- dialogue closed", "--- typed"}));
    ASSERT_EQ(script.Repeats().size(), 2u);
    const engine::InputScriptRepeat& taps = script.Repeats()[0];
    EXPECT_EQ(taps.part, 0);
    // It follows the latest event of its part, whatever the order of the lines.
    EXPECT_DOUBLE_EQ(taps.after, 1.5);
    EXPECT_DOUBLE_EQ(taps.period, 0.25);
    EXPECT_EQ(taps.event.kind, engine::InputScriptEvent::Kind::Tap);
    EXPECT_EQ(taps.event.line, 3);
    // The line after it is in the next part, and the last "until" ends the typed text.
    EXPECT_EQ(script.Events().back().part, 1);
    EXPECT_EQ(script.Repeats()[1].part, 1);
    // The event above it in part 1 is c at 0 s, so the count starts at 0 and not at the 1.5 s of
    // the part before.
    EXPECT_DOUBLE_EQ(script.Repeats()[1].after, 0.0);
    EXPECT_EQ(script.Repeats()[1].event.text, "wait until it ends");
}

TEST(InputScriptTest, AnIfHeardLineHoldsItsEventsOnALogLine) {
    auto result = InputScript::Parse("wait --- glyph: attempt 1\n"
                                     "0.5 tap 10 20 / key a if heard --- glyph: the symbol holds glyph 3\n"
                                     "0.6 tap 30 40\n"
                                     "0.7 tap 50 60 if heard --- glyph: the symbol holds glyph 3\n",
                                     "x");
    ASSERT_TRUE(result) << result.Error();
    const auto& events = result.Value().Events();
    // The slash makes a tap and a key of one line, so the three timed lines give four events.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].condition, "--- glyph: the symbol holds glyph 3");
    // The condition closes the whole line, so both events before it carry it.
    EXPECT_EQ(events[1].kind, engine::InputScriptEvent::Kind::Key);
    EXPECT_EQ(events[1].condition, events[0].condition);
    // An empty text marks an event without a condition.
    EXPECT_EQ(events[2].condition, "");
    // One text however many lines share it.
    EXPECT_EQ(result.Value().Conditions(), (std::vector<std::string>{"--- glyph: the symbol holds glyph 3"}));
}

// One row of the table: a script that must be refused, the line the error has to name, counted
// from 1, and a piece of text the error has to contain.
struct BadLine {
    const char* text;
    int line;
    const char* mentions;
};

// Test listings show what a case is, not its bytes.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.text; }

class InputScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptRejects, NamesTheFileAndLine) {
    const BadLine& bad = GetParam();
    auto result = InputScript::Parse(bad.text, "scripts/run.input");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error().rfind("scripts/run.input:" + std::to_string(bad.line) + ": ", 0), 0u)
        << result.Error();
    EXPECT_NE(result.Error().find(bad.mentions), std::string::npos) << result.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptRejects,
    ::testing::Values(
        BadLine{"tap 1 2", 1, "time"}, BadLine{"-1 tap 1 2", 1, "time"}, BadLine{"1.0x tap 1 2", 1, "time"},
        BadLine{"0.5", 1, "missing"}, BadLine{"0.5 wiggle 1 2", 1, "wiggle"}, BadLine{"0.5 tap 1", 1, "x y"},
        BadLine{"0.5 tap 1 2 3", 1, "x y"}, BadLine{"0.5 tap 1 two", 1, "two"},
        BadLine{"0.5 hold 1 2", 1, "seconds"}, BadLine{"0.5 hold 1 2 -1", 1, "negative"},
        BadLine{"0.5 drag 1 2 3 4", 1, "x1 y1 x2 y2"}, BadLine{"0.5 touches 1 2 3 0.5", 1, "touches"},
        BadLine{"0.5 touches 0.5", 1, "touches"}, BadLine{"0.5 key NoSuchKey", 1, "NoSuchKey"},
        BadLine{"0.5 key", 1, "key name"}, BadLine{"0.5 text", 1, "text"},
        BadLine{"0.5 focus maybe", 1, "focus"}, BadLine{"0.5 quit now", 1, "quit"},
        BadLine{"0.5 tap 1 2 / ", 1, "missing"}, BadLine{"# fine\n1 tap 1 2\n\n2 tap nan 2\n", 4, "nan"},
        BadLine{"1 tap 1 2 / hold 3 4\n", 1, "seconds"}, BadLine{"0.5 pad", 1, "button name"},
        BadLine{"0.5 pad Z", 1, "\"Z\""}, BadLine{"0.5 pad South -1", 1, "seconds"},
        BadLine{"0.5 pad South 1 2", 1, "button name"}, BadLine{"1 tap 1 2\nwait   # nothing\n", 2, "wait"},
        BadLine{"0.5 wait --- x", 1, "unknown event \"wait\""},
        BadLine{"every tap 1 2 until --- x", 1, "more than 0"}, BadLine{"every 0 tap 1 2 until --- x", 1, "more than 0"},
        BadLine{"every 0.5 tap 1 2", 1, "until"}, BadLine{"every 0.5 tap 1 2 until   # no text", 1, "until"},
        BadLine{"every 0.5 until --- x", 1, "missing"}, BadLine{"every 0.5 tap 1 until --- x", 1, "x y"},
        BadLine{"every 0.5 tap 1 2 / key a until --- x", 1, "one event"},
        BadLine{"0.5 tap 1 2 if heard", 1, "if heard"}, BadLine{"0.5 tap 1 2 if heard   # none", 1, "if heard"},
        BadLine{"0.5 if heard --- x", 1, "missing"}));

TEST(InputScriptTest, PadButtonsByNameOrLetterForAFrameOrSeconds) {
    // leftshoulder shows that a name's case does not matter, and the letter b means East.
    auto result = InputScript::Parse("1 pad South / pad b / pad leftshoulder\n2 pad RightTrigger 0.5\n", "x");
    ASSERT_TRUE(result) << result.Error();
    const auto& e = result.Value().Events();
    ASSERT_EQ(e.size(), 4u);
    const engine::PadButton buttons[] = {engine::PadButton::South, engine::PadButton::East,
                                         engine::PadButton::LeftShoulder, engine::PadButton::RightTrigger};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].kind, Kind::Pad);
        EXPECT_EQ(e[i].padButton, buttons[i]) << i;
    }
    // Leaving out the seconds is stored as 0, which the player takes as one frame.
    EXPECT_DOUBLE_EQ(e[0].duration, 0.0);
    EXPECT_DOUBLE_EQ(e[3].duration, 0.5);
}

TEST(InputScriptTest, ALineWithoutABreakAtTheEndIsRead) {
    // The text stops right after quit, so the parser must not rely on a line break to finish the
    // last line.
    auto result = InputScript::Parse("1 tap 1 2\n2 quit", "x");
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result.Value().Events().size(), 2u);
}

TEST(InputScriptTest, LoadNamesAMissingFile) {
    auto result = InputScript::Load("/nonexistent/play.input");
    EXPECT_FALSE(result);
    // The error has to name the path asked for, so that a mistyped one can be recognised.
    EXPECT_NE(result.Error().find("/nonexistent/play.input"), std::string::npos);
}

// Only a regular file of bounded size is read: a folder once played as an empty script and
// /dev/zero ran the game out of memory. Each refusal names the file and why.
TEST(InputScriptTest, LoadRefusesWhatIsNoBoundedRegularFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::string unique = std::to_string(::getpid());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vyn-input-test-" + unique);
    std::filesystem::create_directories(folder);
    const std::filesystem::path large = folder / "large.input";
    {
        // The inner block closes the file, which writes out its buffer before the size is changed
        // below.
        std::ofstream out(large, std::ios::binary);
        // The content starts with a valid line, so an unreadable script cannot be the reason for
        // the refusal.
        out << "1 tap 1 2\n";
    }
    // Sparse: no 16 MiB are written to disk.
    std::filesystem::resize_file(large, InputScript::MAX_FILE_BYTES + 1);
    // The same script at its natural size has to load, which shows that the checks do not refuse
    // every file.
    const std::filesystem::path fits = folder / "fits.input";
    {
        std::ofstream out(fits, std::ios::binary);
        out << "1 tap 1 2\n";
    }
    struct Case {
        std::filesystem::path file;
        const char* error; // nullptr: read
    };
    // /dev/zero gives bytes without end, so it has to be refused by its kind and not by reading up
    // to its end. The large file is one byte over the limit, the smallest size that is too big.
    for (const Case& c : {Case{folder, "not a regular file (a folder)"},
                          Case{"/dev/zero", "not a regular file"}, Case{large, "larger than 16 MiB"},
                          Case{fits, nullptr}}) {
        // Adds the file to the message of a failure, since the cases share the checks below.
        SCOPED_TRACE(c.file.string());
        auto result = InputScript::Load(c.file);
        if (c.error == nullptr) {
            ASSERT_TRUE(result) << result.Error();
            EXPECT_EQ(result.Value().Events().size(), 1u);
            continue;
        }
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.file.string() + ":"), std::string::npos) << result.Error();
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    }
    std::filesystem::remove_all(folder);
}

TEST(InputScriptTest, ScalingMovesEveryPointAndKeepsTimesAndDurations) {
    auto result = InputScript::Parse("0.5 tap 120 80 / key Escape\n"
                                     "1 drag 40 60 200 60 0.3\n"
                                     "2 touches 100 100 140 100 0.5\n"
                                     "every 0.25 tap 10 20 until --- done\n",
                                     "x");
    ASSERT_TRUE(result) << result.Error();
    // Scaling changes the script in place, so it is moved out of the result into a variable of its
    // own. result is not read after this.
    InputScript script = std::move(result).Value();
    script.ScalePositions(2.0f);
    const auto& e = script.Events();
    // The every line's tap is not among these events. It is checked below in Repeats, which
    // scaling has to reach too.
    ASSERT_EQ(e.size(), 4u);
    // With a factor of 2 both coordinates double: 120, 80 becomes 240, 160.
    EXPECT_EQ(e[0].points, (std::vector<engine::Vector2>{{240, 160}}));
    // A key event has no points and must not gain one.
    EXPECT_TRUE(e[1].points.empty());
    EXPECT_EQ(e[2].points, (std::vector<engine::Vector2>{{80, 120}, {400, 120}}));
    EXPECT_DOUBLE_EQ(e[2].duration, 0.3);
    EXPECT_DOUBLE_EQ(e[2].time, 1.0);
    EXPECT_EQ(e[3].points, (std::vector<engine::Vector2>{{200, 200}, {280, 200}}));
    ASSERT_EQ(script.Repeats().size(), 1u);
    EXPECT_EQ(script.Repeats()[0].event.points, (std::vector<engine::Vector2>{{20, 40}}));
    EXPECT_DOUBLE_EQ(script.Repeats()[0].period, 0.25);
}

} // namespace
