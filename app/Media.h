// The drawing, sound and input of a run, made for the command line's options and plugged into the
// frame loop: a window with the accelerated renderer or the headless offscreen surface, the input
// from SDL or from an input script, and the sound through SDL_mixer or the silent clock.
#pragma once

#include "app/CommandLine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Result.h"

#include <memory>
#include <optional>

namespace engine {
class AudioSystem;
class Engine;
class Input;
class Renderer;
} // namespace engine

namespace app {

class Media {
public:
    // Registers the media asset kinds and components, opens what the options ask for and hooks it
    // into the engine (SDL video must be initialised for a window run). Fails, naming the reason,
    // when the window cannot open or the input script does not read.
    static engine::Result<std::unique_ptr<Media>> Start(engine::Engine& engine, const Options& options);
    // The same with an input script already read (options.inputScript is not read then): an
    // in-process run that prepares its script first (ScalePositions) starts with it.
    static engine::Result<std::unique_ptr<Media>> Start(engine::Engine& engine, const Options& options,
                                                        std::optional<engine::InputScript> script);
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    ~Media();

    engine::Renderer& GetRenderer() { return *renderer; }
    // Checks the run's screenshots once it ended: answers false (and logs) when one was not written.
    bool ScreenshotsWritten(std::int64_t framesRun) const;

private:
    Media() = default;

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::Input> input;
    const Options* options = nullptr;
};

} // namespace app
