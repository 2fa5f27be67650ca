// The demo dialogue played headless as a player would: read a page, choose, read on, choose again and
// reach the end. The variables the choices set are in the working state written when the run ends,
// and the screen at chosen frames is the reference picture.
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct VynRun {
    int status = -1;
    std::string log;
    fs::path out;
};

// Runs vyn in its own output folder with a fresh data folder.
VynRun RunVyn(const std::string& name, const std::string& arguments) {
    VynRun run;
    run.out = fs::path(VYN_E2E_OUTPUT_DIR) / name;
    fs::remove_all(run.out);
    fs::create_directories(run.out);
    const std::string command = "cd " + Quote(run.out) + " && " + Quote(VYN_EXECUTABLE) +
                                " --headless --size 640x360 --seed 5 --data-dir data " + arguments +
                                " > log.txt 2>&1";
    run.status = std::system(command.c_str());
    run.log = ReadAll(run.out / "log.txt");
    return run;
}

// The working state as vyn-save shows it.
nlohmann::json WorkingState(const VynRun& run) {
    const fs::path dump = run.out / "state.json";
    const std::string command = Quote(VYN_SAVE_EXECUTABLE) + " dump " +
                                Quote(run.out / "data/Core_Memory.vyn") + " > " + Quote(dump) + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(dump);
    return nlohmann::json::parse(ReadAll(dump), nullptr, false);
}

struct Shot {
    int frame;
    std::string file;
};

void ExpectShots(const VynRun& run, const std::vector<Shot>& shots) {
    for (const Shot& shot : shots) {
        EXPECT_NE(run.log.find("screenshot: frame " + std::to_string(shot.frame) + " written"),
                  std::string::npos)
            << run.log;
        EXPECT_TRUE(testsupport::MatchesReference(
            run.out / shot.file, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data" / shot.file, run.out))
            << shot.file;
    }
}

std::string ShotArguments(const std::vector<Shot>& shots) {
    std::string arguments;
    for (const Shot& shot : shots) {
        arguments += " --screenshot-at " + std::to_string(shot.frame) + ":" + shot.file;
    }
    return arguments;
}

TEST(DialogE2ETest, PlayerReadsChoosesAndReachesTheEndWithTheChoicesSaved) {
    // Each picture: what the player sees at that frame.
    const std::vector<Shot> shots = {
        {40, "dialog-page.png"},         // the first page typing
        {75, "dialog-page-skipped.png"}, // tapped: the rest of it at once
        {150, "dialog-choices.png"},     // tapped again: its choices
        {240, "dialog-page-2.png"},      // "Answer it." chosen; its page skipped to the end
        {300, "dialog-choices-2.png"},   // tapped: the second choices
        {400, "dialog-last.png"},        // "Of course." chosen: the last page typing
    };
    const VynRun run =
        RunVyn("DialogDemo", "--frames 600 --input " +
                                 Quote(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/demo-dialog.input") +
                                 ShotArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("vyn: opening dialogue Demo at Root"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("vyn: the dialogue ended"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;

    const nlohmann::json state = WorkingState(run);
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$demoCalls", ""), "1");
    EXPECT_EQ(state.value("$answered", ""), "true");
    EXPECT_EQ(state.value("$plans", ""), "\"dinner\"");
    EXPECT_EQ(state.value("$maraMood", ""), "2");
    EXPECT_EQ(state.value("CYC_Ring.Demo", ""), "1");
    // The dialogue ended: no resume point is left.
    EXPECT_EQ(state.value("currNode", "?"), "[Empty Value]");
    EXPECT_EQ(state.value("currDialog", "?"), "[Empty Value]");
    ExpectShots(run, shots);
}

// Japanese: the choices and the page wrapped without blanks between words.
TEST(DialogE2ETest, JapaneseDemoPrintsAndOffersItsChoices) {
    const std::vector<Shot> shots = {{100, "dialog-jp-page.png"}, {330, "dialog-jp-choices.png"}};
    const VynRun run = RunVyn("DialogDemoJapanese", "--frames 340 --language jp" + ShotArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    const nlohmann::json state = WorkingState(run);
    EXPECT_EQ(state.value("$demoCalls", ""), "1");
    EXPECT_EQ(state.value("currNode", ""), "Root");
    ExpectShots(run, shots);
}

} // namespace
