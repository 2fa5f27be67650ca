// The tunnel demo's taxi chase and door chase played headless as a player would, by the pointer and
// by keys, to each outcome: every run waits for the logged lines it checks (a turn, a dialogue
// request), and its pictures are taken when those lines are logged.
#include "tests/e2e/WorkingState.h"
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;
using testsupport::WorkingState;

// Holds both the input scripts that Play hands to the game and the reference pictures that
// ExpectShots compares with.
const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// A picture taken when the log shows the line.
struct LoggedShot {
    // Part of a logged line is enough: "node Tutorial2" matches the whole dialogue request line
    // that ends in it.
    std::string line;
    // One name serves two files, the picture written in the run's output directory and its
    // reference under kReferences.
    std::string file;
};

// Starts the game at the given node of DemoTunnels and returns its status and log. The seed is
// fixed so that the same input meets the same random choices. ExpectCleanRun searches the log for
// the frame limit of 4000, so the two must change together.
GameRun Play(const fs::path& out, const std::string& node, const std::string& input, const std::string& quitOn,
             const std::vector<LoggedShot>& shots) {
    // Pictures and saved state left by an earlier run could otherwise pass for this run's.
    fs::remove_all(out);
    // Paths go through ShellQuoted, but quitOn and the shots' lines stand between plain double
    // quotes, so they must not contain a double quote themselves.
    std::string arguments = ShellQuoted(VYN_EXECUTABLE) +
                            " --headless --size 640x360 --seed 5 --data-dir data --dialog DemoTunnels:" + node +
                            " --frames 4000 --input " + ShellQuoted(kReferences / input) + " --quit-on \"" +
                            quitOn + "\"";
    for (const LoggedShot& shot : shots) {
        arguments += " --screenshot-on \"" + shot.line + ":" + shot.file + "\"";
    }
    return testsupport::RunIn(out, arguments);
}

// Counts plain substrings, so a short text also counts longer names that begin with it: "node
// Taxi" is found in "node TaxiWin" too.
int Count(const GameRun& run, const std::string& text) {
    int n = 0;
    for (auto at = run.log.find(text); at != std::string::npos; at = run.log.find(text, at + 1)) {
        ++n;
    }
    return n;
}

