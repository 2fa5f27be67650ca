/*
 * Turns set and read macros into token lists when their nodes are built, and later runs a
 * passage's nodes in order against the variable store. Each run appends to one output string; a
 * conditional node picks a branch and sends it through the same loop, so nested blocks are plain
 * recursion. Macro texts are split and tokenised once, at construction, which leaves only
 * evaluation for the run. A script error that leaves the loop carries the line of the innermost
 * node that knows one.
 */
#include "src/state/ScriptNode.h"

#include "engine/text/Utf8.h"
#include "src/state/InvariantNumber.h"
#include "src/state/ScriptExpression.h"
#include "src/state/ScriptParseException.h"
#include "src/state/VariableMemory.h"

#include <algorithm>

namespace game {
namespace {

float ParseComparand(const std::string& text) {
    const std::optional<float> value = InvariantNumber::ParseFloat(text);
    if (!value) {
        throw ScriptFormatException("Input string was not in a correct format: \"" +
                                    ScriptError::Excerpt(text) + "\" is no number to compare");
    }
    return *value;
}

// Each operand is looked up once, so a stored text that itself starts with "$" is compared as it
// stands. Empty text becomes "0" only after the lookup, so a variable holding empty text equals 0.
bool EvaluateClause(std::string left, const std::string& word, std::string right) {
    if (!left.empty() && left.front() == '$') {
        left = VariableMemory::GetVariable(left);
    }
    if (!right.empty() && right.front() == '$') {
        right = VariableMemory::GetVariable(right);
    }
    // (assign, not "= \"0\"": GCC 12 warns falsely about the literal assignment at -O3)
    if (left.empty()) {
        left.assign(1, '0');
    }
    if (right.empty()) {
        right.assign(1, '0');
    }
    // Equality compares text, not numbers: "1.0" eq "1" is false, although gte and lte both hold
    // for that pair.
    if (word == "eq" || word == "==") {
        return left == right;
    }
    if (word == "gt" || word == ">") {
        return ParseComparand(left) > ParseComparand(right);
    }
    if (word == "lt" || word == "<") {
        return ParseComparand(left) < ParseComparand(right);
    }
    if (word == "gte" || word == ">=") {
        return ParseComparand(left) >= ParseComparand(right);
    }
    if (word == "lte" || word == "<=") {
        return ParseComparand(left) <= ParseComparand(right);
    }
    if (word == "neq" || word == "!=") {
        return left != right;
    }
    throw ScriptParseException("Invalid Parse error. No comparison operator " + ScriptError::Excerpt(word) +
                               " exists in in.");
}

// The same as removing every match of "//.*": each comment runs to its line feed, which stays.
template <class Text>
void AppendWithoutComments(std::string_view text, Text& out) {
    // Stripping never lengthens the text, so one reservation is enough.
    out.reserve(out.size() + text.size());
    std::size_t cursor = 0;
    while (cursor < text.size()) {
        const std::size_t comment = text.find("//", cursor);
        if (comment == std::string_view::npos) {
            out.append(text.substr(cursor));
            break;
        }
        out.append(text.substr(cursor, comment - cursor));
        const std::size_t lineEnd = text.find('\n', comment);
        if (lineEnd == std::string_view::npos) {
            break;
        }
        // Resumes at the line feed, so "a//b\nc" gives "a\nc"; a comment without a line feed drops
        // the rest of the text.
        cursor = lineEnd;
        out.push_back('\n');
        ++cursor;
    }
}

// The target and the value text of a set macro, trimmed. `cleaned` holds the macro without its
// blanks and braces when the value is read from such a copy. Raises ScriptParseException when the
// macro names no "$" target before an "=".
ScriptExpression::SetMacroMatch SplitSetMacro(std::string_view segment, std::string& cleaned) {
    // A macro segment with no ">" inside keeps all its blanks (they lie within its "<<"), so blank and
    // brace removal leave just its inner text and no cleaned copy is needed.
    std::string_view input;
    // The size test comes first because size() - 4 would wrap around for a shorter segment.
    const std::string_view inner =
        segment.size() >= 4 ? segment.substr(2, segment.size() - 4) : std::string_view{};
    if (segment.size() >= 4 && segment.substr(0, 2) == "<<" && segment.substr(segment.size() - 2) == ">>" &&
        inner.find('>') == std::string_view::npos) {
        input = inner;
    } else {
        cleaned = ScriptExpression::ClearSpaces(segment);
        ScriptExpression::ClearBracesInPlace(cleaned);
        input = cleaned;
    }
    // The match holds views into `segment` or `cleaned`, so both must stay alive and unchanged
    // while the caller uses the result.
    ScriptExpression::SetMacroMatch match = ScriptExpression::MatchSetMacro(input);
    if (!match.matched) {
        throw ScriptParseException("Invalid set macro: expected <<set $variable = expression>>. Found in: " +
                                   ScriptError::Excerpt(segment));
    }
    // The uncleaned path keeps its blanks: "<<set $a = 1>>" matches "$a " as target, and an
    // untrimmed name would be a different variable.
    match.target = engine::TrimWhiteSpace(match.target);
    match.value = engine::TrimWhiteSpace(match.value);
    return match;
}

} // namespace

void ScriptNodeDeleter::operator()(IScriptNode* node) const noexcept {
    if (dropWithArena) {
        return;
    }
    // Read and conditional nodes own heap strings even when they lie in an arena, so their
    // destructor must run or those strings leak.
    if (inArena) {
        node->~IScriptNode();
    } else {
        delete node;
    }
}

TextScriptNode::TextScriptNode(std::string_view text, std::pmr::memory_resource* memory)
    : NodeTextWithComments(text, memory), textWithoutComments(memory) {
    // TextWithoutComments() chooses its string by this flag, which is set only here; changing
    // NodeTextWithComments later does not refresh the stripped copy.
    hasComments = text.find("//") != std::string_view::npos;
    if (hasComments) {
        AppendWithoutComments(text, textWithoutComments);
    }
}

std::string TextScriptNode::RemoveComments(std::string_view text) {
    std::string out;
    AppendWithoutComments(text, out);
    return out;
}

// "<<set $gold = $gold + 5>>" gives Target "$gold" and _tValue "$gold + 5". Both are copied into
// members because the match may view `cleaned`, which ends with the constructor.
SetVariableScriptNode::SetVariableScriptNode(std::string_view segment, std::pmr::memory_resource* memory)
    : VariableNode(memory), _tValue(memory), Target(memory) {
    CommandLine = segment;
    std::string cleaned;
    const ScriptExpression::SetMacroMatch match = SplitSetMacro(segment, cleaned);
    Target = match.target;
    _tValue = match.value;
    TargetList = ScriptExpression::ParseTarget(_tValue, memory);
    Valid = true;
}

void SetVariableScriptNode::CheckMacro(std::string_view segment) {
    thread_local std::string cleaned;
    // The value may view `cleaned`, which the next check on this thread overwrites, so no view of
    // it may be kept.
    ScriptExpression::CheckTarget(SplitSetMacro(segment, cleaned).value);
}

void SetVariableScriptNode::RunNode() {
    // The expression is evaluated completely before the store is written: "$x = $x + 1" reads the
    // old value, and a failing expression leaves the variable as it was.
    VariableMemory::SetVariable(Target, ScriptExpression::EvaluateTargetList(TargetList));
}

ReadVariableScriptNode::ReadVariableScriptNode(std::string_view segment, std::pmr::memory_resource* memory)
    : VariableNode(memory) {
    CommandLine = segment;
    ScriptExpression::ClearBracesInPlace(CommandLine);
    TargetList = ScriptExpression::ParseTarget(CommandLine, memory);
    Valid = true;
}

void ReadVariableScriptNode::CheckMacro(std::string_view segment) {
    thread_local std::string commandLine;
    // Assigning into the thread's buffer reuses its capacity, so repeated checks rarely allocate
    // here.
    commandLine = segment;
    ScriptExpression::ClearBracesInPlace(commandLine);
    ScriptExpression::CheckTarget(commandLine);
}

void ReadVariableScriptNode::RunNode() {
    FinalText = ScriptExpression::EvaluateTargetList(TargetList);
    // Strips whole runs of quotes, but only when both ends have one: ""a"b"" becomes a"b, while "a
    // stays unchanged.
    if (!FinalText.empty() && FinalText.front() == '"' && FinalText.back() == '"') {
        const std::size_t first = FinalText.find_first_not_of('"');
        // A text of nothing but quotes, even a single one, prints as empty; without this case
        // substr would throw for a start at npos.
        if (first == std::string::npos) {
            FinalText.clear();
        } else {
            const std::size_t last = FinalText.find_last_not_of('"');
            FinalText = FinalText.substr(first, last - first + 1);
        }
    }
}

// Entry i of _blockOperator joins clause i to the result so far, and a missing entry counts as
// AND. There is no precedence: true OR false AND false is (true OR false) AND false, hence false.
// With no clauses the condition holds.
bool ConditionalScriptNode::InMain() const {
    bool result = true;
    const std::size_t clauses = std::min({_leftC.size(), _operatorC.size(), _rightC.size()});
    for (std::size_t i = 0; i < clauses; ++i) {
        // The clause is evaluated before the join is looked at, so an OR clause can still raise an
        // error when the result is already true.
        const bool clause = EvaluateClause(_leftC[i], _operatorC[i], _rightC[i]);
        const bool isOr = i < _blockOperator.size() && _blockOperator[i] == "OR";
        if (isOr) {
            result = result || clause;
        } else {
            result = result && clause;
            // A false first clause must not end the loop, since an OR may follow: false OR true
            // holds. A later failing AND does end it, so true AND false OR true is false.
            if (i > 0 && !result) {
                return false;
            }
        }
    }
    return result;
}

void ConditionalScriptNode::RunNode() {
    // The branch appends to FinalText, so a second run would repeat the first run's text without
    // this.
    FinalText.clear();
    if (InMain()) {
        RunScriptNodes(_mainBlock, FinalText);
    } else if (_elseBlock) {
        RunScriptNodes(*_elseBlock, FinalText);
    }
}

void RunScriptNodes(const ScriptNodeList& nodes, std::string& out) {
    for (const ScriptNodePtr& node : nodes) {
        try {
            // The static_casts below rely on Kind() naming the node's real class; a class that
            // returns another's kind would be undefined behaviour.
            switch (node->Kind()) {
            case ScriptNodeKind::Text:
                out += static_cast<const TextScriptNode&>(*node).TextWithoutComments();
                break;
            case ScriptNodeKind::SetVariable:
                static_cast<SetVariableScriptNode&>(*node).RunNode();
                break;
            case ScriptNodeKind::ReadVariable: {
                auto& read = static_cast<ReadVariableScriptNode&>(*node);
                read.RunNode();
                out += read.FinalText;
                break;
            }
            case ScriptNodeKind::Conditional: {
                auto& conditional = static_cast<ConditionalScriptNode&>(*node);
                conditional.RunNode();
                out += conditional.FinalText;
                break;
            }
            case ScriptNodeKind::Other:
                throw ScriptParseException("Unknown node type in execution: " + node->PrintNode());
            }
            // Checked after each node, so `out` may briefly exceed the limit by one node's text. A
            // branch is measured on its own first, then again as part of the enclosing text.
            if (out.size() > MaxPassageTextBytes) {
                throw ScriptFormatException("A passage printed more than " +
                                            std::to_string(MaxPassageTextBytes) + " bytes");
            }
        } catch (ScriptError& error) {
            // A node inside a branch has already set its line, and the enclosing conditional must
            // not replace it. The bare throw passes on the same object, keeping its derived type.
            if (error.Line() == 0 && node->line > 0) {
                error.SetLine(node->line);
            }
            throw;
        }
    }
}

} // namespace game
