#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

namespace engine {
namespace {

// Window pixels from the top left to screen pixels from the bottom left.
Vector2 ToScreen(Vector2 window, int screenHeight) {
    return {window.x, static_cast<float>(screenHeight) - window.y};
}

} // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    for (std::string& text : script_.Conditions()) {
        conditions_.push_back({std::move(text)});
    }
}

bool InputScriptPlayer::ConditionHeld(const InputScriptEvent& event) const {
    if (event.condition.empty()) {
        return true;
    }
    for (const Condition& condition : conditions_) {
        if (condition.text == event.condition) {
            return condition.heardAt >= event.part;
        }
    }
    return false;
}

std::vector<ApplicationEvent> InputScriptPlayer::Advance(InputCollector& input, double time,
                                                         int screenHeight) {
    input.BeginFrame();
    std::erase_if(active_, [&](Active& a) { return !Continue(input, a, time, screenHeight); });

    std::vector<ApplicationEvent> appEvents;
    const auto& events = script_.Events();
    // A part whose wait was heard starts in the first frame after the line in which every event
    // above it has started, and counts from that frame.
    while (heard_ > part_ && PartsStarted(part_)) {
        ++part_;
        partStart_ = time;
    }
    // A frame clock summed from steps of 1/60 s lands a hair before whole times; do not miss them.
    constexpr double kSlack = 1e-6;
    for (; next_ < events.size() && static_cast<size_t>(events[next_].part) == part_ &&
           events[next_].time <= time - partStart_ + kSlack;
         ++next_) {
        if (ConditionHeld(events[next_])) {
            Start(input, events[next_], time, screenHeight, appEvents);
        }
    }
    // An "every" line of this part repeats its event until the wait that ends the part is heard.
    if (const InputScriptRepeat* repeat = RepeatOf(part_); repeat != nullptr && heard_ <= part_) {
        if (repeatPart_ != part_) {
            repeatPart_ = part_;
            repeatNext_ = repeat->after + repeat->period;
        }
        if (time - partStart_ + kSlack >= repeatNext_) {
            Start(input, repeat->event, time, screenHeight, appEvents);
            // One start a frame at most, however long the frame was.
            while (repeatNext_ <= time - partStart_ + kSlack) {
                repeatNext_ += repeat->period;
            }
        }
    }
    return appEvents;
}

void InputScriptPlayer::Start(InputCollector& input, const InputScriptEvent& e, double time, int screenHeight,
                              std::vector<ApplicationEvent>& appEvents) {
    using Kind = InputScriptEvent::Kind;
    auto at = [&](size_t i) {
        return ToScreen(e.points[i], screenHeight);
    };
    switch (e.kind) {
    case Kind::Down:
        input.PressButton(MouseButton::Left, at(0));
        break;
    case Kind::Up:
        input.ReleaseButton(MouseButton::Left, at(0));
        break;
    case Kind::Move:
        input.MoveMouse(at(0));
        break;
    case Kind::Tap:
    case Kind::Hold:
    case Kind::Drag:
        input.PressButton(MouseButton::Left, at(0));
        active_.push_back({&e, time, {}});
        break;
    case Kind::Touches: {
        Active touches{&e, time, {}};
        for (size_t i = 0; i < e.points.size(); ++i) {
            touches.fingers.push_back(nextFinger_++);
            input.TouchDown(touches.fingers.back(), at(i));
        }
        active_.push_back(std::move(touches));
        break;
    }
    case Kind::Key:
        input.PressKey(e.key);
        active_.push_back({&e, time, {}});
        break;
    case Kind::Pad:
        input.PressPadButton(e.padButton);
        active_.push_back({&e, time, {}});
        break;
    case Kind::Text:
        input.TypeText(e.text);
        break;
    case Kind::App:
        appEvents.push_back(e.app);
        break;
    }
}

const InputScriptRepeat* InputScriptPlayer::RepeatOf(size_t part) const {
    for (const InputScriptRepeat& repeat : script_.Repeats()) {
        if (static_cast<size_t>(repeat.part) == part) {
            return &repeat;
        }
    }
    return nullptr;
}

bool InputScriptPlayer::PartsStarted(size_t part) const {
    const auto& events = script_.Events();
    return next_ >= events.size() || static_cast<size_t>(events[next_].part) > part;
}

void InputScriptPlayer::Hear(std::string_view line) {
    const auto& waits = script_.Waits();
    // The next wait listens from the moment the one before it was heard (the first from the start):
    // a state reached while the part before it is still playing counts too.
    if (heard_ < waits.size() && line.find(waits[heard_]) != std::string_view::npos) {
        ++heard_;
    }
    for (Condition& condition : conditions_) {
        if (line.find(condition.text) != std::string_view::npos) {
            condition.heardAt = static_cast<long>(heard_);
        }
    }
}

bool InputScriptPlayer::Continue(InputCollector& input, Active& a, double time, int screenHeight) {
    using Kind = InputScriptEvent::Kind;
    const InputScriptEvent& e = *a.event;
    const double end = a.start + e.duration - 1e-6;
    switch (e.kind) {
    case Kind::Tap:
        input.ReleaseButton(MouseButton::Left, ToScreen(e.points[0], screenHeight));
        return false;
    case Kind::Hold:
        if (time >= end) {
            input.ReleaseButton(MouseButton::Left, ToScreen(e.points[0], screenHeight));
            return false;
        }
        return true;
    case Kind::Drag: {
        const Vector2 to = ToScreen(e.points[1], screenHeight);
        if (a.reachedEnd) {
            input.ReleaseButton(MouseButton::Left, to);
            return false;
        }
        const Vector2 from = ToScreen(e.points[0], screenHeight);
        const double f =
            e.duration > 0 && time < end ? std::clamp((time - a.start) / e.duration, 0.0, 1.0) : 1.0;
        input.MoveMouse(from + (to - from) * static_cast<float>(f));
        a.reachedEnd = f >= 1.0;
        return true;
    }
    case Kind::Touches:
        if (time >= end) {
            for (size_t i = 0; i < a.fingers.size(); ++i) {
                input.TouchUp(a.fingers[i], ToScreen(e.points[i], screenHeight));
            }
            return false;
        }
        return true;
    case Kind::Key:
        input.ReleaseKey(e.key);
        return false;
    case Kind::Pad:
        // One frame at least, then down until the first frame at or past its end.
        if (time >= end) {
            input.ReleasePadButton(e.padButton);
            return false;
        }
        return true;
    default:
        return false;
    }
}

} // namespace engine
