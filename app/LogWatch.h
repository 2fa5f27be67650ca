// The log lines a run waits on (--screenshot-on, --screenshot-after, --quit-on and the "wait" lines of
// the input script): end-to-end runs act, take their screenshots and end when the game logs what they
// check, not after a counted number of frames. Every line still goes to stderr as usual.
#pragma once

#include "app/CommandLine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Input;
class Renderer;
} // namespace engine

namespace app {

class LogWatch {
public:
    // Watches the log from now on; restores the plain log when it goes.
    LogWatch(const Options& options, engine::Engine& engine, engine::Renderer& renderer);
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    ~LogWatch();

    // False (logged) when a screenshot's text never showed in the log, or the run ended before the
    // frame that draws it.
    bool AllSeen() const;

private:
    struct Shot {
        std::string text;
        std::filesystem::path file;
        // Frames from the one that logs the text to the one drawn.
        std::int64_t framesAfter = 2;
        // A --screenshot-after shot listens once the one before it in the list was seen (the
        // shots follow the run's order, and a text may come back); --screenshot-on shots always.
        const Shot* after = nullptr;
        bool seen = false;
        // The frame that draws it, once seen.
        std::int64_t frame = 0;
    };
    void Look(std::string_view line);

    engine::Engine& engine;
    engine::Renderer& renderer;
    std::vector<Shot> shots;
    std::string quitText;
    // Whether the log sink is this watch's (the quit text is cleared once seen, so it cannot tell).
    bool watching = false;
    // The input script, when it waits on log lines.
    engine::Input* input = nullptr;
};

} // namespace app
