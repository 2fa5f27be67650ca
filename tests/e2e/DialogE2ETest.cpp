// The demo dialogue played headless as a player would: read a page, choose, read on, choose again and
// reach the end. The variables the choices set are in the working state written when the run ends,
// and the screen some frames after the lines the printer and the menus log is the reference picture.
#include "tests/e2e/WorkingState.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;
using testsupport::LogShot;
using testsupport::WorkingState;

// Runs vyn headless in its own output folder with a fresh data folder.
GameRun RunVyn(const fs::path& out, const std::string& arguments) {
    fs::remove_all(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                       " --headless --size 640x360 --seed 5 --data-dir data --dialog Demo " + arguments);
}

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

TEST(DialogE2ETest, PlayerReadsChoosesAndReachesTheEndWithTheChoicesSaved) {
    // Each picture: what the player sees some frames after the line it waits for.
    const std::vector<LogShot> shots = {
        {"--- printer DialogBox prints page 1", "dialog-page.png", 38},         // the first page typing
        {"--- printer DialogBox skips page 1", "dialog-page-skipped.png", 1},   // tapped: the rest of it at once
        {"--- text menu DialogMenu takes input: Answer it.", "dialog-choices.png"}, // tapped again: its choices
        {"--- printer DialogBox skips page 2", "dialog-page-2.png", 10},        // "Answer it." chosen; its page skipped
        {"--- printer DialogBox cleared page 2", "dialog-choices-2.png", 27},   // tapped: the second choices
        {"--- printer DialogBox prints page 3", "dialog-last.png", 60},         // "Of course." chosen: the last page typing
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "DialogDemo";
    const GameRun run = RunVyn(out, "--frames 1200 --quit-on 'vyn: the dialogue ended' --input " +
                                        ShellQuoted(kReferences / "demo-dialog.input") +
                                        testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("vyn: opening dialogue Demo at Root"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("vyn: the dialogue ended"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;

    const nlohmann::json state = WorkingState(out);
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$demoCalls", ""), "1");
    EXPECT_EQ(state.value("$answered", ""), "true");
    EXPECT_EQ(state.value("$plans", ""), "\"dinner\"");
    EXPECT_EQ(state.value("$maraMood", ""), "2");
    EXPECT_EQ(state.value("CYC_Ring.Demo", ""), "1");
    // The dialogue ended: no resume point is left.
    EXPECT_EQ(state.value("currNode", "?"), "[Empty Value]");
    EXPECT_EQ(state.value("currDialog", "?"), "[Empty Value]");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

// Japanese: the choices and the page wrapped without blanks between words.
TEST(DialogE2ETest, JapaneseDemoPrintsAndOffersItsChoices) {
    const std::vector<LogShot> shots = {{"--- printer DialogBox prints page 1", "dialog-jp-page.png", 98},
                                        {"--- text menu DialogMenu takes input: 電話に出る。", "dialog-jp-choices.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "DialogDemoJapanese";
    const GameRun run = RunVyn(out, "--frames 600 --language jp --quit-on 'written to dialog-jp-choices.png'" +
                                        testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    const nlohmann::json state = WorkingState(out);
    EXPECT_EQ(state.value("$demoCalls", ""), "1");
    EXPECT_EQ(state.value("currNode", ""), "Root");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

} // namespace
