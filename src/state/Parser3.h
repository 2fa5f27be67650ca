// Parses the code of one passage into script nodes: macros are found, typed, checked (every "<<"
// closed on its line, if blocks in order) and built into a node chain.
#pragma once

#include "src/state/ScriptNode.h"

#include <cstddef>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class Parser3 {
public:
    // The type of one segment of code between parsing steps.
    enum class SegmentType { TEXT, SET, IF, ELSE, ENDIF, READ };
    static std::string_view TypeWord(SegmentType type);

    // A segment of the code: a macro with its "<<" and ">>", or the text between macros. The text
    // points into the code handed to the parser.
    struct Segment {
        SegmentType type = SegmentType::TEXT;
        std::string_view text;
        std::size_t offset = 0;
        int line = 1; // 1-based line of the segment's start within the code
        // A "<<...>>" match; text between matches that starts with "<<" is typed by that start too,
        // but it is no macro (its "<<" has no ">>" on its line).
        bool macro = false;
    };

    // If blocks nested deeper than this are refused; nothing the game writes comes close.
    static constexpr int MaxIfDepth = 100;

    // The whole parse. Raises ScriptParseException (with the line within the code) on a syntax error.
    // The nodes, their lists and texts go into `arena` (a Tale's), or onto the heap when it is null.
    static ScriptNodeList ParsePassageBlock(std::string_view code,
                                            std::pmr::memory_resource* arena = nullptr);
    // Raises the errors ParsePassageBlock would, in the same order, building no nodes. Answers the
    // number of line feeds in the code, so that a file read passage after passage is counted once.
    static std::size_t CheckPassageBlock(std::string_view code);

    // The [begin, end) spans of the macros in the code, left to right: each the shortest "<<...>>"
    // within one line, as the regular expression "<<(.*?)>>" finds them, in one linear pass.
    static std::vector<std::pair<std::size_t, std::size_t>> FindMacros(std::string_view code);
    // Cuts the code at every "<<...>>" on one line (the shortest such match, as "<<(.*?)>>" finds);
    // text after the last macro loses its trailing white space. Without macros: one segment, the code.
    static std::vector<Segment> RunFirstPass(std::string_view code);
    // Types each segment by its start.
    static void ConvertToTypes(std::vector<Segment>& segments);
    // Raises ScriptParseException for a "<<" that text would silently swallow or print: one without
    // its ">>" on the same line (outside a "//" comment), and an else or endif macro with words after
    // its name (`<<elseif cond>>` would otherwise run as a plain else, its condition lost).
    static void CheckMacrosClosed(const std::vector<Segment>& segments);
    // Raises ScriptParseException when the numbers of "IF" and "ENDIF" segments differ, and for if
    // blocks out of order, where text would be dropped or printed as a macro word: an endif or
    // else with no open if, a second else in one block.
    static void CheckIfBalance(const std::vector<Segment>& segments);
    static ScriptNodeList ConvertToNodes(const std::vector<Segment>& segments,
                                         std::pmr::memory_resource* arena = nullptr);

    // Fills the clause arrays of a conditional node from its "<<if ...>>" segment.
    static void ParseIfCondition(std::string_view segment, ConditionalScriptNode& node);
    // Raises the errors ParseIfCondition would, filling nothing.
    static void CheckIfCondition(std::string_view segment);

private:
    // The same, into lists the caller keeps (emptied first). Each answers whether some "<<" of the
    // code has no ">>" on its line: only then can text between macros hold one.
    static bool FindMacros(std::string_view code, std::vector<std::pair<std::size_t, std::size_t>>& macros);
    // Without `countLines` every segment's line is left 0.
    static bool RunFirstPass(std::string_view code, std::vector<Segment>& segments,
                             std::vector<std::pair<std::size_t, std::size_t>>& macros, bool countLines);
    // The same check; the text between macros is searched only when it may hold a "<<".
    static void CheckMacrosClosed(const std::vector<Segment>& segments, bool textMayHoldOpenings);

    // Runs the first pass, the typing and the checks over the code, then `finish` on its segments.
    template <class Finish>
    static auto WithCheckedSegments(std::string_view code, bool countLines, Finish finish);
};

} // namespace game
