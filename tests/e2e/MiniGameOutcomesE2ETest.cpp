// The mini-games played headless to each of their outcomes, every run waiting for the outcome's
// logged dialogue request (or the served drink) and ending there: the practice range's grid won by
// sweeping the cells and lost by leaving the drones to shoot, the glyph test won and timed out, and a
// drink served at the bar. Each outcome is requested once; the screens at those moments are the
// reference pictures.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

// Holds both the recorded inputs and the reference pictures. The path is built from the source
// folder, so it holds whatever folder the game is run in.
const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The file name serves twice: the run writes the picture under it in its output folder, and the
// reference is looked up under the same name in kData.
struct LogShot {
    std::string line;
    std::string file;
};

// One row of the table at the end. The rows are filled by position, so a field added, removed or
// moved here must be matched in each of them; several neighbours are strings, and swapping two
// would still compile.
struct OutcomeRun {
    // Names both the output folder and the test, so it must be unique among the rows and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string start; // --set NAME or --dialog FILE
    // Empty leaves --language off the command line.
    std::string language;
    std::string input;
    // Given to --quit-on inside double quotes and later searched for in the log as plain text.
    std::string quitOn;
    std::vector<LogShot> shots;
    std::vector<std::string> once;  // log lines that come exactly once
    std::vector<std::string> never; // log lines that must not come
};

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& log, const std::string& text) {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

class MiniGameOutcomes : public ::testing::TestWithParam<OutcomeRun> {};

TEST_P(MiniGameOutcomes, ThePlayerReachesTheOutcomeAndItIsRequestedOnce) {
    const OutcomeRun& c = GetParam();
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / (std::string("Outcome") + c.name);
    // Pictures and saved state from an earlier run must go first, or an old screenshot could stand
    // in for one this run failed to take.
    fs::remove_all(out);
    // The frame count bounds a run whose awaited line never comes.
    std::string arguments = " --headless --size 640x360 --seed 5 --data-dir data --frames 4800 " + c.start +
                            " --input " + ShellQuoted(kData / c.input) + " --quit-on \"" + c.quitOn + "\"";
    if (!c.language.empty()) {
        arguments += " --language " + c.language;
    }
    for (const LogShot& shot : c.shots) {
        arguments += " --screenshot-on \"" + shot.line + ":" + shot.file + "\"";
    }
    // The command runs inside out, so the relative data folder and screenshot names end up there,
    // apart from the other rows' files.
    const GameRun run = testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
    ASSERT_EQ(run.status, 0) << run.log;
    // A run that uses up its frames can also exit with 0, so the status alone does not prove that
    // the outcome came.
    EXPECT_NE(run.log.find(c.quitOn), std::string::npos) << "the run ended before its outcome\n" << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("vyn: no screenshot"), std::string::npos) << run.log;
    // Lines are matched as substrings: "node GlyphWon" is enough to count the whole request line,
    // but a longer node name starting the same way would count as well.
    for (const std::string& line : c.once) {
        EXPECT_EQ(Count(run.log, line), 1) << line << "\n" << run.log;
    }
    for (const std::string& line : c.never) {
        EXPECT_EQ(Count(run.log, line), 0) << line << "\n" << run.log;
    }
    for (const LogShot& shot : c.shots) {
        EXPECT_TRUE(testsupport::MatchesReference(out / shot.file, kData / shot.file, out)) << shot.file;
    }
}

// RangeKill in the first row is awaited for a picture but is not in the once list, so its count is
// not checked. An empty list, as in the last row, skips its loop. The closing lambda makes the
// row's name the test's suffix in place of an index, as in Runs/MiniGameOutcomes with /RangeWon at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Runs, MiniGameOutcomes,
    ::testing::Values(OutcomeRun{"RangeWon",
                                 "--set TargetRange",
                                 "",
                                 "range-sweep.input",
                                 "--- dialogue request TargetRange node RangeClear",
                                 {{"--- dialogue request TargetRange node RangeKill", "range-first-kill.png"},
                                  {"--- dialogue request TargetRange node RangeClear", "range-cleared.png"}},
                                 {"--- dialogue request TargetRange node RangeClear"},
                                 {"node RangeLost"}},
                      OutcomeRun{"RangeLost",
                                 "--set TargetRange",
                                 "jp",
                                 "range-idle.input",
                                 "--- dialogue request TargetRange node RangeLost",
                                 {{"--- dialogue request TargetRange node RangeLost", "range-lost-jp.png"}},
                                 {"--- dialogue request TargetRange node RangeLost"},
                                 {"node RangeClear", "node RangeKill"}},
                      OutcomeRun{"GlyphsWon",
                                 "--dialog DemoGames",
                                 "",
                                 "glyphs-won.input",
                                 "--- dialogue request DemoGames node GlyphWon",
                                 {{"--- dialogue request DemoGames node GlyphWon", "outcome-glyphs-won.png"}},
                                 {"node GlyphStart", "node GlyphWon"},
                                 {"node GlyphLate"}},
                      OutcomeRun{
                          "GlyphsLate",
                          "--dialog DemoGames",
                          "es",
                          "glyphs-late.input",
                          "--- dialogue request DemoGames node GlyphLate",
                          {{"--- dialogue request DemoGames node GlyphLate", "outcome-glyphs-late-es.png"}},
                          {"node GlyphStart", "node GlyphLate"},
                          {"node GlyphWon"}},
                      OutcomeRun{"DrinkServed",
                                 "--dialog DemoGames",
                                 "",
                                 "drinks-served.input",
                                 "served",
                                 {{"served", "outcome-drink-served.png"}},
                                 {"--- drink "},
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
