// The bundled story played whole, headless, in-process, as the executable plays it for
// `vyn --headless --size WxH --seed 5 --input SCRIPT`: from the first launch's start-up (the
// instruction overlay, the splash, the title, the main menu's New Game) through the acts, at full
// speed (frames of 1/60 s one after another, no sleeping). The script is the story's pieces of input
// script (tests/e2e/data/play/) strung together in their order, as far as they exist. One iteration
// is one playthrough; it reports the frames per second of the whole run, and per frame the game's
// work and the drawing apart. The label says how far the story went: the last piece played and the
// frames run.
#include "bench/GameRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The story's pieces in the order they play; each starts with a `wait` on where the one before it
// left the story.
const std::vector<std::string> kStoryPieces = {
    "front-new-game.input", "prologue-main.input", "ch1-chase-win.input", "ch1-bar-trusted.input",
    "ch1-to-pump.input",    "ch2-pump.input",      "ch2-maze.input",      "ch2-chase-escape.input",
    "ch3-lamp-lit.input",   "ch3-grid-cleared.input", "epilogue.input",
};

// The pieces' positions are pixels of the 640 x 360 window the E2E runs play them in; on a larger
// screen of that shape they are scaled to it.
constexpr float kScriptHeight = 360.0f;
constexpr int kFramesPerSecond = 60;
// After the last piece of a story not yet whole, the run goes on this long before it ends, so the
// last events' effects are played too.
constexpr std::int64_t kFramesAfterScript = 5 * kFramesPerSecond;
// A script that is stuck (a wait never heard) cannot hang the benchmark: an hour of game time.
constexpr std::int64_t kFrameCap = 60 * 60 * kFramesPerSecond;
// The whole story ends where its last piece leaves it: back on the main menu after the epilogue.
constexpr std::string_view kWholeStoryEnd = "--- main menu shown";

// Where the pieces are read: the folder VYN_BENCH_PLAY_DIR names (pieces to try out), else the
// repository's.
fs::path PiecesFolder() {
    if (const char* folder = std::getenv("VYN_BENCH_PLAY_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return VYN_BENCH_PLAY_DIR;
}

struct StrungStory {
    fs::path script;
    // The pieces strung, in the story's order.
    std::vector<std::string> pieces;
    // The line of the script each piece's first line is on.
    std::vector<int> firstLines;
    bool Whole() const { return pieces.size() == kStoryPieces.size(); }
};

// The story's pieces that exist, in order up to the first missing one, strung into one script in
// `out`, each headed by a comment naming it.
StrungStory StringStoryPieces(const fs::path& folder, const fs::path& out) {
    StrungStory story{out / "story.input", {}, {}};
    int line = 1;
    std::ofstream written(story.script, std::ios::binary | std::ios::trunc);
    for (const std::string& piece : kStoryPieces) {
        std::ifstream read(folder / piece, std::ios::binary);
        if (!read) {
            break;
        }
        std::ostringstream text;
        text << read.rdbuf();
        written << "# ---- " << piece << "\n" << text.str() << "\n";
        story.pieces.push_back(piece);
        story.firstLines.push_back(line + 1);
        const std::string whole = text.str();
        line += 2 + static_cast<int>(std::count(whole.begin(), whole.end(), '\n'));
    }
    return story;
}

// A failure that names a line of the strung script ("story.input:N: ...") names the piece and its
// line instead.
std::string InPieces(const StrungStory& story, const std::string& error) {
    const std::string prefix = story.script.string() + ":";
    if (error.rfind(prefix, 0) != 0) {
        return error;
    }
    const std::size_t colon = error.find(':', prefix.size());
    const std::string number = error.substr(prefix.size(), colon - prefix.size());
    if (colon == std::string::npos || number.empty() ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return error;
    }
    const int line = std::stoi(number);
    for (std::size_t i = story.pieces.size(); i-- > 0;) {
        if (line >= story.firstLines[i]) {
            return (PiecesFolder() / story.pieces[i]).string() + ":" +
                   std::to_string(line - story.firstLines[i] + 1) + error.substr(colon);
        }
    }
    return error;
}

void BM_StoryPlaythrough(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const fs::path out = fs::temp_directory_path() / ("vyn-story-bench-" + std::to_string(width));
    fs::create_directories(out);
    const StrungStory story = StringStoryPieces(PiecesFolder(), out);
    if (story.pieces.empty()) {
        state.SkipWithError(("no piece of the story's script in " + PiecesFolder().string()).c_str());
        return;
    }

    app::Options options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.seed = 5;
    options.inputScript = story.script;
    options.dataDir = out / "data";
    benchsupport::GameRun run(options, static_cast<float>(height) / kScriptHeight);
    if (!run.error.empty()) {
        state.SkipWithError(InPieces(story, run.error).c_str());
        return;
    }
    bool storyEnded = false;
    run.onLogLine = [&](std::string_view line) {
        // Heard once the script has finished, so the main menu of the start-up does not count.
        storyEnded = storyEnded || (story.Whole() && run.ScriptFinished() &&
                                    line.find(kWholeStoryEnd) != std::string_view::npos);
    };

    std::int64_t scriptDoneAt = -1;
    for (auto _ : state) {
        while (!storyEnded && !run.QuitAsked()) {
            if (run.FramesTimed() >= kFrameCap) {
                state.SkipWithError(("the story did not end in " +
                                     std::to_string(kFrameCap / kFramesPerSecond / 60) +
                                     " minutes of game time; script " + story.pieces.back() +
                                     ", last log line: " + run.lastLogLine)
                                        .c_str());
                return;
            }
            run.Frame();
            if (scriptDoneAt < 0 && run.ScriptFinished()) {
                scriptDoneAt = run.FramesTimed();
            }
            if (!story.Whole() && scriptDoneAt >= 0 &&
                run.FramesTimed() - scriptDoneAt >= kFramesAfterScript) {
                break;
            }
        }
    }
    run.ReportPerFrame(state);
    state.counters["frames"] = static_cast<double>(run.FramesTimed());
    // The game's errors are not shown (the log is kept off stderr): their count tells a run that went wrong.
    state.counters["log_errors"] = static_cast<double>(run.errorLines);
    state.counters["game_minutes"] = static_cast<double>(run.FramesTimed()) / kFramesPerSecond / 60.0;
    state.SetLabel((story.Whole() ? std::string("whole story") : "up to " + story.pieces.back()) + " (" +
                   std::to_string(story.pieces.size()) + " of " + std::to_string(kStoryPieces.size()) +
                   " pieces), " + std::to_string(run.FramesTimed()) + " frames");
    std::error_code ignored;
    fs::remove_all(out / "story.input", ignored);
}
BENCHMARK(BM_StoryPlaythrough)
    ->Args({1280, 720})
    ->Args({640, 360})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
