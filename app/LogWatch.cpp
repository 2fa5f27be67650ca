/*
 * Passes each log line on to stderr and then checks it against the texts the run waits for. The
 * constructor builds the list of shots and installs the log sink, which calls Look for each line;
 * Look orders screenshots and ends the run. AllSeen is meant for after the run, when it compares
 * the ordered frames with the frames run.
 */
#include "app/LogWatch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace app {

LogWatch::LogWatch(const Options& options, engine::Engine& engine, engine::Renderer& renderer)
    : engine(engine), renderer(renderer), quitText(options.quitOnLog) {
    for (const auto& [text, file] : options.screenshotsOnLog) {
        shots.push_back({text, file, 2});
    }
    // Reserved, so the links between the shots stay valid.
    shots.reserve(shots.size() + options.screenshotsAfterLog.size());
    // Links only the --screenshot-after shots; the first has no predecessor and listens at once.
    const Shot* previousLate = nullptr;
    for (const Options::LateShot& late : options.screenshotsAfterLog) {
        shots.push_back({late.text, late.file, late.framesAfter, previousLate});
        previousLate = &shots.back();
    }
    if (engine::Input* current = engine::Input::Current(); current && current->ScriptListens()) {
        input = current;
    }
    watching = !shots.empty() || !quitText.empty() || input != nullptr;
    if (!watching) {
        return;
    }
    // The sink holds this pointer, so the watch must outlive its use; the destructor takes the
    // sink out again.
    engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
        engine::WriteToStderr(level, line);
        Look(line);
    });
}

LogWatch::~LogWatch() {
    if (watching) {
        engine::SetLogSink({});
    }
}

void LogWatch::Look(std::string_view line) {
    if (input) {
        input->HearLogLine(line);
    }
    for (Shot& shot : shots) {
        // In list order, so one line may be the one of consecutive shots.
        if (!shot.seen && (shot.after == nullptr || shot.after->seen) &&
            line.find(shot.text) != std::string_view::npos) {
            shot.seen = true;
            // The frame being run now is FramesRun(); --screenshot-on takes the one two frames on.
            shot.frame = engine.FramesRun() + shot.framesAfter;
            renderer.ScreenshotAt(shot.frame, shot.file);
        }
    }
    if (!quitText.empty() && line.find(quitText) != std::string_view::npos) {
        // Cleared so that a later line with the same text cannot end the run again.
        quitText.clear();
        // A screenshot that a line has asked for is still drawn: the run ends after its frame.
        std::int64_t lastShot = 0;
        // Shots not yet seen still have frame 0 and do not hold the run up.
        for (const Shot& shot : shots) {
            lastShot = std::max(lastShot, shot.frame);
        }
        if (lastShot > engine.FramesRun()) {
            engine.EndAfterFrame(lastShot);
        } else {
            engine::Platform::Quit();
        }
    }
}

bool LogWatch::AllSeen() const {
    bool ok = true;
    for (const Shot& shot : shots) {
        // The loop goes on after a miss, so each missing screenshot gets its own error line.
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
