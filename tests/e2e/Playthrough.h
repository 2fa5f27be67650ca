// Plays the bundled story headless by input scripts, a stretch of it at a time or whole: the scripts of
// tests/e2e/data/play/ are pieces that each start with a `wait` on where the story stands (an act's
// time card done, a set loaded) and end where the next piece takes over, so a run strings several
// pieces into one script. A run begins at the start-up (a first launch: the overlay, the title and
// New Game) or at an act (`--act`), on the set walk's own stage, and ends on a log line; what the
// story stored is read from the working state the quit wrote.
#pragma once

#include "tests/support/GameRun.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace e2etest {

struct Playthrough {
    // "" for a first launch from the start-up; otherwise the act --act begins ("1", "2", ...).
    std::string act;
    // Pieces of tests/e2e/data/play/, played one after another as one script.
    std::vector<std::string> pieces;
    // "" for English, "jp" or "es".
    std::string language;
    // The run ends at the end of the frame whose log holds this.
    std::string quitOn;
    std::vector<testsupport::LogShot> shots;
    // Seconds of game time a frame: longer frames play the story in fewer of them (the scripts wait
    // on log lines, so they hold at any pace).
    std::string frameTime = "0.05";
    int frames = 30000;
};

inline std::filesystem::path PlayData() {
    return std::filesystem::path(VYN_SOURCE_DIR) / "tests/e2e/data/play";
}

// A piece named "NAME:resumed" is played without its first `wait`: it goes on from a continued save,
// which stands where that wait would have heard the story arrive.
inline constexpr std::string_view kResumed = ":resumed";

// The text of a piece, without its first `wait` line when it is resumed.
inline std::string PieceText(const std::string& piece) {
    const bool resumed = piece.ends_with(kResumed);
    std::string text =
        testsupport::ReadWholeFile(PlayData() / (resumed ? piece.substr(0, piece.size() - kResumed.size()) : piece));
    if (resumed) {
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            if (text.compare(start, 5, "wait ") == 0) {
                text.erase(start, end + 1 - start);
                break;
            }
            start = end + 1;
        }
    }
    return text;
}

// The pieces strung together into out/play.input, each headed by a comment naming it.
inline std::filesystem::path StringPieces(const std::filesystem::path& out, const std::vector<std::string>& pieces) {
    const std::filesystem::path script = out / "play.input";
    std::ofstream written(script, std::ios::binary | std::ios::trunc);
    for (const std::string& piece : pieces) {
        written << "# ---- " << piece << "\n" << PieceText(piece) << "\n";
    }
    return script;
}

// Plays `play` in `out` (emptied first unless `keepData`, which keeps the data folder of a run before
// for a second launch).
inline testsupport::GameRun Play(const std::filesystem::path& out, const Playthrough& play, bool keepData = false) {
    using testsupport::ShellQuoted;
    if (!keepData) {
        std::filesystem::remove_all(out);
    }
    std::filesystem::create_directories(out);
    std::string arguments = " --headless --size 640x360 --seed 5" + testsupport::BuiltContentArgument() +
                            " --data-dir data --frames " + std::to_string(play.frames) + " --frame-time " +
                            play.frameTime + " --quit-on \"" + play.quitOn + "\"" +
                            testsupport::ScreenshotOnArguments(play.shots);
    if (!play.act.empty()) {
        arguments += " --act " + play.act;
    }
    if (!play.pieces.empty()) {
        arguments += " --input " + ShellQuoted(StringPieces(out, play.pieces));
    }
    if (!play.language.empty()) {
        arguments += " --language " + play.language;
    }
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

// The story's store as the run's quit wrote it (the working state), key by key.
inline nlohmann::json StoryStore(const std::filesystem::path& out) {
    return testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
}

// Each key of `expected` holds its value in `store`; a failure names the key and the stretch played.
inline void ExpectStore(const nlohmann::json& store, const std::vector<std::pair<std::string, std::string>>& expected,
                        const std::string& where) {
    ASSERT_TRUE(store.is_object()) << where << ": " << store.dump();
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(store.value(key, std::string("(missing)")), value) << where << ": " << key;
    }
}

} // namespace e2etest
