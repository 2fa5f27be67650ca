/*
 * Composes the text of a script error from its message and whatever is known of its place,
 * rebuilding it after each change so that what() only has to return a stored string. A pointer
 * from what() therefore does not survive a later setter call.
 */
#include "src/state/ScriptParseException.h"

#include "engine/text/Utf8.h"

namespace game {

// The base is initialised first, so it copies the parameter before the member moves from it.
ScriptError::ScriptError(std::string message) : std::runtime_error(message), message(std::move(message)) {
    Rebuild();
}

void ScriptError::SetFile(std::string_view fileName) {
    file = fileName;
    Rebuild();
}

void ScriptError::SetPassage(std::string_view passageName) {
    passage = passageName;
    hasPassage = true;
    Rebuild();
}

void ScriptError::SetLine(int lineNumber) {
    line = lineNumber;
    Rebuild();
}

std::string ScriptError::Excerpt(std::string_view text) {
    constexpr std::size_t limit = 240;
    std::string excerpt =
        text.size() <= limit ? std::string(text) : std::string(engine::TruncateUtf8(text, limit)) + "...";
    // what() is read as a C string: a NUL byte of a broken script would hide the place after it.
    std::string visible;
    visible.reserve(excerpt.size());
    for (const char c : excerpt) {
        if (c == '\0') {
            visible += "\\0";
        } else {
            visible += c;
        }
    }
    return visible;
}

void ScriptError::Rebuild() {
    full = message;
    if (file.empty() && !hasPassage && line == 0) {
        return;
    }
    full += " (";
    bool first = true;
    auto separate = [&] {
        if (!first) {
            full += ", ";
        }
        first = false;
    };
    if (!file.empty()) {
        separate();
        full += "file \"" + file + "\"";
    }
    if (hasPassage) {
        separate();
        full += "passage \"" + Excerpt(passage) + "\"";
    }
    if (line > 0) {
        separate();
        full += "line " + std::to_string(line);
    }
    full += ")";
}

} // namespace game
