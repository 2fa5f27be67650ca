#include "engine/input/SdlEventPump.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// `minimised` remembers a minimise, so that restoring a maximised window is not taken for a resume.
std::optional<ApplicationEvent> ApplicationEventOf(const SDL_Event& event, bool& minimised) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return ApplicationEvent::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        return ApplicationEvent::Pause;
    case SDL_APP_DIDENTERFOREGROUND:
        return ApplicationEvent::Resume;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return ApplicationEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return ApplicationEvent::FocusGained;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            return ApplicationEvent::Pause;
        case SDL_WINDOWEVENT_RESTORED:
            if (!minimised) {
                return std::nullopt;
            }
            minimised = false;
            return ApplicationEvent::Resume;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace

void InstallSdlEventPump(Engine& engine) {
    engine.AddHook(FrameHook::Events, [minimised = false, background = false](Engine& e) mutable {
        SDL_Event event;
        // In the background without leave to run there, the frame waits (a tenth of a second at most,
        // so a quit still comes through) for the system's next event rather than drawing unseen.
        bool waited = false;
        if (background && !Platform::RunsInBackground() && SDL_WaitEventTimeout(&event, 100) != 0) {
            waited = true;
        }
        while (waited || SDL_PollEvent(&event)) {
            waited = false;
            for (const auto& listener : e.SdlEventListeners()) {
                listener(event);
            }
            if (auto applicationEvent = ApplicationEventOf(event, minimised)) {
                if (*applicationEvent == ApplicationEvent::Pause ||
                    *applicationEvent == ApplicationEvent::Resume) {
                    background = *applicationEvent == ApplicationEvent::Pause;
                }
                e.SendApplicationEvent(*applicationEvent);
            }
        }
    });
}

} // namespace engine
