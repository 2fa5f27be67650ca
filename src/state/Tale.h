// A story script file read into its passages by name.
#pragma once

#include "src/state/Passage.h"

#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    Tale() = default;
    Tale(const Tale&) = delete;
    Tale& operator=(const Tale&) = delete;
    ~Tale();

    // Reads a whole script: text before the first "::" is ignored, every ":: " starts a passage whose
    // name is the rest of its header line, and the first passage of a name counts. Raises
    // ScriptParseException (naming `fileName`, the passage and the line) on any syntax error and when
    // the text holds no "::"; then no Tale exists. Every passage is checked here; its nodes are built
    // when they are first used.
    static std::unique_ptr<Tale> ParseTaleFile(std::string_view text, std::string_view fileName = {});
    static std::unique_ptr<Tale> ParseTaleFile(std::string_view text, bool& isFinishedParsing,
                                               std::string_view fileName = {});

    bool HasPassage(std::string_view name) const;
    // Raises std::out_of_range for a name the Tale lacks.
    Passage& GetPassageNamed(std::string_view name) const;
    // A pointer on the named passage; it must not outlive this Tale. Raises std::out_of_range.
    TalePointer CreatePointer(std::string_view name);
    // Parses `_raw` again: the table is emptied, then filled with fresh passages. Passages of an
    // earlier parse that a pointer still holds stay valid until no pointer holds any of them.
    void Refresh();

    const std::string& FileName() const { return fileName; }

    PassageTable PassageDict;
    std::string _raw;

private:
    // Everything one parse builds (passages, nodes, their texts and lists) lives in that parse's
    // arena, so a Tale goes with the release of a few large blocks instead of a free per node.
    using Arena = std::pmr::monotonic_buffer_resource;
    // An earlier parse whose passages a pointer may still hold; its table keeps them countable.
    struct Retired {
        std::unique_ptr<Arena> arena;
        PassageTable passages; // destroyed before its arena
    };

    void Parse();

    std::string fileName;
    std::unique_ptr<Arena> arena;
    std::vector<Retired> retired;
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
