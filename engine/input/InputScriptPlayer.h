// Plays an input script into the frame's input, one frame at a time.
#pragma once

#include "engine/core/ApplicationEvent.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputScript.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Per frame: a press made by "tap" is released on the next frame, "hold" in the first frame at or past
// its end, "drag" moves every frame and releases on the frame after it reaches its end point (so the
// last position is seen while still pressed), "touches" end in the first frame at or past their end,
// a "key" is held for one frame, a "pad" button for one frame or until the first frame at or past
// its end. A "wait" listens once the wait before it was heard (the first one from the start); the part
// of the script after it starts in the first frame latched after a log line holding its text was
// heard and after every event above it has started. An "every" line starts its event each period
// while its part plays and its text has not been heard. An event of an "if heard" line is passed over
// (as if started) unless a log line holding its text was heard once its part's wait had been heard.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // Starts a new frame at `time` (seconds since the run began) on a screen `screenHeight` pixels
    // high: ends what is due, starts every event whose time has come, and answers the application
    // events among them, in order.
    std::vector<ApplicationEvent> Advance(InputCollector& input, double time, int screenHeight);

    // A line of the run's log: it may be the one the next "wait" of the script is for.
    void Hear(std::string_view line);
    // True when the script waits on log lines, so the run must pass them on through Hear.
    bool Listens() const { return !script_.Waits().empty() || !conditions_.empty(); }

    // True once every wait was heard, every event has started and every gesture has ended.
    bool Finished() const {
        return heard_ >= script_.Waits().size() && next_ >= script_.Events().size() && active_.empty();
    }

private:
    struct Active {
        const InputScriptEvent* event;
        double start;
        std::vector<int> fingers;
        bool reachedEnd = false;
    };

    bool Continue(InputCollector& input, Active& active, double time, int screenHeight);
    // Starts one event in this frame: presses what it presses and keeps what lasts among active_.
    void Start(InputCollector& input, const InputScriptEvent& event, double time, int screenHeight,
               std::vector<ApplicationEvent>& appEvents);
    // The "every" line that ends `part`, or null.
    const InputScriptRepeat* RepeatOf(size_t part) const;

    // True when every event of the parts up to `part` has started.
    bool PartsStarted(size_t part) const;

    InputScript script_;
    size_t next_ = 0;
    // Waits heard so far; the part being played, and the time it started.
    size_t heard_ = 0;
    size_t part_ = 0;
    double partStart_ = 0.0;
    // The part whose "every" line is repeating, and when its next start is due (seconds of the part).
    size_t repeatPart_ = static_cast<size_t>(-1);
    double repeatNext_ = 0.0;
    std::vector<Active> active_;
    int nextFinger_ = 0;
    // Each "if heard" text, and the number of waits heard when a line holding it was last heard (-1:
    // not yet): an event of part p counts it when that number is p or more.
    struct Condition {
        std::string text;
        long heardAt = -1;
    };
    std::vector<Condition> conditions_;
    bool ConditionHeld(const InputScriptEvent& event) const;
};

} // namespace engine
