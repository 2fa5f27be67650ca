// The story's later cutscenes, Ilse's tape and the credits, played headless in every language with
// no input at all: each page turns by itself, so the cutscene plays through to its end and its
// follow-up runs, never ending at once for want of its pieces or waiting on a press that cannot come.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

struct CutsceneCase {
    const char* cutscene;
    const char* language;
};

// The pause that turns each page of these cutscenes.
constexpr int kPageSeconds = 6;

// The timed pauses of the cutscene's script as written.
int TimedPauses(const CutsceneCase& c) {
    std::ifstream in(fs::path(VYN_SOURCE_DIR) / "content/Dialogs" / c.language / "Cutscenes" /
                     (std::string(c.cutscene) + ".txt"));
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string pause = "<add delay=" + std::to_string(kPageSeconds) + ">";
    int count = 0;
    for (std::size_t at = script.find(pause); at != std::string::npos; at = script.find(pause, at + 1)) {
        ++count;
    }
    return count;
}

class StoryCutscenesE2ETest : public ::testing::TestWithParam<CutsceneCase> {};

// The built content with a one-line dialogue that starts the cutscene, the way the story's scripts do.
fs::path ContentStarting(const fs::path& out, const CutsceneCase& c) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    if (builtContent == nullptr) {
        ADD_FAILURE() << "VYN_TEST_CONTENT is not set";
        return {};
    }
    const fs::path content = out / "content";
    fs::create_directories(out);
    fs::copy(builtContent, content, fs::copy_options::recursive);
    std::ofstream(content / "Dialogs" / c.language / "StartCutscene.txt")
        << ":: Root\n<runCutscene name=" << c.cutscene << "><endDialog>\n";
    return content;
}

TEST_P(StoryCutscenesE2ETest, PlaysPageByPageToItsEndWithoutAPress) {
    const CutsceneCase& c = GetParam();
    const std::string name = std::string(c.cutscene) + "-" + c.language;
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("StoryCutscene-" + name);
    fs::remove_all(out);
    const fs::path content = ContentStarting(out, c);
    const std::string ended = std::string("--- cutscene ") + c.cutscene + " ended";
    const GameRun run = testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) + " --headless --size 320x180 --seed 5 --content " +
                 ShellQuoted(content) + " --data-dir data --language " + c.language +
                 " --dialog StartCutscene --frames 9000 --quit-on \"" + ended + "\" --screenshot-on \"" +
                 ended + ":cutscene-" + name + "-end.png\"");
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string playing = std::string("--- cutscene ") + c.cutscene + " playing";
    const std::size_t playingAt = run.log.find(playing);
    ASSERT_NE(playingAt, std::string::npos) << run.log;
    EXPECT_NE(run.log.find(ended, playingAt), std::string::npos) << run.log;
    // It did not end at once: each of its timed pages held the screen for a while.
    const int pauses = TimedPauses(c);
    EXPECT_GE(pauses, 5) << c.cutscene;
    const std::size_t ranAt = run.log.rfind("vyn: ran ");
    ASSERT_NE(ranAt, std::string::npos) << run.log;
    EXPECT_GE(std::stoi(run.log.substr(ranAt + 9)), pauses * 60) << run.log;
    // Its end shows the piece its last page brought on, its text typed and cleared.
    const std::string shot = "cutscene-" + name + "-end.png";
    EXPECT_TRUE(
        testsupport::MatchesReference(out / shot, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data" / shot, out))
        << shot;
    EXPECT_EQ(run.log.find(std::string("--- cutscene ") + c.cutscene + " skipped"), std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Cutscenes, StoryCutscenesE2ETest,
                         ::testing::Values(CutsceneCase{"recording", "en"}, CutsceneCase{"recording", "jp"},
                                           CutsceneCase{"recording", "es"}, CutsceneCase{"credits", "en"},
                                           CutsceneCase{"credits", "jp"}, CutsceneCase{"credits", "es"}),
                         [](const ::testing::TestParamInfo<CutsceneCase>& info) {
                             return std::string(info.param.cutscene) + "_" + info.param.language;
                         });

} // namespace
