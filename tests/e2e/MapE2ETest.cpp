// The overworld map played headless as a player reaches it: the title screen, the main menu, the
// warp code and the map on Vyn's phone, where a fresh story shows the Sunset Apartment alone,
// previewed as the current set, so that a tap on it travels there. The run takes its screenshots and
// ends on the lines the game logs.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

using testsupport::ExpectInOrder;

void RunToTheApartment(const std::string& language, const std::string& shot) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("MapTravel" + language);
    fs::remove_all(out);
    std::string arguments =
        " --headless --size 640x360 --seed 5 --data-dir data --frames 5400 --input " +
        ShellQuoted(kData / "map-travel.input") +
        " --quit-on \"--- set SunsetApartment loaded\" --screenshot-on \"--- map shown:" + shot + "\"";
    if (!language.empty()) {
        arguments += " --language " + language;
    }
    const GameRun run = testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectInOrder(run, {"--- title screen shown", "--- title screen pressed", "--- main menu shown",
                        "--- code: warp", "--- map built with 1 location", "--- map shown",
                        "--- map: travel from SunsetApartment", "--- set SunsetApartment loaded"});
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_TRUE(testsupport::MatchesReference(out / shot, kData / shot, out)) << shot;
}

TEST(MapE2ETest, TheWarpCodeOpensTheMapOfAFreshStoryAndATapTravels) {
    RunToTheApartment("", "map-en.png");
}

TEST(MapE2ETest, TheJapaneseMapNamesItsLocationsInJapanese) {
    RunToTheApartment("jp", "map-jp.png");
}

} // namespace
