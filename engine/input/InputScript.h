// Headless input: a script of timed events that stands in for the player's hands.
//
//   0.50 tap 120 80              press and release the primary button at a point
//   1.00 hold 120 80 0.8         press, keep it down 0.8 s, release
//   2.00 drag 40 60 200 60 0.3   press, move in a straight line over 0.3 s, release
//   2.50 down 10 10 / up 10 10 / move 30 40   several events at one time, split by " / "
//   3.00 touches 100 100 140 100 0.5         resting touches (x y pairs) for 0.5 s
//   3.50 key Escape              an SDL key name (rest of the segment, so "KP Enter" works)
//   3.75 pad South               a gamepad button (engine/input/PadButton.h: South or A, East or B,
//                                LeftShoulder, DpadUp, LeftTrigger, Back, ...) for one frame
//   3.80 pad RightTrigger 0.5    ... or kept down 0.5 s
//   4.00 text hello              typed UTF-8 text: the rest of the line
//   5.00 focus lost | focus gained | pause | resume | quit
//   wait --- sidebar open        the lines after it count from the frame after the one whose log
//                                line held the text (the rest of the line, up to a comment)
//   every 0.5 tap 384 340 until --- dialogue ended
//                                one event again and again, every 0.5 s from the latest event above
//                                it in its part, until a log line holds the text; then the lines
//                                after it count from there, as after a "wait"
//   0.50 tap 256 222 if heard --- glyph: the symbol holds glyph 3
//                                the line's events start only when a log line holding the text was
//                                heard since the wait that began their part (or since the start):
//                                a run answers what the game chose by chance (a puzzle's symbol)
//
// Times are seconds of the run's clock from its start, or from the last "wait" before them, so that a
// run acts on what the game has logged and not on a guess of how long it takes to get there; a time
// after a wait is the pause from that moment (for an animation to settle). Positions are window
// pixels from the top left. "#" at the start of a line or after a blank starts a comment.
#pragma once

#include "engine/core/ApplicationEvent.h"
#include "engine/core/Vector2.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "engine/platform/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputScriptEvent {
    enum class Kind { Down, Up, Move, Tap, Hold, Drag, Touches, Key, Pad, Text, App };

    // Seconds from the start of its part of the script: the run's start, or the frame after its wait.
    double time = 0.0;
    // 0 before the first "wait", then the number of waits above it.
    int part = 0;
    int line = 0;
    Kind kind = Kind::Move;
    // Window pixels from the top left: one point, or the start and end of a drag, or every touch.
    std::vector<Vector2> points;
    double duration = 0.0;
    Key key = 0;
    PadButton padButton = PadButton::South;
    std::string text;
    ApplicationEvent app = ApplicationEvent::Quit;
    // The "if heard" text of its line: it starts only once a log line holding it was heard in its
    // part; empty for an event that always starts.
    std::string condition;
};

// An "every" line: `event` starts every `period` seconds of its part, the first `period` after `after`
// (the latest time of the part's events above it), until the wait that ends the part is heard.
struct InputScriptRepeat {
    int part = 0;
    double after = 0.0;
    double period = 0.0;
    InputScriptEvent event;
};

class InputScript {
public:
    // The script, or the failure "file:line: what is wrong" for the first line that does not parse.
    static Result<InputScript> Parse(std::string_view text, std::string_view fileName);
    // Reads a regular file of at most MAX_FILE_BYTES; a folder, a device or a longer file is
    // refused with the file's name before anything is parsed.
    static Result<InputScript> Load(const std::filesystem::path& file);
    // A script of a long playthrough is a few hundred kilobytes; this leaves room for far more.
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

    // In part order, then time order; events of one time keep their order in the file.
    const std::vector<InputScriptEvent>& Events() const { return events_; }
    // The text of each "wait", in file order: part k + 1 starts after a log line holding waits[k].
    const std::vector<std::string>& Waits() const { return waits_; }
    // The "every" lines in file order; each ends its part, so a part has at most one.
    const std::vector<InputScriptRepeat>& Repeats() const { return repeats_; }
    // Each distinct "if heard" text of the events, in file order.
    std::vector<std::string> Conditions() const;

    // Every position times `factor`, for a script written for a window `factor` times smaller than
    // the one it plays on: the game's view keeps its height in world units, so on a screen of the
    // same shape a point of the world lies that many times further from the top left.
    void ScalePositions(float factor);

private:
    // Reads an "every" line after its first word into `script`; answers the problem, or empty.
    static std::string ParseRepeat(std::string_view line, int lineNumber, InputScript& script);

    std::vector<InputScriptEvent> events_;
    std::vector<std::string> waits_;
    std::vector<InputScriptRepeat> repeats_;
};

} // namespace engine
