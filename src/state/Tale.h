// A story script file read into its passages by name.
#pragma once

#include "src/state/Passage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class TalePointer;

struct PassageNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// Passages are shared so that a pointer taken before a refresh keeps the passage it pointed at.
using PassageTable =
    std::unordered_map<std::string, std::shared_ptr<Passage>, PassageNameHash, std::equal_to<>>;

class Tale {
public:
    // Reads a whole script: text before the first "::" is ignored, every ":: " starts a passage whose
    // name is the rest of its header line, and the first passage of a name counts. Raises
    // ScriptParseException (naming `fileName`, the passage and the line) on any syntax error and when
    // the text holds no "::"; then no Tale exists.
    static std::unique_ptr<Tale> ParseTaleFile(std::string_view text, std::string_view fileName = {});
    static std::unique_ptr<Tale> ParseTaleFile(std::string_view text, bool& isFinishedParsing,
                                               std::string_view fileName = {});

    bool HasPassage(std::string_view name) const;
    // Raises std::out_of_range for a name the Tale lacks.
    Passage& GetPassageNamed(std::string_view name) const;
    // A pointer on the named passage; it must not outlive this Tale. Raises std::out_of_range.
    TalePointer CreatePointer(std::string_view name);
    // Parses `_raw` again: the table is emptied, then filled with fresh passages.
    void Refresh();

    const std::string& FileName() const { return fileName; }

    PassageTable PassageDict;
    std::string _raw;

private:
    void Parse();

    std::string fileName;
};

class TalePointer {
public:
    TalePointer(Tale& tale, std::shared_ptr<Passage> passage)
        : _theTale(&tale), _currentPassage(std::move(passage)) {}

    Passage& GetCurrentPassage() const { return *_currentPassage; }
    // Moves to the named passage of the Tale as it is now. Raises std::out_of_range.
    Passage& MovePointerTo(std::string_view name);
    bool ContainsNode(std::string_view name) const { return _theTale->HasPassage(name); }

private:
    Tale* _theTale;
    std::shared_ptr<Passage> _currentPassage;
};

} // namespace game