// A failed ASSERT leaves this function only; the calling test goes on with its own checks.
void ExpectCleanRun(const GameRun& run, const std::string& quitOn) {
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    // The run ended on the line it waited for, not on its frame limit.
    EXPECT_EQ(run.log.find("ran 4000 frames"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(quitOn), std::string::npos) << run.log;
}

// The log must report the picture as written and the picture must match its reference. Both checks
// are EXPECTs, so one bad picture does not keep the rest from being compared.
void ExpectShots(const GameRun& run, const fs::path& out, const std::vector<LoggedShot>& shots) {
    for (const LoggedShot& shot : shots) {
        EXPECT_NE(run.log.find("written to " + shot.file), std::string::npos) << run.log;
        EXPECT_TRUE(testsupport::MatchesReference(out / shot.file, kReferences / shot.file, out)) << shot.file;
    }
}

// The lesson's four nodes, each once, in order, whatever follows.
void ExpectLesson(const GameRun& run) {
    // Carries the place of the last node found, and each search starts there, so a node logged
    // before its predecessor is not found and fails the ASSERT.
    std::size_t at = 0;
    for (const char* node : {"Tutorial0", "Tutorial1", "Tutorial2", "Tutorial3"}) {
        const std::string line = std::string("--- dialogue request Tutorials/Chase node ") + node;
        EXPECT_EQ(Count(run, line), 1) << node << "\n" << run.log;
        const auto found = run.log.find(line, at);
        ASSERT_NE(found, std::string::npos) << node;
        at = found;
    }
}

TEST(ChaseE2ETest, TheLessonPlaysTheFirstTurnAndHandsTheBoardToThePlayer) {
    const std::string quitOn = "the player's turn, the taxi at Harbour";
    const std::vector<LoggedShot> shots = {{"node Tutorial2", "taxi-lesson-choice.png"},
                                           {quitOn, "taxi-lesson-done.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TaxiLesson";
    const GameRun run = Play(out, "Taxi", "taxi-lesson.input", quitOn, shots);
    ExpectCleanRun(run, quitOn);
    ExpectLesson(run);
    // As the count takes in longer names, one match means that the starting node was requested
    // once and that no TaxiWin, TaxiTrap, TaxiFail or TaxiEscape followed.
    EXPECT_EQ(Count(run, "node Taxi"), 1) << run.log;
    const nlohmann::json state = WorkingState(out);
    // Reading a key with value() throws on JSON that is not an object, so this has to come first.
    // A missing key then reads as an empty string and fails the comparison below.
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$chaseTut2Choice", ""), "N");
    ExpectShots(run, out, shots);
}

TEST(ChaseE2ETest, ThePointerTrapsTheTaxiAtTheDepotAndWinsOnce) {
    const std::string quitOn = "node TaxiWin";
    // The second picture waits for the same line that ends the run, so it has to be written before
    // the game quits.
    const std::vector<LoggedShot> shots = {{"the taxi at Station", "taxi-win-station.png"},
                                           {"node TaxiWin", "taxi-win-depot.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TaxiWin";
    const GameRun run = Play(out, "Taxi", "taxi-win-pointer.input", quitOn, shots);
    ExpectCleanRun(run, quitOn);
    EXPECT_EQ(Count(run, "--- dialogue request Tutorials/Chase node TaxiWin"), 1) << run.log;
    // The three other outcomes are added up, so a single request for one of them fails the test.
    EXPECT_EQ(Count(run, "node TaxiTrap") + Count(run, "node TaxiFail") + Count(run, "node TaxiEscape"), 0)
        << run.log;
    ExpectShots(run, out, shots);
}

TEST(ChaseE2ETest, TapsAloneAsOnATouchScreenWinToo) {
    const std::string quitOn = "node TaxiWin";
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TaxiWinTouch";
    const GameRun run = Play(out, "Taxi", "taxi-win-touch.input", quitOn, {});
    ExpectCleanRun(run, quitOn);
    EXPECT_EQ(Count(run, "--- dialogue request Tutorials/Chase node TaxiWin"), 1) << run.log;
    // The win takes exactly four player turns with this script, so an extra or a lost tap that
    // changes the number of turns shows here.
    EXPECT_EQ(Count(run, "the player's turn, the taxi at"), 4) << run.log;
}

TEST(ChaseE2ETest, TheStopButtonAwayFromTheDepotTrapsOnceByPointerAndByKeys) {
    const std::string quitOn = "node TaxiTrap";
    // Both scripts must reach the same outcome. Each gets its own output directory, as Play
    // empties the one it is given: "keys" reads taxi-trap-keys.input and writes taxi-trap-keys.png
    // under TaxiTrap-keys.
    for (const char* way : {"pointer", "keys"}) {
        const std::string input = std::string("taxi-trap-") + way + ".input";
        const std::vector<LoggedShot> shots = {{"node TaxiTrap", std::string("taxi-trap-") + way + ".png"}};
        const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / (std::string("TaxiTrap-") + way);
        const GameRun run = Play(out, "Taxi", input, quitOn, shots);
        ExpectCleanRun(run, quitOn);
        EXPECT_EQ(Count(run, "--- dialogue request Tutorials/Chase node TaxiTrap"), 1) << way << run.log;
        EXPECT_EQ(Count(run, "node TaxiWin"), 0) << run.log;
        ExpectShots(run, out, shots);
    }
}

TEST(ChaseE2ETest, KeysLetTheTaxiEscapeOnceForgivenThenForGood) {
    const std::string quitOn = "node TaxiEscape";
    const std::vector<LoggedShot> shots = {{"node TaxiFail", "taxi-escape-fail.png"},
                                           {"the taxi at Station", "taxi-escape-back.png"},
                                           {"the taxi at Market", "taxi-escape-market.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TaxiEscape";
    const GameRun run = Play(out, "Taxi", "taxi-escape-keys.input", quitOn, shots);
    ExpectCleanRun(run, quitOn);
    for (const char* node : {"TaxiFail", "TaxiResume", "TaxiEscape"}) {
        EXPECT_EQ(Count(run, std::string("--- dialogue request Tutorials/Chase node ") + node), 1) << node << run.log;
    }
    // Compares the first place of each line: the game resumes after the forgiven failure before
    // the taxi reaches Station. A missing TaxiResume gives npos, the largest value, and fails as
    // well.
    EXPECT_LT(run.log.find("node TaxiResume"), run.log.find("the taxi at Station")) << run.log;
    ExpectShots(run, out, shots);
}

TEST(ChaseE2ETest, KeysChangeTwoDoorsOnTheTunnelBoardAndThePursuerAnswersOnce) {
    const std::string quitOn = "node DekkerMove";
    const std::vector<LoggedShot> shots = {{"node Affected", "tunnels-doors-keys-own.png"},
                                           {"node Moved", "tunnels-doors-keys-moved.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TunnelsDoorsKeys";
    const GameRun run = Play(out, "Doors", "tunnels-doors-keys.input", quitOn, shots);
    ExpectCleanRun(run, quitOn);
    // DekkerMove is also the line that ends the run, so the pursuer's answer has to come after the
    // player's moves without being requested twice.
    for (const char* node : {"Affected", "Moved", "DekkerMove"}) {
        EXPECT_EQ(Count(run, std::string("--- dialogue request DemoTunnels node ") + node), 1) << node << run.log;
    }
    const nlohmann::json state = WorkingState(out);
    ASSERT_TRUE(state.is_object()) << state.dump();
    // The door's new state must have reached the saved working state, not just the picture of the
    // board.
    EXPECT_EQ(state.value("$NS_2_2_State", ""), "open");
    ExpectShots(run, out, shots);
}

} // namespace
