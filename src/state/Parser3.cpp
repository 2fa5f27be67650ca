#include "src/state/Parser3.h"

#include "engine/text/Utf8.h"
#include "src/state/ScriptParseException.h"
#include "src/state/detail/LineFeeds.h"

#include <algorithm>
#include <array>
#include <span>

namespace game {
namespace {

// Line numbers of segments in order of their offsets, counting each line feed once.
class LineCounter {
public:
    explicit LineCounter(std::string_view code) : code(code) {}
    int At(std::size_t offset) {
        offset = std::min(offset, code.size());
        if (offset < counted) {
            counted = 0;
            line = 1;
        }
        line += static_cast<int>(detail::CountLineFeeds(code.substr(counted, offset - counted)));
        counted = offset;
        return line;
    }

private:
    std::string_view code;
    std::size_t counted = 0;
    int line = 1;
};

// Runs a node-building step and gives any script error the line of the segment it came from.
template <typename Build>
auto AtSegment(const Parser3::Segment& segment, Build build) {
    try {
        return build();
    } catch (ScriptError& error) {
        if (error.Line() == 0) {
            error.SetLine(segment.line);
        }
        throw;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

[[noreturn]] void RefuseAt(const Parser3::Segment& segment, std::string_view what) {
    ScriptParseException error(std::string(what) + " Found in: " + ScriptError::Excerpt(segment.text));
    error.SetLine(segment.line);
    throw error;
}

// With as many ifs as endifs, the blocks must still open before they close, and each may hold one
// else: a stray endif would print its word and drop the block opened after it, a stray else would
// print its word, and a second else would drop the text between the two.
void CheckIfOrder(const std::vector<Parser3::Segment>& segments) {
    using Type = Parser3::SegmentType;
    thread_local std::vector<char> openHasElse; // one entry per open block, innermost last
    openHasElse.clear();
    for (const Parser3::Segment& segment : segments) {
        switch (segment.type) {
        case Type::IF:
            openHasElse.push_back(0);
            break;
        case Type::ELSE:
            if (openHasElse.empty()) {
                RefuseAt(segment, "Stray <<else>>: no <<if>> block is open here.");
            }
            if (openHasElse.back()) {
                RefuseAt(segment, "A second <<else>> in one <<if>> block: the text after the first would "
                                  "never show.");
            }
            openHasElse.back() = 1;
            break;
        case Type::ENDIF:
            if (openHasElse.empty()) {
                RefuseAt(segment, "Stray <<endif>>: no <<if>> block is open here.");
            }
            openHasElse.pop_back();
            break;
        default:
            break;
        }
    }
}

} // namespace

std::string_view Parser3::TypeWord(SegmentType type) {
    switch (type) {
    case SegmentType::TEXT:
        return "TEXT";
    case SegmentType::SET:
        return "SET";
    case SegmentType::IF:
        return "IF";
    case SegmentType::ELSE:
        return "ELSE";
    case SegmentType::ENDIF:
        return "ENDIF";
    case SegmentType::READ:
        return "READ";
    }
    return "TEXT";
}

std::vector<std::pair<std::size_t, std::size_t>> Parser3::FindMacros(std::string_view code) {
    std::vector<std::pair<std::size_t, std::size_t>> macros;
    FindMacros(code, macros);
    return macros;
}

bool Parser3::FindMacros(std::string_view code, std::vector<std::pair<std::size_t, std::size_t>>& macros) {
    // A match starts at a "<<" and ends at the first ">>" after it, unless a line feed comes first;
    // then no "<<" before that line feed can match either. The two look-ahead positions only move
    // forwards, so a line full of "<<" costs one pass, not one pass per "<<".
    constexpr std::size_t none = std::string_view::npos;
    macros.clear();
    std::size_t nextClose = 0;
    std::size_t nextLineFeed = 0;
    bool closeKnown = false;
    bool lineFeedKnown = false;
    bool unclosed = false;
    std::size_t open = code.find("<<");
    while (open != none) {
        const std::size_t inner = open + 2;
        if (!closeKnown || (nextClose != none && nextClose < inner)) {
            nextClose = code.find(">>", inner);
            closeKnown = true;
        }
        if (nextClose == none) {
            return true;
        }
        if (!lineFeedKnown || (nextLineFeed != none && nextLineFeed < inner)) {
            nextLineFeed = code.find('\n', inner);
            lineFeedKnown = true;
        }
        if (nextLineFeed != none && nextLineFeed < nextClose) {
            unclosed = true;
            open = code.find("<<", nextLineFeed + 1);
            continue;
        }
        macros.emplace_back(open, nextClose + 2);
        open = code.find("<<", nextClose + 2);
    }
    return unclosed;
}

std::vector<Parser3::Segment> Parser3::RunFirstPass(std::string_view code) {
    std::vector<Segment> segments;
    std::vector<std::pair<std::size_t, std::size_t>> macros;
    RunFirstPass(code, segments, macros, true);
    return segments;
}

bool Parser3::RunFirstPass(std::string_view code, std::vector<Segment>& segments,
                           std::vector<std::pair<std::size_t, std::size_t>>& macros, bool countLines) {
    segments.clear();
    LineCounter lines(code);
    auto add = [&](std::string_view text, std::size_t offset, bool macro = false) {
        segments.push_back({SegmentType::TEXT, text, offset, countLines ? lines.At(offset) : 0, macro});
    };
    const bool unclosed = FindMacros(code, macros);
    segments.reserve(2 * macros.size() + 1);
    if (macros.empty()) {
        add(code, 0);
        return unclosed;
    }
    std::size_t cursor = 0;
    for (const auto& [begin, end] : macros) {
        if (cursor < begin) {
            add(code.substr(cursor, begin - cursor), cursor);
        }
        add(code.substr(begin, end - begin), begin, true);
        cursor = end;
    }
    if (cursor < code.size()) {
        const std::string_view rest = engine::TrimEndWhiteSpace(code.substr(cursor));
        if (!rest.empty()) {
            add(rest, cursor);
        }
    }
    return unclosed;
}

void Parser3::ConvertToTypes(std::vector<Segment>& segments) {
    // The prefix tests "<<set", "<<if", "<<else", "<<endif", told apart by the letter after "<<".
    for (Segment& segment : segments) {
        const std::string_view text = segment.text;
        if (!StartsWith(text, "<<")) {
            segment.type = SegmentType::TEXT;
            continue;
        }
        const std::string_view name = text.substr(2);
        SegmentType type = SegmentType::READ;
        switch (name.empty() ? '\0' : name.front()) {
        case 's':
            type = name.starts_with("set") ? SegmentType::SET : type;
            break;
        case 'i':
            type = name.starts_with("if") ? SegmentType::IF : type;
            break;
        case 'e':
            if (name.starts_with("else")) {
                type = SegmentType::ELSE;
            } else if (name.starts_with("endif")) {
                type = SegmentType::ENDIF;
            }
            break;
        default:
            break;
        }
        segment.type = type;
    }
}

void Parser3::CheckMacrosClosed(const std::vector<Segment>& segments) {
    CheckMacrosClosed(segments, true);
}

void Parser3::CheckMacrosClosed(const std::vector<Segment>& segments, bool textMayHoldOpenings) {
    for (const Segment& segment : segments) {
        const std::string_view text = segment.text;
        if (segment.macro) {
            // Only the closing macros can carry words that would be dropped; set, if and read
            // macros parse all of theirs.
            std::string_view name;
            if (segment.type == SegmentType::ELSE) {
                name = "<<else";
            } else if (segment.type == SegmentType::ENDIF) {
                name = "<<endif";
            } else {
                continue;
            }
            const std::string_view words =
                engine::TrimWhiteSpace(text.substr(name.size(), text.size() - name.size() - 2));
            if (words.empty()) {
                continue;
            }
            std::string message = segment.type == SegmentType::ELSE
                                      ? "An <<else>> takes no words: there is no <<elseif>>; put an "
                                        "<<if>> block inside the <<else>> branch instead. Found in: "
                                      : "An <<endif>> takes no words. Found in: ";
            ScriptParseException error(message + ScriptError::Excerpt(text));
            error.SetLine(segment.line);
            throw error;
        }
        if (!textMayHoldOpenings) {
            continue;
        }
        // Text between macros: a "<<" here has no ">>" on its line. Inside a "//" comment it is
        // removed with the comment; anywhere else it would print, or (at the start of the text)
        // turn the text up to the next macro into a macro and lose it.
        for (std::size_t open = text.find("<<"); open != std::string_view::npos;
             open = text.find("<<", open + 2)) {
            const std::size_t lineFeed = text.rfind('\n', open);
            const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
            if (text.substr(lineStart, open - lineStart).find("//") != std::string_view::npos) {
                continue;
            }
            const std::string_view rest = text.substr(open, text.find('\n', open) - open);
            ScriptParseException error("Unclosed macro: a \"<<\" needs its \">>\" on the same line. "
                                       "Found in: " +
                                       ScriptError::Excerpt(rest));
            error.SetLine(segment.line +
                          static_cast<int>(std::count(
                              text.begin(), text.begin() + static_cast<std::ptrdiff_t>(open), '\n')));
            throw error;
        }
    }
}

void Parser3::CheckIfBalance(const std::vector<Segment>& segments) {
    std::size_t ifs = 0;
    std::size_t endifs = 0;
    for (const Segment& segment : segments) {
        ifs += segment.type == SegmentType::IF;
        endifs += segment.type == SegmentType::ENDIF;
    }
    if (ifs == endifs) {
        CheckIfOrder(segments);
        return;
    }
    // Point at the first if that never closes, or else at the first endif that closes nothing.
    std::vector<const Segment*> open;
    const Segment* stray = nullptr;
    for (const Segment& segment : segments) {
        if (segment.type == SegmentType::IF) {
            open.push_back(&segment);
        } else if (segment.type == SegmentType::ENDIF) {
            if (open.empty()) {
                stray = stray ? stray : &segment;
            } else {
                open.pop_back();
            }
        }
    }
    const Segment* faulty = ifs > endifs && !open.empty() ? open.front() : stray;
    std::string message = "Mismatch in Number of If(" + std::to_string(ifs) + ") and ENDIF(" +
                          std::to_string(endifs) + ")" + ScriptError::Excerpt(segments.front().text);
    if (faulty) {
        message += "; unmatched: " + ScriptError::Excerpt(faulty->text);
    }
    ScriptParseException error(message);
    error.SetLine(faulty ? faulty->line : 1);
    throw error;
}

namespace {

// A node-building walk either builds the nodes or only raises the errors building them would.
enum class NodeWork { Build, Check };

template <NodeWork Work>
ScriptNodePtr BuildSimple(const Parser3::Segment& segment, std::pmr::memory_resource* arena) {
    using Type = Parser3::SegmentType;
    return AtSegment(segment, [&]() -> ScriptNodePtr {
        if constexpr (Work == NodeWork::Check) {
            if (segment.type == Type::SET) {
                SetVariableScriptNode::CheckMacro(segment.text);
            } else if (segment.type != Type::TEXT) {
                ReadVariableScriptNode::CheckMacro(segment.text);
            }
            return nullptr;
        } else {
            ScriptNodePtr node;
            switch (segment.type) {
            case Type::TEXT:
                node = MakeScriptNode<TextScriptNode>(arena, segment.text);
                break;
            case Type::SET:
                node = MakeScriptNode<SetVariableScriptNode>(arena, segment.text);
                break;
            default:
                node = MakeScriptNode<ReadVariableScriptNode>(arena, segment.text);
                break;
            }
            node->line = segment.line;
            return node;
        }
    });
}

// Appends a built node; a check has none.
template <NodeWork Work>
void Append(ScriptNodeList* list, ScriptNodePtr node) {
    if constexpr (Work == NodeWork::Build) {
        list->push_back(std::move(node));
    }
}

// `block` runs from an if segment to its endif.
template <NodeWork Work>
ScriptNodePtr BuildConditional(std::span<const Parser3::Segment> block, std::pmr::memory_resource* arena) {
    using Type = Parser3::SegmentType;
    ScriptNodePtr made;
    ConditionalScriptNode* node = nullptr;
    ScriptNodeList* current = nullptr;
    if constexpr (Work == NodeWork::Build) {
        made = MakeScriptNode<ConditionalScriptNode>(arena);
        node = static_cast<ConditionalScriptNode*>(made.get());
        node->line = block.front().line;
        AtSegment(block.front(), [&] { Parser3::ParseIfCondition(block.front().text, *node); });
        current = &node->_mainBlock;
        current->reserve(block.size() - 1);
    } else {
        AtSegment(block.front(), [&] { Parser3::CheckIfCondition(block.front().text); });
    }
    std::size_t nestedStart = 0;
    bool inNested = false;
    int depth = 0;
    for (std::size_t i = 1; i < block.size(); ++i) {
        const Parser3::Segment& segment = block[i];
        if (!inNested) {
            switch (segment.type) {
            case Type::ELSE:
                // The balance check allows one else per block.
                if constexpr (Work == NodeWork::Build) {
                    node->_elseBlock.emplace(ScriptMemory(arena));
                    current = &*node->_elseBlock;
                }
                break;
            case Type::IF:
                inNested = true;
                depth = 1;
                nestedStart = i;
                break;
            case Type::ENDIF:
                break;
            default:
                Append<Work>(current, BuildSimple<Work>(segment, arena));
                break;
            }
            continue;
        }
        if (segment.type == Type::IF) {
            ++depth;
        } else if (segment.type == Type::ENDIF) {
            if (depth == 1) {
                Append<Work>(current,
                             BuildConditional<Work>(block.subspan(nestedStart, i - nestedStart + 1), arena));
                inNested = false;
            } else {
                --depth;
            }
        }
    }
    return made;
}

// The node chain of typed, checked segments: the segments outside if blocks, and one conditional
// node per outermost block.
template <NodeWork Work>
ScriptNodeList ConvertSegments(const std::vector<Parser3::Segment>& segments,
                               std::pmr::memory_resource* arena) {
    using Type = Parser3::SegmentType;
    ScriptNodeList chain(ScriptMemory(arena));
    if constexpr (Work == NodeWork::Build) {
        chain.reserve(segments.size());
    }
    std::size_t blockStart = 0;
    bool inBlock = false;
    int depth = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Parser3::Segment& segment = segments[i];
        if (!inBlock) {
            if (segment.type == Type::IF) {
                inBlock = true;
                depth = 1;
                blockStart = i;
            } else {
                Append<Work>(&chain, BuildSimple<Work>(segment, arena));
            }
            continue;
        }
        if (segment.type == Type::IF) {
            if (++depth > Parser3::MaxIfDepth) {
                ScriptParseException error("If blocks nested deeper than " +
                                           std::to_string(Parser3::MaxIfDepth) +
                                           " levels. Found in: " + ScriptError::Excerpt(segment.text));
                error.SetLine(segment.line);
                throw error;
            }
        } else if (segment.type == Type::ENDIF) {
            if (depth == 1) {
                Append<Work>(&chain, BuildConditional<Work>(
                                         std::span(segments).subspan(blockStart, i - blockStart + 1), arena));
                inBlock = false;
            } else {
                --depth;
            }
        }
    }
    // The balance check leaves no block open at the end of the code.
    return chain;
}

} // namespace

ScriptNodeList Parser3::ConvertToNodes(const std::vector<Segment>& segments,
                                       std::pmr::memory_resource* arena) {
    return ConvertSegments<NodeWork::Build>(segments, arena);
}

namespace {

// Splits an "<<if ...>>" segment into its clauses and joiners, in order: `joiner(isAnd)` for each
// " AND " or " OR " met, `clause(words)` for each clause's left operand, comparison word and right
// operand. Raises ScriptParseException for a clause short of three words and for a condition with
// no clause.
template <class Joiner, class Clause>
void SplitIfCondition(std::string_view segment, Joiner joiner, Clause clause) {
    std::string_view text = segment.substr(std::min<std::size_t>(4, segment.size()));
    while (!text.empty() && text.back() == '>') {
        text.remove_suffix(1);
    }
    text = engine::TrimWhiteSpace(text);

    bool anyClause = false;
    auto splitClause = [&](std::string_view words) {
        words = engine::TrimWhiteSpace(words);
        std::array<std::string_view, 3> found;
        std::size_t count = 0;
        std::size_t at = 0;
        while (count < 3 && at < words.size()) {
            if (words[at] == ' ') {
                ++at;
                continue;
            }
            // Words are a few bytes long: a plain loop beats a library search per word.
            std::size_t end = at + 1;
            while (end < words.size() && words[end] != ' ') {
                ++end;
            }
            found[count++] = words.substr(at, end - at);
            at = end;
        }
        if (count < 3) {
            throw ScriptParseException(
                "Invalid condition: each clause needs a left operand, a comparison word "
                "and a right operand. Found in: " +
                ScriptError::Excerpt(segment));
        }
        anyClause = true;
        clause(found);
    };

    // Clauses lie between the joiners " AND " and " OR ". Deleting a joiner leaves its last blank as
    // the first blank of whatever follows, so each search resumes on that blank. One scan over the
    // blanks finds both joiners (searching for each apart would restart at every blank).
    auto nextJoiner = [&](std::size_t from, bool& isAnd) {
        // Blanks lie a few bytes apart: a plain loop beats a library search restarted at each one.
        const char* const c = text.data();
        const std::size_t size = text.size();
        for (std::size_t at = from; at < size; ++at) {
            if (c[at] != ' ') {
                continue;
            }
            // " AND " or " OR ", read in place.
            if (size - at > 4 && c[at + 1] == 'A' && c[at + 2] == 'N' && c[at + 3] == 'D' &&
                c[at + 4] == ' ') {
                isAnd = true;
                return at;
            }
            if (size - at > 3 && c[at + 1] == 'O' && c[at + 2] == 'R' && c[at + 3] == ' ') {
                isAnd = false;
                return at;
            }
        }
        return std::string_view::npos;
    };
    std::size_t clauseStart = 0;
    std::size_t search = 0;
    std::size_t splitFrom = 0;
    while (true) {
        bool isAnd = false;
        const std::size_t at = nextJoiner(search, isAnd);
        if (at == std::string_view::npos) {
            break;
        }
        const std::size_t length = isAnd ? 5 : 4;
        joiner(isAnd);
        // The split itself does not reuse blanks: a joiner that overlaps the previous one separates nothing.
        if (at >= splitFrom) {
            if (at > clauseStart) {
                splitClause(text.substr(clauseStart, at - clauseStart));
            }
            clauseStart = at + length;
            splitFrom = at + length;
        }
        search = at + length - 1;
    }
    if (clauseStart < text.size()) {
        splitClause(text.substr(clauseStart));
    }
    if (!anyClause) {
        throw ScriptParseException("Invalid condition: an if macro needs a condition. Found in: " +
                                   ScriptError::Excerpt(segment));
    }
}

} // namespace

void Parser3::ParseIfCondition(std::string_view segment, ConditionalScriptNode& node) {
    // The parts are gathered first, so each of the node's lists is allocated once at its size. The
    // scratch lists are kept from call to call: a file's parse allocates them once.
    thread_local std::vector<bool> joinerIsAnd;
    thread_local std::vector<std::array<std::string_view, 3>> clauses;
    joinerIsAnd.clear();
    clauses.clear();
    SplitIfCondition(
        segment, [&](bool isAnd) { joinerIsAnd.push_back(isAnd); },
        [&](const std::array<std::string_view, 3>& words) { clauses.push_back(words); });
    node._blockOperator.clear();
    node._blockOperator.reserve(joinerIsAnd.size() + 1);
    node._blockOperator.emplace_back("AND");
    for (const bool isAnd : joinerIsAnd) {
        node._blockOperator.emplace_back(isAnd ? "AND" : "OR");
    }
    node._leftC.clear();
    node._operatorC.clear();
    node._rightC.clear();
    node._leftC.reserve(clauses.size());
    node._operatorC.reserve(clauses.size());
    node._rightC.reserve(clauses.size());
    for (const auto& [left, comparison, right] : clauses) {
        node._leftC.emplace_back(left);
        node._operatorC.emplace_back(comparison);
        node._rightC.emplace_back(right);
    }
}

void Parser3::CheckIfCondition(std::string_view segment) {
    SplitIfCondition(
        segment, [](bool) {}, [](const std::array<std::string_view, 3>&) {});
}

namespace {

// Scratch lists kept from passage to passage, so a file's parse allocates them once.
struct PassageScratch {
    std::vector<Parser3::Segment> segments;
    std::vector<std::pair<std::size_t, std::size_t>> macros;
};

} // namespace

template <class Finish>
auto Parser3::WithCheckedSegments(std::string_view code, bool countLines, Finish finish) {
    thread_local PassageScratch scratch;
    struct LetGoOfHugeLists {
        PassageScratch& scratch;
        ~LetGoOfHugeLists() {
            if (scratch.segments.capacity() > 4096) {
                scratch = {};
            }
        }
    } letGo{scratch};
    const bool unclosed = RunFirstPass(code, scratch.segments, scratch.macros, countLines);
    ConvertToTypes(scratch.segments);
    CheckMacrosClosed(scratch.segments, unclosed);
    CheckIfBalance(scratch.segments);
    return finish(scratch.segments);
}

ScriptNodeList Parser3::ParsePassageBlock(std::string_view code, std::pmr::memory_resource* arena) {
    return WithCheckedSegments(code, true, [&](const std::vector<Segment>& segments) {
        return ConvertSegments<NodeWork::Build>(segments, arena);
    });
}

std::size_t Parser3::CheckPassageBlock(std::string_view code) {
    try {
        // Lines only place an error, so the check counts none: the segments' lines stay 0.
        WithCheckedSegments(code, false, [&](const std::vector<Segment>& segments) {
            (void)ConvertSegments<NodeWork::Check>(segments, nullptr);
        });
    } catch (const ScriptError&) {
        // The build refuses the code with the same error, placed on its line.
        (void)ParsePassageBlock(code);
        throw;
    }
    return detail::CountLineFeeds(code);
}

} // namespace game
