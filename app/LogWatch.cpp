#include "app/LogWatch.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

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
            renderer.ScreenshotAt(engine.FramesRun() + 2, shot.file);
        }
    }
    if (!quitText.empty() && line.find(quitText) != std::string_view::npos) {
        quitText.clear();
        engine::Platform::Quit();
    }
}

bool LogWatch::AllSeen() const {
    bool ok = true;
    for (const Shot& shot : shots) {
        if (!shot.seen) {
            engine::LogError("vyn: no screenshot " + shot.file.string() + ": the log never showed \"" +
                             shot.text + "\"");
            ok = false;
        }
    }
    return ok;
}

} // namespace app
