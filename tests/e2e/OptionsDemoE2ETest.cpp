// The options demo played headless as a player would: the pointer sets the music and sound levels on
// their bars and flips a switch by its glyph, the keys step the text speed and the voice level and
// switch the voices off. The settings file then holds every change, and a second run starts from it.
// The menu logs each field it changes; the screenshots wait for those lines.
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

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// Runs the options demo headless in out, keeping settings and saves in out/data.
GameRun RunOptions(const fs::path& out, const std::string& arguments) {
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                       " --headless --size 320x180 --scene OptionsDemo --data-dir data " +
                                       arguments);
}

// The settings file as vyn-save shows it.
nlohmann::json Settings(const fs::path& out) {
    const GameRun dump = testsupport::RunIn(out / "dump", ShellQuoted(VYN_SAVE_EXECUTABLE) + " dump " +
                                                              ShellQuoted(out / "data/Core_Memory.cfg"));
    EXPECT_EQ(dump.status, 0) << dump.log;
    return nlohmann::json::parse(dump.log, nullptr, false);
}

void ExpectCleanLog(const GameRun& run) {
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
}

TEST(OptionsDemoE2ETest, MouseAndKeysChangeTheSettingsAndTheFileKeepsThem) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "OptionsDemo";
    fs::remove_all(out);
    // Each picture: what the player sees once the menu shows the change its line logs.
    const std::vector<LogShot> shots = {
        // the entry delay over: the first line that is no title highlighted
        {"--- text menu OptionsMenu takes input", "options-start.png"},
        // the pointer on the music bar, its sixth segment tapped: half volume
        {"--- menu field musicVolume: 0.5", "options-music.png"},
        // sound tapped to 0.3, "Auto advance" switched on, then the pointer away (the menu logs no
        // line when the pointer leaves it: the picture is taken once it has moved off)
        {"--- menu field textAdvance: true", "options-mouse.png", 28},
        // keys: text speed up twice, voice level down, voices switched off
        {"--- menu field $voEnabled: false", "options-keys.png"},
    };
    const GameRun run = RunOptions(out, "--frames 1200 --quit-on 'written to options-keys.png' --input " +
                                            ShellQuoted(kReferences / "options.input") +
                                            testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectCleanLog(run);

    const nlohmann::json settings = Settings(out);
    ASSERT_TRUE(settings.is_object()) << settings.dump();
    EXPECT_EQ(settings.value("musicVolume", ""), "0.5");
    EXPECT_EQ(settings.value("sfxVolume", ""), "0.3");
    EXPECT_EQ(settings.value("textAdvance", ""), "true");
    EXPECT_EQ(settings.value("textSpeed", ""), "3");
    EXPECT_EQ(settings.value("voVolume", ""), "0.9");
    EXPECT_EQ(settings.value("$voEnabled", ""), "false");
    EXPECT_EQ(settings.value("screenShakeEnabled", ""), "true") << "untouched";
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);

    // The next launch shows the settings as they were left.
    const std::vector<LogShot> restored = {{"--- text menu OptionsMenu takes input", "options-restored.png"}};
    const GameRun again = RunOptions(out, "--frames 600 --quit-on 'written to options-restored.png'" +
                                              testsupport::ScreenshotOnArguments(restored));
    ASSERT_EQ(again.status, 0) << again.log;
    ExpectCleanLog(again);
    EXPECT_EQ(Settings(out).value("musicVolume", ""), "0.5");
    testsupport::ExpectShotsMatch(again, out, kReferences, restored);
}

} // namespace
