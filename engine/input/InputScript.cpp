/*
 * Turns script text into timed events, repeats and the log texts to wait for. Load reads the file
 * under a size cap and hands it to Parse, which takes each line by its first word: "wait", "every"
 * or a time. ParseSegment fills one event and answers a problem text, empty on success, which
 * Parse wraps with file name and line number. The count of waits read so far is the part number
 * given to events and repeats, so lines must be handled in file order, and sorting waits until the
 * end.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

// "text" in double quotes, for messages.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted.append(text);
    quoted += '"';
    return quoted;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A '#' opens a comment only at the start or after a blank, so "text a#b # note" keeps "text a#b
// ".
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Accepts a token only if the whole of it is a finite number: "12x", "inf" and an overflowing
// "1e999" give nullopt.
std::optional<double> Number(std::string_view token) {
    if (token.empty()) {
        return std::nullopt;
    }
    // strtod needs a terminated string, which a view into the script does not promise, hence the
    // copy.
    std::string text(token);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The words are views into `s`, so they are good only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) {
            ++i;
        }
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

// Splits off the next " / "-separated segment; `more` tells whether a separator followed it.
std::string_view NextSegment(std::string_view& rest, bool& more) {
    for (size_t i = 0; i < rest.size(); ++i) {
        // A slash separates only with a blank or the edge of the text on both sides, so "a/b"
        // stays whole. For "tap 1 2 / tap 3 4" the first call answers "tap 1 2", leaves " tap 3 4"
        // in `rest` and sets `more`.
        if (rest[i] == '/' && (i == 0 || IsBlank(rest[i - 1])) &&
            (i + 1 == rest.size() || IsBlank(rest[i + 1]))) {
            std::string_view segment = rest.substr(0, i);
            rest.remove_prefix(i + 1);
            more = true;
            return Trim(segment);
        }
    }
    std::string_view segment = rest;
    rest = {};
    // After a trailing slash `more` was true with nothing left, so the next call ends up here with
    // an empty segment, which ParseSegment reports as a missing event.
    more = false;
    return Trim(segment);
}

// Parses one segment (a verb and its arguments) into `event`; answers the problem, or empty.
std::string ParseSegment(std::string_view segment, std::string_view& rest, bool& more,
                         InputScriptEvent& event) {
    using Kind = InputScriptEvent::Kind;
    // `segment` must come in trimmed: the arguments are found by cutting the verb's length off its
    // front.
    std::vector<std::string_view> words = Words(segment);
    if (words.empty()) {
        return "missing event after the time";
    }
    const std::string_view verb = words[0];
    const std::string_view arguments = Trim(segment.substr(verb.size()));
    if (verb == "text") {
        // Typed text runs to the end of the line, slashes included.
        std::string text(arguments);
        // NextSegment has already cut at the first slash, so the remainder is joined back on:
        // "text a / b" arrives as "text a" with " b" in `rest` and becomes "a / b". Clearing
        // `rest` and `more` stops the caller from parsing the tail as further events.
        if (!rest.empty() || more) {
            text += " /";
            text += rest;
            rest = {};
            more = false;
        }
        if (text.empty()) {
            return "\"text\" needs the text to type";
        }
        event.kind = Kind::Text;
        event.text = std::move(text);
        return {};
    }
    if (verb == "key") {
        // The lookup gets everything after the verb, not just one word, so extra words make the
        // name unknown instead of being dropped.
        auto key = KeyFromName(arguments);
        if (!key) {
            return arguments.empty() ? "\"key\" needs a key name"
                                     : "unknown key name \"" + std::string(arguments) + "\"";
        }
        event.kind = Kind::Key;
        event.key = *key;
        return {};
    }
    if (verb == "pad") {
        if (words.size() < 2 || words.size() > 3) {
            return "\"pad\" needs a button name and, to keep it down, seconds";
        }
        auto button = PadButtonFromName(words[1]);
        if (!button) {
            return "unknown gamepad button \"" + std::string(words[1]) + "\"";
        }
        // The seconds are optional; without them the event keeps its default duration.
        if (words.size() == 3) {
            auto seconds = Number(words[2]);
            if (!seconds || *seconds < 0) {
                return Quoted(words[2]) + " is not a number of seconds (\"pad\" needs a button [seconds])";
            }
            event.duration = *seconds;
        }
        event.kind = Kind::Pad;
        event.padButton = *button;
        return {};
    }
    if (verb == "focus") {
        if (words.size() == 2 && (words[1] == "lost" || words[1] == "gained")) {
            event.kind = Kind::App;
            event.app = words[1] == "lost" ? ApplicationEvent::FocusLost : ApplicationEvent::FocusGained;
            return {};
        }
        return "\"focus\" needs \"lost\" or \"gained\"";
    }
    if (verb == "pause" || verb == "resume" || verb == "quit") {
        if (words.size() != 1) {
            return Quoted(verb) + " takes nothing after it";
        }
        event.kind = Kind::App;
        event.app = verb == "pause"    ? ApplicationEvent::Pause
                    : verb == "resume" ? ApplicationEvent::Resume
                                       : ApplicationEvent::Quit;
        return {};
    }

    struct Shape {
        std::string_view verb;
        Kind kind;
        int points; // -1: one or more
        bool duration;
        const char* usage;
    };
    // The remaining verbs differ only in their count of points and whether seconds follow, so one
    // table drives both the checks and the usage text in messages.
    static constexpr Shape shapes[] = {
        {"tap", Kind::Tap, 1, false, "x y"},
        {"hold", Kind::Hold, 1, true, "x y seconds"},
        {"drag", Kind::Drag, 2, true, "x1 y1 x2 y2 seconds"},
        {"down", Kind::Down, 1, false, "x y"},
        {"up", Kind::Up, 1, false, "x y"},
        {"move", Kind::Move, 1, false, "x y"},
        {"touches", Kind::Touches, -1, true, "x y [x y ...] seconds"},
    };
    const auto* shape =
        std::find_if(std::begin(shapes), std::end(shapes), [&](const Shape& s) { return s.verb == verb; });
    if (shape == std::end(shapes)) {
        return "unknown event \"" + std::string(verb) + "\"";
    }
    std::vector<double> numbers;
    for (size_t i = 1; i < words.size(); ++i) {
        auto value = Number(words[i]);
        if (!value) {
            return Quoted(words[i]) + " is not a number (\"" + std::string(verb) + "\" needs " +
                   shape->usage + ")";
        }
        numbers.push_back(*value);
    }
    const size_t count = numbers.size();
    const size_t durationCount = shape->duration ? 1 : 0;
    // Every point takes two numbers and a duration one more. "drag" needs exactly 2 * 2 + 1 = 5
    // numbers; "touches 1 2 3 4 0.5" has 5, and the 4 left without the duration make two points.
    // An odd rest, as in "touches 1 2 3 0.5", is refused.
    const bool sizeOk = shape->points < 0 ? count >= 2 + durationCount && (count - durationCount) % 2 == 0
                                          : count == static_cast<size_t>(shape->points) * 2 + durationCount;
    if (!sizeOk) {
        return Quoted(verb) + " needs " + shape->usage;
    }
    event.kind = shape->kind;
    // The duration is the last number, so it is kept out of the coordinate pairs.
    const size_t coordinates = count - durationCount;
    for (size_t i = 0; i < coordinates; i += 2) {
        event.points.push_back({static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1])});
    }
    if (shape->duration) {
        event.duration = numbers.back();
        if (event.duration < 0) {
            return "a duration cannot be negative";
        }
    }
    return {};
}

} // namespace

// Parses what follows "every": in "0.5 tap 10 20 until ready" the period is 0.5, the event "tap 10
// 20" and the awaited text "ready". `script` is changed only at the end, once all checks have
// passed.
std::string InputScript::ParseRepeat(std::string_view line, int lineNumber, InputScript& script) {
    constexpr std::string_view usage = "\"every\" needs seconds, one event and \"until\" a log line's text";
    const size_t periodEnd = std::min(line.find_first_of(" \t"), line.size());
    auto period = Number(line.substr(0, periodEnd));
    if (!period || *period <= 0) {
        return std::string(usage) + " (the seconds must be more than 0)";
    }
    std::string_view rest = line.substr(periodEnd);
    // The last " until " splits the event from the text, so typed text may hold the word too.
    size_t until = std::string_view::npos;
    for (size_t i = rest.find("until"); i != std::string_view::npos; i = rest.find("until", i + 1)) {
        // The word must stand between blanks, so "untilted" does not split the line. As the last
        // match wins, the awaited text itself cannot contain " until ".
        const bool before = i > 0 && IsBlank(rest[i - 1]);
        const bool after = i + 5 < rest.size() && IsBlank(rest[i + 5]);
        if (before && after) {
            until = i;
        }
    }
    if (until == std::string_view::npos) {
        return std::string(usage);
    }
    const std::string_view awaited = Trim(rest.substr(until + 5));
    if (awaited.empty()) {
        return std::string(usage);
    }
    std::string_view eventText = Trim(rest.substr(0, until));
    bool more = true;
    InputScriptRepeat repeat;
    // The part number is taken before the awaited text joins waits_ below, so the repeat belongs
    // to the part that this text ends.
    repeat.part = static_cast<int>(script.waits_.size());
    repeat.period = *period;
    repeat.event.part = repeat.part;
    repeat.event.line = lineNumber;
    std::string_view segment = NextSegment(eventText, more);
    if (std::string problem = ParseSegment(segment, eventText, more, repeat.event); !problem.empty()) {
        return problem;
    }
    // A "text" event has swallowed its slashes and cleared `more` by now; for other verbs a
    // separator left over means a second event.
    if (more) {
        return "\"every\" repeats one event; split the others onto lines of their own";
    }
    // `after` is raised to the latest event time already read for this part: events at 1 and 2.5
    // lift it to at least 2.5. Events on later lines fall into the next part, so none of this
    // part's can be missed.
    for (const InputScriptEvent& event : script.events_) {
        if (event.part == repeat.part) {
            repeat.after = std::max(repeat.after, event.time);
        }
    }
    script.repeats_.push_back(std::move(repeat));
    // The until text counts as a wait, so the lines below an "every" start a new part just as
    // after a "wait" line.
    script.waits_.emplace_back(awaited);
    return {};
}

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName) {
    InputScript script;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets an empty text or the empty piece after a final newline pass through once as a
    // blank line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lineNumber;
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        // Quotes the raw line, comment included, so the message shows what stands in the file.
        auto fail = [&](const std::string& problem) {
            return Fail(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + problem + ": \"" +
                        std::string(Trim(raw)) + "\"");
        };
        const size_t timeEnd = std::min(line.find_first_of(" \t"), line.size());
        if (line.substr(0, timeEnd) == "wait") {
            const std::string_view awaited = Trim(line.substr(timeEnd));
            if (awaited.empty()) {
                return fail("\"wait\" needs the text of a log line to wait for");
            }
            // Adding the text raises waits_.size(), and with it the part number of every event
            // that follows.
            script.waits_.emplace_back(awaited);
            if (end == text.size()) {
                break;
            }
            continue;
        }
        if (line.substr(0, timeEnd) == "every") {
            if (std::string problem = ParseRepeat(Trim(line.substr(timeEnd)), lineNumber, script);
                !problem.empty()) {
                return fail(problem);
            }
            if (end == text.size()) {
                break;
            }
            continue;
        }
        auto time = Number(line.substr(0, timeEnd));
        if (!time || *time < 0) {
            return fail("a line must start with a time in seconds");
        }
        std::string_view rest = line.substr(timeEnd);
        // The last " if heard " makes the line's events wait on a log line heard in their part.
        std::string condition;
        // This is cut off before the line is split, so the condition applies to all events on the
        // line, and typed text loses it too: "2 text hi if heard ready" types "hi". The search
        // text is 10 characters long, hence the offset.
        if (const size_t at = rest.rfind(" if heard "); at != std::string_view::npos) {
            condition = std::string(Trim(rest.substr(at + 10)));
            rest = rest.substr(0, at);
            if (condition.empty()) {
                return fail("\"if heard\" needs the text of a log line");
            }
        } else if (Trim(rest).ends_with(" if heard")) {
            return fail("\"if heard\" needs the text of a log line");
        }
        bool more = true;
        // Each segment becomes an event of its own with the line's time, part and condition.
        // ParseSegment may clear `more`, which ends the loop early for "text".
        while (more) {
            std::string_view segment = NextSegment(rest, more);
            InputScriptEvent event;
            event.time = *time;
            event.part = static_cast<int>(script.waits_.size());
            event.line = lineNumber;
            event.condition = condition;
            if (std::string problem = ParseSegment(segment, rest, more, event); !problem.empty()) {
                return fail(problem);
            }
            script.events_.push_back(std::move(event));
        }
        if (end == text.size()) {
            break;
        }
    }
    // Part comes before time because lines after a wait may use smaller times: "3 tap 1 1", "wait
    // ready", "0.5 tap 2 2" keep that order. The stable sort leaves events with equal times in
    // file order, which also keeps the segments of one line in sequence.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) {
                         return a.part != b.part ? a.part < b.part : a.time < b.time;
                     });
    return script;
}

// Answers each distinct condition once, in the order of the sorted events. A linear search is used
// instead of a set to keep that order.
std::vector<std::string> InputScript::Conditions() const {
    std::vector<std::string> conditions;
    for (const InputScriptEvent& event : events_) {
        if (!event.condition.empty() &&
            std::find(conditions.begin(), conditions.end(), event.condition) == conditions.end()) {
            conditions.push_back(event.condition);
        }
    }
    return conditions;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        return Fail(file.string() + ": cannot open the input script");
    }
    // A folder would read as an empty script and a device such as /dev/zero would never end.
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(file.string() + ": the input script is not a regular file" +
                                  (std::filesystem::is_directory(status) ? " (a folder)" : ""));
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Fail(file.string() + ": cannot open the input script");
    }
    // Read in pieces up to one byte past the cap, so a file that grows while it is read is caught too.
    std::string text;
    char buffer[65536];
    while (stream && text.size() <= MAX_FILE_BYTES) {
        stream.read(buffer, sizeof buffer);
        // The last piece is usually short: read() then sets the fail state, but gcount() still
        // tells how many bytes arrived, so they are added before the loop tests the stream.
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    if (text.size() > MAX_FILE_BYTES) {
        return Fail(file.string() + ": the input script is larger than " +
                                  std::to_string(MAX_FILE_BYTES >> 20) + " MiB");
    }
    // Reaching the end sets the eof and fail bits as a matter of course, so only bad() marks a
    // real read error.
    if (stream.bad()) {
        return Fail(file.string() + ": cannot read the input script");
    }
    return Parse(text, file.string());
}

// Multiplies positions only; times and durations stay as they are. Calls add up: scaling by 2
// twice gives 4 times the written position.
void InputScript::ScalePositions(float factor) {
    for (InputScriptEvent& event : events_) {
        for (Vector2& point : event.points) {
            point = point * factor;
        }
    }
    // Repeats hold their own event outside events_, so they need the same scaling to stay in line
    // with the rest.
    for (InputScriptRepeat& repeat : repeats_) {
        for (Vector2& point : repeat.event.points) {
            point = point * factor;
        }
    }
}

} // namespace engine
