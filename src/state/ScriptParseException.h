// The errors a story script raises while it is parsed or run, each naming the file, passage and line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Base of the story-script errors. `what()` is the message followed by the place, as far as it is
// known: the parser fills in the line, the passage and the file while the error travels outwards.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(std::string message);

    // The message without the place.
    const std::string& Message() const { return message; }
    const std::string& File() const { return file; }
    const std::string& PassageName() const { return passage; }
    bool HasPassage() const { return hasPassage; }
    // 1-based line in the file (or in the passage code while the file is not known yet); 0 unknown.
    int Line() const { return line; }

    void SetFile(std::string_view fileName);
    void SetPassage(std::string_view passageName);
    void SetLine(int lineNumber);

    const char* what() const noexcept override { return full.c_str(); }

    // A segment of script text for a message: at most a few hundred bytes, cut at a character boundary.
    static std::string Excerpt(std::string_view text);

private:
    void Rebuild();

    std::string message;
    std::string file;
    std::string passage;
    bool hasPassage = false;
    int line = 0;
    std::string full;
};

// A syntax error in a script: unbalanced if blocks, a misplaced "$" or operator, an empty expression,
// a set macro without target, a condition clause without three words, an unknown comparison word.
class ScriptParseException : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// A value that is no number where the script does arithmetic or a numeric comparison.
class ScriptFormatException : public ScriptError {
public:
    using ScriptError::ScriptError;
};

} // namespace game
