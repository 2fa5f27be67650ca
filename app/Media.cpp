/*
 * Opens the renderer, input and sound for one run and hooks them into the engine's frame loop.
 * Both Start overloads end in the second, which fills a Media step by step, so an early failure
 * destroys the half-built object. The audio hook keeps a plain pointer into the Media, which must
 * therefore outlive the last frame run; the options must in turn outlive the Media, which stores
 * only their address.
 */
#include "app/Media.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace app {

engine::Result<std::unique_ptr<Media>> Media::Start(engine::Engine& engine, const Options& options) {
    // The script is read first: a line that does not parse stops the run before anything opens.
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        auto loaded = engine::InputScript::Load(options.inputScript);
        if (!loaded) {
            return std::move(loaded).TakeFailure();
        }
        script = std::move(loaded).Value();
    }
    return Start(engine, options, std::move(script));
}

engine::Result<std::unique_ptr<Media>> Media::Start(engine::Engine& engine, const Options& options,
                                                    std::optional<engine::InputScript> script) {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    std::unique_ptr<Media> media(new Media());
    // Set before the first step that can fail: a failed Start also runs the destructor, which
    // reads the options to decide whether to clear the platform backend.
    media->options = &options;

    auto renderer = engine::Renderer::Create(
        {.headless = options.headless, .width = options.width, .height = options.height, .title = "vyn"});
    if (!renderer) {
        return engine::Fail(renderer.Error());
    }
    media->renderer = std::move(renderer).Value();
    if (!options.headless) {
        // The pump goes first, so that the renderer and the input see the frame's events.
        engine::InstallSdlEventPump(engine);
        SDL_Window* window = media->renderer->Device().Window();
        // The full-screen switch holds the renderer's window as a plain pointer. The destructor's
        // body clears the backend before the members, the renderer among them, are destroyed.
        engine::Platform::SetBackend({
            [window](bool fullScreen) {
                SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            },
            [](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); },
            {},
        });
    }
    media->renderer->Attach(engine);
    for (const auto& [frame, file] : options.screenshots) {
        media->renderer->ScreenshotAt(frame, file);
    }

    media->input = std::make_unique<engine::Input>(std::move(script));
    media->input->Attach(engine);

    // A window run gets speakers whatever options.audio says; a headless run gets them only when
    // it is set.
    const bool speakers = !options.headless || options.audio;
    media->audio = std::make_unique<engine::AudioSystem>(speakers ? engine::AudioSystem::Output::Speakers
                                                                  : engine::AudioSystem::Output::Silent);
    engine.AddHook(engine::FrameHook::Audio, [audio = media->audio.get()](engine::Engine& e) {
        // Sound runs on real time, as a sound card does: a time scale of 0 does not stop it.
        audio->Tick(e.GetScene().GetTime().UnscaledDelta());
    });
    return media;
}

Media::~Media() {
    if (options && !options->headless) {
        engine::Platform::SetBackend({});
    }
}

bool Media::ScreenshotsWritten(std::int64_t framesRun) const {
    bool ok = renderer->FailedScreenshots() == 0;
    for (const auto& [frame, file] : options->screenshots) {
        // A frame equal to framesRun counts as reached: after 100 frames, a shot at 100 is left to
        // the failure count above, while one at 101 is logged here. The loop goes on after a miss,
        // so each unreached shot gets its own line.
        if (frame > framesRun) {
            engine::LogError("vyn: no screenshot " + file.string() + ": the run ended after " +
                             std::to_string(framesRun) + " frames, before frame " + std::to_string(frame));
            ok = false;
        }
    }
    return ok;
}

} // namespace app
