// The save screen played headless with the desktop keys: the new-save line opens the grid keyboard,
// the name is typed key by key with the arrows and Return, done saves it, and the slot files hold
// the name. Each screenshot waits for the logged step it shows.
#include "tests/support/GameRun.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

// Holds both the input scripts the runs read and the reference pictures their screenshots are
// compared with; what a run writes goes to the output folder instead.
const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

TEST(SaveMenuE2ETest, ANameTypedOnTheGridKeyboardIsSavedToTheFirstSlot) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SaveMenu";
    // A slot left by an earlier run could satisfy the Slot0 checks below or break the one that
    // Slot1 is absent, so the folder starts out gone.
    fs::remove_all(out);
    // Pairs of log text and picture file, walked twice: once to request the screenshots, once to
    // compare them.
    const std::vector<std::pair<std::string, std::string>> shots = {
        {"--- grid keyboard: A", "savemenu-first-letter.png"},
        {"--- grid keyboard: Ada", "savemenu-named.png"},
        {"--- save menu: saving", "savemenu-saving.png"},
    };
    // The quit text stops before the name; the earlier "saving" line doesn't contain it, so that
    // line can't end the run.
    std::string arguments =
        " --headless --size 640x360 --seed 5 --data-dir data --scene SaveDemo --frames 1200"
        " --input " +
        ShellQuoted(kData / "savemenu.input") + " --quit-on \"--- save menu: saved\"";
    // The first pair becomes --screenshot-on "--- grid keyboard: A:savemenu-first-letter.png". The
    // double quotes are added by hand, so neither the text nor the file name may hold one.
    for (const auto& [line, file] : shots) {
        arguments += " --screenshot-on \"" + line + ":" + file + "\"";
    }
    const GameRun run = testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("vyn: no screenshot"), std::string::npos) << run.log;
    // The line breaks tell the three typing steps apart: without them the "Ada" line alone would
    // satisfy "A" and "Ad" too. Each search starts at the top of the log, so order isn't checked.
    for (const char* line : {"--- grid keyboard: A\n", "--- grid keyboard: Ad\n", "--- grid keyboard: Ada\n",
                             "--- save menu: saving \"Ada\" to Slot0", "--- save menu: saved \"Ada\""}) {
        EXPECT_NE(run.log.find(line), std::string::npos) << line << "\n" << run.log;
    }

    const nlohmann::json meta =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.meta");
    // Stops the test here, because value() throws on JSON that isn't an object.
    ASSERT_TRUE(meta.is_object()) << meta.dump();
    EXPECT_EQ(meta.value("DescriptiveName", ""), "Ada");
    EXPECT_TRUE(fs::exists(out / "data/Slot0.vyn"));
    EXPECT_FALSE(fs::exists(out / "data/Slot1.vyn"));

    for (const auto& [line, file] : shots) {
        EXPECT_NE(run.log.find("screenshot: "), std::string::npos) << run.log;
        EXPECT_TRUE(testsupport::MatchesReference(out / file, kData / file, out)) << file;
    }
}

// Uses its own output folder, so its Slot0 can't mix with that of the English test.
TEST(SaveMenuE2ETest, AKanaNameTypedOnTheJapaneseGridKeyboardIsSaved) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SaveMenuJP";
    fs::remove_all(out);
    const GameRun run = testsupport::RunIn(
        out,
        ShellQuoted(VYN_EXECUTABLE) +
            " --headless --size 640x360 --seed 5 --data-dir data --scene SaveDemo --language jp --frames 1200"
            " --input " +
            ShellQuoted(kData / "savemenu-jp.input") +
            " --quit-on \"--- save menu: saved\" --screenshot-on \"--- grid keyboard: "
            "あい:savemenu-jp-named.png\"");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    // The kana are compared byte for byte, so this source's encoding has to match the log's.
    EXPECT_NE(run.log.find("--- save menu: saving \"あい\" to Slot0"), std::string::npos) << run.log;
    const nlohmann::json meta =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.meta");
    ASSERT_TRUE(meta.is_object()) << meta.dump();
    EXPECT_EQ(meta.value("DescriptiveName", ""), "あい");
    EXPECT_TRUE(
        testsupport::MatchesReference(out / "savemenu-jp-named.png", kData / "savemenu-jp-named.png", out));
}

} // namespace
