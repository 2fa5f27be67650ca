#include "app/LogWatch.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace app {

LogWatch::LogWatch(const Options& options, engine::Engine& engine, engine::Renderer& renderer)
    : engine(engine), renderer(renderer), quitText(options.quitOnLog) {
    for (const auto& [text, file] : options.screenshotsOnLog) {
        shots.push_back({text, file});
    }
    if (shots.empty() && quitText.empty()) {
        return;
    }
    engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
        engine::WriteToStderr(level, line);
        Look(line);
    });
}

LogWatch::~LogWatch() {
    if (!shots.empty() || !quitText.empty()) {
        engine::SetLogSink({});
    }
}

void LogWatch::Look(std::string_view line) {
    for (Shot& shot : shots) {
        if (!shot.seen && line.find(shot.text) != std::string_view::npos) {
            shot.seen = true;
            // The frame being run now is FramesRun() + 1; the one after it shows what the line said.
            shot.frame = engine.FramesRun() + 2;
            renderer.ScreenshotAt(shot.frame, shot.file);
        }
    }
    if (!quitText.empty() && line.find(quitText) != std::string_view::npos) {
        quitText.clear();
        // A screenshot that a line has asked for is still drawn: the run ends after its frame.
        std::int64_t lastShot = 0;
        for (const Shot& shot : shots) {
            lastShot = std::max(lastShot, shot.frame);
        }
        if (lastShot > engine.FramesRun() + 1) {
            engine.EndAfterFrame(lastShot);
        } else {
            engine::Platform::Quit();
        }
    }
}

bool LogWatch::AllSeen() const {
    bool ok = true;
    for (const Shot& shot : shots) {
        if (!shot.seen) {
            engine::LogError("vyn: no screenshot " + shot.file.string() + ": the log never showed \"" +
                             shot.text + "\"");
            ok = false;
        } else if (shot.frame > engine.FramesRun()) {
            engine::LogError("vyn: no screenshot " + shot.file.string() + ": the run ended after " +
                             std::to_string(engine.FramesRun()) + " frames, before frame " +
                             std::to_string(shot.frame));
            ok = false;
        }
    }
    return ok;
}

} // namespace app
