// The input of a run: fills one InputState per frame from SDL events, or, headless, from an input
// script, and passes application events (focus, pause, resume, quit) on to the frame loop.
#pragma once

#include "engine/input/InputCollector.h"
#include "engine/input/InputScriptPlayer.h"

#include <memory>
#include <optional>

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

    // Latches the input at the start of every frame (FrameHook::Events). Attach after the
    // renderer, whose hook reads the screen size this one converts positions with.
    void Attach(Engine& engine);
    // What the hook does: one frame's input, application events sent to the engine.
    void BeginFrame(Engine& engine);

    const InputState& FrameState() const { return collector_.State(); }
    // True when a script is played and it has nothing more to do.
    bool ScriptFinished() const { return player_ && player_->Finished(); }

private:
    InputCollector collector_;
    std::unique_ptr<InputScriptPlayer> player_;
    Input* previous_ = nullptr;
};

} // namespace engine
