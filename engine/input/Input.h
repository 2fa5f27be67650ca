// The input of a run: fills one InputState per frame from SDL events, or, headless, from an input
// script, and passes application events (focus, pause, resume, quit) on to the frame loop.
#pragma once

#include "engine/input/InputCollector.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SdlGamepads.h"

#include <memory>
#include <optional>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

class Input {
public:
    // Without a script the input comes from SDL's events. The new Input becomes current.
    explicit Input(std::optional<InputScript> script = std::nullopt);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    static Input* Current();
    // This frame's input of the current Input; an empty state when there is none.
    static const InputState& State();

    // Latches the input at the start of every frame (FrameHook::Events), after the SDL event pump
    // has handed over the frame's events (engine/input/SdlEventPump.h, which also sends the
    // application events of a window run). Attach after the renderer, whose hook reads the screen
    // size that positions are converted with. A window run also opens the game controllers.
    void Attach(Engine& engine);
    // What the hook does: latches one frame's input; a script's application events go to the engine.
    void BeginFrame(Engine& engine);
    // Takes one SDL event into the input of the next latch.
    void HandleSdlEvent(const SDL_Event& event, SDL_Window* window);

    const InputState& FrameState() const { return frame_; }
    // True when a script is played and it has nothing more to do.
    bool ScriptFinished() const { return player_ && player_->Finished(); }
    // True when the script has "wait" lines: the run hands it its log lines through HearLogLine.
    bool ScriptListens() const { return player_ && player_->Listens(); }
    void HearLogLine(std::string_view line) {
        if (player_) {
            player_->Hear(line);
        }
    }

private:
    // Collects events as they come; frame_ is what this frame reads.
    InputCollector collector_;
    InputState frame_;
    std::unique_ptr<InputScriptPlayer> player_;
    std::unique_ptr<SdlGamepads> gamepads_;
    Input* previous_ = nullptr;
};

} // namespace engine
