#include "src/state/ScriptParseException.h"

#include "engine/text/Utf8.h"

namespace game {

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
    if (text.size() <= limit) {
        return std::string(text);
    }
    return std::string(engine::TruncateUtf8(text, limit)) + "...";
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
