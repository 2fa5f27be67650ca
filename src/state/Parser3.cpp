#include "src/state/Parser3.h"

#include "engine/text/Utf8.h"
#include "src/state/ScriptParseException.h"
#include "src/state/detail/LineFeeds.h"

#include <algorithm>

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
    thread_local std::vector<bool> openHasElse; // one entry per open block, innermost last
    openHasElse.clear();
    for (const Parser3::Segment& segment : segments) {
        switch (segment.type) {
        case Type::IF:
            openHasElse.push_back(false);
            break;
        case Type::ELSE:
            if (openHasElse.empty()) {
                RefuseAt(segment, "Stray <<else>>: no <<if>> block is open here.");
            }
            if (openHasElse.back()) {
                RefuseAt(segment, "A second <<else>> in one <<if>> block: the text after the first would "
                                  "never show.");
            }
            openHasElse.back() = true;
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

void Parser3::FindMacros(std::string_view code, std::vector<std::pair<std::size_t, std::size_t>>& macros) {
    // A match starts at a "<<" and ends at the first ">>" after it, unless a line feed comes first;
    // then no "<<" before that line feed can match either. The two look-ahead positions only move
    // forwards, so a line full of "<<" costs one pass, not one pass per "<<".
    constexpr std::size_t none = std::string_view::npos;
    macros.clear();
    std::size_t nextClose = 0;
    std::size_t nextLineFeed = 0;
    bool closeKnown = false;
    bool lineFeedKnown = false;
    std::size_t open = code.find("<<");
    while (open != none) {
        const std::size_t inner = open + 2;
        if (!closeKnown || (nextClose != none && nextClose < inner)) {
            nextClose = code.find(">>", inner);
            closeKnown = true;
        }
        if (nextClose == none) {
            break;
        }
        if (!lineFeedKnown || (nextLineFeed != none && nextLineFeed < inner)) {
            nextLineFeed = code.find('\n', inner);
            lineFeedKnown = true;
        }
        if (nextLineFeed != none && nextLineFeed < nextClose) {
            open = code.find("<<", nextLineFeed + 1);
            continue;
        }
        macros.emplace_back(open, nextClose + 2);
        open = code.find("<<", nextClose + 2);
    }
}

std::vector<Parser3::Segment> Parser3::RunFirstPass(std::string_view code) {
    std::vector<Segment> segments;
    std::vector<std::pair<std::size_t, std::size_t>> macros;
    RunFirstPass(code, segments, macros);
    return segments;
}

void Parser3::RunFirstPass(std::string_view code, std::vector<Segment>& segments,
                           std::vector<std::pair<std::size_t, std::size_t>>& macros) {
    segments.clear();
    LineCounter lines(code);
    auto add = [&](std::string_view text, std::size_t offset, bool macro = false) {
        segments.push_back({SegmentType::TEXT, text, offset, lines.At(offset), macro});
    };
    FindMacros(code, macros);
    segments.reserve(2 * macros.size() + 1);
    if (macros.empty()) {
        add(code, 0);
        return;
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

ScriptNodePtr Parser3::BuildSimple(const Segment& segment, std::pmr::memory_resource* arena) {
    return AtSegment(segment, [&]() -> ScriptNodePtr {
        ScriptNodePtr node;
        switch (segment.type) {
        case SegmentType::TEXT:
            node = MakeScriptNode<TextScriptNode>(arena, segment.text);
            break;
        case SegmentType::SET:
            node = MakeScriptNode<SetVariableScriptNode>(arena, segment.text);
            break;
        default:
            node = MakeScriptNode<ReadVariableScriptNode>(arena, segment.text);
            break;
        }
        node->line = segment.line;
        return node;
    });
}

ScriptNodeList Parser3::ConvertToNodes(const std::vector<Segment>& segments,
                                       std::pmr::memory_resource* arena) {
    ScriptNodeList chain(ScriptMemory(arena));
    chain.reserve(segments.size());
    std::size_t blockStart = 0;
    bool inBlock = false;
    int depth = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        if (!inBlock) {
            if (segment.type == SegmentType::IF) {
                inBlock = true;
                depth = 1;
                blockStart = i;
            } else {
                chain.push_back(BuildSimple(segment, arena));
            }
            continue;
        }
        if (segment.type == SegmentType::IF) {
            if (++depth > MaxIfDepth) {
                ScriptParseException error("If blocks nested deeper than " + std::to_string(MaxIfDepth) +
                                           " levels. Found in: " + ScriptError::Excerpt(segment.text));
                error.SetLine(segment.line);
                throw error;
            }
        } else if (segment.type == SegmentType::ENDIF) {
            if (depth == 1) {
                chain.push_back(
                    BuildConditional(std::span(segments).subspan(blockStart, i - blockStart + 1), arena));
                inBlock = false;
            } else {
                --depth;
            }
        }
    }
    // The balance check leaves no block open at the end of the code.
    return chain;
}

ScriptNodePtr Parser3::BuildConditional(std::span<const Segment> block, std::pmr::memory_resource* arena) {
    ScriptNodePtr made = MakeScriptNode<ConditionalScriptNode>(arena);
    auto* node = static_cast<ConditionalScriptNode*>(made.get());
    node->line = block.front().line;
    AtSegment(block.front(), [&] { ParseIfCondition(block.front().text, *node); });

    ScriptNodeList* current = &node->_mainBlock;
    current->reserve(block.size() - 1);
    std::size_t nestedStart = 0;
    bool inNested = false;
    int depth = 0;
    for (std::size_t i = 1; i < block.size(); ++i) {
        const Segment& segment = block[i];
        if (!inNested) {
            switch (segment.type) {
            case SegmentType::ELSE:
                // The balance check allows one else per block.
                node->_elseBlock.emplace(ScriptMemory(arena));
                current = &*node->_elseBlock;
                break;
            case SegmentType::IF:
                inNested = true;
                depth = 1;
                nestedStart = i;
                break;
            case SegmentType::ENDIF:
                break;
            default:
                current->push_back(BuildSimple(segment, arena));
                break;
            }
            continue;
        }
        if (segment.type == SegmentType::IF) {
            ++depth;
        } else if (segment.type == SegmentType::ENDIF) {
            if (depth == 1) {
                current->push_back(BuildConditional(block.subspan(nestedStart, i - nestedStart + 1), arena));
                inNested = false;
            } else {
                --depth;
            }
        }
    }
    return made;
}

void Parser3::ParseIfCondition(std::string_view segment, ConditionalScriptNode& node) {
    std::string_view text = segment.substr(std::min<std::size_t>(4, segment.size()));
    while (!text.empty() && text.back() == '>') {
        text.remove_suffix(1);
    }
    text = engine::TrimWhiteSpace(text);

    // Clauses lie between the joiners " AND " and " OR ". Deleting a joiner leaves its last blank as
    // the first blank of whatever follows, so each search resumes on that blank. One scan over the
    // blanks finds both joiners (searching for each apart would restart at every blank).
    thread_local std::vector<std::string_view> clauses;
    thread_local std::vector<bool> joinerIsAnd;
    clauses.clear();
    joinerIsAnd.clear();
    auto nextJoiner = [&](std::size_t from, bool& isAnd) {
        // Blanks lie a few bytes apart: a plain loop beats a library search restarted at each one.
        for (std::size_t at = from; at < text.size(); ++at) {
            if (text[at] != ' ') {
                continue;
            }
            const std::string_view after = text.substr(at + 1);
            if (after.starts_with("AND ")) {
                isAnd = true;
                return at;
            }
            if (after.starts_with("OR ")) {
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
        joinerIsAnd.push_back(isAnd);
        // The split itself does not reuse blanks: a joiner that overlaps the previous one separates nothing.
        if (at >= splitFrom) {
            if (at > clauseStart) {
                clauses.push_back(text.substr(clauseStart, at - clauseStart));
            }
            clauseStart = at + length;
            splitFrom = at + length;
        }
        search = at + length - 1;
    }
    if (clauseStart < text.size()) {
        clauses.push_back(text.substr(clauseStart));
    }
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
    for (std::string_view clause : clauses) {
        clause = engine::TrimWhiteSpace(clause);
        std::string_view words[3];
        std::size_t count = 0;
        std::size_t at = 0;
        while (count < 3 && at < clause.size()) {
            if (clause[at] == ' ') {
                ++at;
                continue;
            }
            const std::size_t end = std::min(clause.find(' ', at), clause.size());
            words[count++] = clause.substr(at, end - at);
            at = end;
        }
        if (count < 3) {
            throw ScriptParseException(
                "Invalid condition: each clause needs a left operand, a comparison word "
                "and a right operand. Found in: " +
                ScriptError::Excerpt(segment));
        }
        node._leftC.emplace_back(words[0]);
        node._operatorC.emplace_back(words[1]);
        node._rightC.emplace_back(words[2]);
    }
    if (clauses.empty()) {
        throw ScriptParseException("Invalid condition: an if macro needs a condition. Found in: " +
                                   ScriptError::Excerpt(segment));
    }
}

ScriptNodeList Parser3::ParsePassageBlock(std::string_view code, std::pmr::memory_resource* arena) {
    // Scratch lists kept from passage to passage, so a file's parse allocates them once.
    thread_local std::vector<Segment> segments;
    thread_local std::vector<std::pair<std::size_t, std::size_t>> macros;
    struct LetGoOfHugeLists {
        ~LetGoOfHugeLists() {
            if (segments.capacity() > 4096) {
                segments = {};
                macros = {};
            }
        }
    } letGo;
    RunFirstPass(code, segments, macros);
    ConvertToTypes(segments);
    CheckMacrosClosed(segments);
    CheckIfBalance(segments);
    return ConvertToNodes(segments, arena);
}

} // namespace game
