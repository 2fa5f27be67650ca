/*
 * Turns script expressions into tokens and evaluates them. ParseTarget and CheckTarget share one
 * walk, WalkTokens, which feeds either a collecting or a merely checking receiver, so both refuse
 * the same texts with the same errors. EvaluateTargetList folds the tokens from left to right,
 * reading variables from VariableMemory and giving each pair of values to Apply, which hands its
 * result on as text. The helpers beside them drop blanks and braces and split a set macro into
 * target and value.
 */
#include "src/state/ScriptExpression.h"

#include "src/state/InvariantNumber.h"
#include "src/state/ScriptParseException.h"
#include "src/state/VariableMemory.h"

#include <algorithm>

namespace game {
namespace {

bool IsQuoted(std::string_view text) {
    // A lone quote is not a quoted text: stripping it would leave less than nothing.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string_view Unquote(std::string_view text) {
    return IsQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

// CheckTyping looks at the first character only, so a text such as "1x" still gets this far;
// whatever ParseFloat gives no value for raises here.
float ParseOperand(std::string_view text) {
    const std::optional<float> value = InvariantNumber::ParseFloat(text);
    if (!value) {
        throw ScriptFormatException("Input string was not in a correct format: \"" +
                                    ScriptError::Excerpt(text) + "\" is no number");
    }
    return *value;
}

// Removes the first "<<" and the first ">>", each on its own, and leaves later ones: "<<a>><<b>>"
// becomes "a<<b>>".
template <class Text>
void EraseBraces(Text& text) {
    if (const std::size_t open = text.find("<<"); open != Text::npos) {
        text.erase(open, 2);
    }
    if (const std::size_t close = text.find(">>"); close != Text::npos) {
        text.erase(close, 2);
    }
}

} // namespace

// Drops blanks outside quotes and angle brackets: `$a + "b c"` becomes `$a+"b c"`. Only the space
// character counts, so tabs and line feeds stay. A ">" with no open "<" leaves the depth at 0.
std::string ScriptExpression::ClearSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool quoted = false;
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        }
        if (c == ' ' && !quoted && depth == 0) {
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string ScriptExpression::ClearBraces(std::string_view text) {
    std::string out(text);
    ClearBracesInPlace(out);
    return out;
}

void ScriptExpression::ClearBracesInPlace(std::string& text) {
    EraseBraces(text);
}

void ScriptExpression::ClearBracesInPlace(std::pmr::string& text) {
    EraseBraces(text);
}

namespace {

// Where the run of characters from `from` on ends that the walk below would append to an operand one
// by one without changing its state: no quote, angle bracket or blank, and outside a literal no "$"
// or operator either. The walk takes such a run whole.
std::size_t OperandRunEnd(std::string_view text, std::size_t from, bool literal) {
    // For "$hp+10" from index 1, outside a literal, the run is "hp" and the answer is 3, the index
    // of the "+".
    for (std::size_t at = from; at < text.size(); ++at) {
        switch (text[at]) {
        case '"':
        case '<':
        case '>':
        case ' ':
            return at;
        case '$':
        case '*':
        case '+':
        case '/':
        case '-':
        case '&':
            if (!literal) {
                return at;
            }
            break;
        default:
            break;
        }
    }
    return text.size();
}

// Where the tokens of a walk go: into a list, or nowhere when the walk only checks the expression.
// A check keeps what the walk's errors depend on (whether any token came, whether the last was an
// operator) and no operand text.
class TokenList {
public:
    TokenList(std::string_view text, std::pmr::memory_resource* memory) : tokens(memory) {
        // Operands and operators alternate, so the operator characters bound the list: sized once, it
        // never moves its tokens (in an arena each move would leave the old block behind).
        std::size_t operators = 0;
        for (char c : text) {
            operators += c == '*' || c == '+' || c == '/' || c == '-' || c == '&';
        }
        // "$a+1" has one operator, so room for 3 tokens is kept. Operator characters inside a
        // literal only make the bound larger, and a token takes at least one character, hence the
        // cap at the text's length.
        tokens.reserve(std::min(text.size(), 2 * operators + 1));
    }
    void Append(std::string_view piece) { operand.append(piece); }
    void StartVariable() { operand.assign(1, '$'); }
    void EndOperand(bool variable) {
        if (variable) {
            tokens.emplace_back(VariableToken{std::move(operand)});
        } else {
            tokens.emplace_back(ConstantToken{std::move(operand)});
        }
        // A moved-from string holds an unspecified value, so it is emptied before the next operand
        // is appended.
        operand.clear();
    }
    void Operator(OperatorType type) { tokens.emplace_back(OperatorToken{type}); }
    bool Empty() const { return tokens.empty(); }
    // Reads the last token, so the list must not be empty; the walk asks Empty first.
    bool EndsWithOperator() const { return std::holds_alternative<OperatorToken>(tokens.back()); }
    std::pmr::vector<Token> Take() { return std::move(tokens); }

private:
    std::pmr::vector<Token> tokens;
    std::string operand;
};

// WalkTokens calls its receiver by member name, so a member added to one of the two classes for
// the walk is needed in the other as well.
class TokenCheck {
public:
    void Append(std::string_view) {}
    void StartVariable() {}
    void EndOperand(bool) {
        any = true;
        lastIsOperator = false;
    }
    void Operator(OperatorType) {
        any = true;
        lastIsOperator = true;
    }
    bool Empty() const { return !any; }
    bool EndsWithOperator() const { return lastIsOperator; }

private:
    bool any = false;
    bool lastIsOperator = false;
};

// The one tokenising walk of ParseTarget and CheckTarget.
template <class Tokens>
void WalkTokens(std::string_view text, Tokens& tokens) {
    // `open` holds while an operand is being gathered and `variable` tells which token it will
    // become. `literal` is never reset. For "$hp + 10" the "$" opens a variable, "hp" joins it,
    // "+" closes it and adds ADD, and "10" is closed after the loop: three tokens.
    bool open = false;
    bool variable = false;
    bool literal = false;

    auto emitOperand = [&] {
        tokens.EndOperand(variable);
        open = false;
    };

    // Blank removal (as ClearSpaces) runs inside the same walk, so no cleaned copy is made.
    bool quoted = false;
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        }
        if (c == ' ' && !quoted && depth == 0) {
            continue;
        }
        if (c == '"') {
            // Everything from an opening quote on is one literal operand, later quotes and operators
            // included.
            literal = true;
        }
        if (literal) {
            // A quote met inside an open operand joins it and leaves its kind alone: `$a"b"` stays
            // one variable token.
            if (!open) {
                open = true;
                variable = false;
            }
            const std::size_t end = OperandRunEnd(text, at + 1, true);
            tokens.Append(text.substr(at, end - at));
            // The loop's own step then lands on `end`, so the character that stopped the run still
            // passes the quote and depth handling above.
            at = end - 1;
            continue;
        }
        if (c == '$') {
            // Blanks are gone by now, so "$a $b" is refused just like "$a$b".
            if (open) {
                throw ScriptParseException(
                    "set variable: A $ must follow an operator or the statement start.  A "
                    "$ can not follow a $. Found in: " +
                    ScriptError::Excerpt(text));
            }
            open = true;
            variable = true;
            // The "$" stays part of the name and is later passed to VariableMemory with it.
            tokens.StartVariable();
            continue;
        }
        OperatorType type;
        switch (c) {
        case '*':
            type = OperatorType::MUL;
            break;
        case '+':
            type = OperatorType::ADD;
            break;
        case '/':
            type = OperatorType::DIV;
            break;
        case '-':
            type = OperatorType::SUB;
            break;
        case '&':
            type = OperatorType::CONCAT;
            break;
        default: {
            if (!open) {
                open = true;
                variable = false;
            }
            const std::size_t end = OperandRunEnd(text, at + 1, false);
            tokens.Append(text.substr(at, end - at));
            at = end - 1;
            continue;
        }
        }
        // A minus is an operator here, not a sign, so "-5" and "2*-3" are both refused. Negative
        // values can still arise from variables and from earlier results.
        if (!open) {
            throw ScriptParseException(
                "Set Variable: A Operator can not start a statement, or can not follow "
                "another operator. " +
                ScriptError::Excerpt(text));
        }
        emitOperand();
        tokens.Operator(type);
    }
    // The last operand has no operator behind it to close it.
    if (open) {
        emitOperand();
    }
    // Must come before the operator test, which needs at least one token. A text of blanks alone
    // ends here.
    if (tokens.Empty()) {
        throw ScriptParseException("Empty expression: a macro needs a value. Found in: \"" +
                                   ScriptError::Excerpt(text) + "\"");
    }
    if (tokens.EndsWithOperator()) {
        throw ScriptParseException("An expression can not end with an operator. Found in: " +
                                   ScriptError::Excerpt(text));
    }
}

} // namespace

// The list's storage comes from `memory`, which must not be null and must outlive the result.
std::pmr::vector<Token> ScriptExpression::ParseTarget(std::string_view text,
                                                      std::pmr::memory_resource* memory) {
    TokenList tokens(text, memory);
    WalkTokens(text, tokens);
    return tokens.Take();
}

void ScriptExpression::CheckTarget(std::string_view text) {
    TokenCheck tokens;
    WalkTokens(text, tokens);
}

// Makes arithmetic treat texts as zero: anything that does not begin with a digit or a minus, such
// as an empty text, a quoted one or ".5", counts as "0".
std::string_view ScriptExpression::CheckTyping(std::string_view text) {
    if (text.empty() || (text.front() != '-' && (text.front() < '0' || text.front() > '9'))) {
        return "0";
    }
    return text;
}

std::string ScriptExpression::Apply(OperatorType type, std::string_view left, std::string_view right) {
    if (type == OperatorType::CONCAT) {
        std::string out;
        const std::string_view l = Unquote(left);
        const std::string_view r = Unquote(right);
        // The 2 stands for the new outer quotes. The size is tested before anything is built, so
        // repeated joining cannot grow a value past the limit. `"ab"` and `cd` give `"abcd"`.
        if (l.size() + r.size() + 2 > MaxValueBytes) {
            throw ScriptFormatException("A concatenation would make a text longer than " +
                                        std::to_string(MaxValueBytes) + " bytes: " + ScriptError::Excerpt(l));
        }
        out.reserve(l.size() + r.size() + 2);
        out.push_back('"');
        out.append(l);
        out.append(r);
        out.push_back('"');
        return out;
    }
    const float l = ParseOperand(CheckTyping(left));
    const float r = ParseOperand(CheckTyping(right));
    float result = 0;
    switch (type) {
    case OperatorType::MUL:
        result = l * r;
        break;
    case OperatorType::ADD:
        result = l + r;
        break;
    // With IEEE floats a zero divisor raises nothing here; infinity or NaN goes on to FormatFloat.
    case OperatorType::DIV:
        result = l / r;
        break;
    case OperatorType::SUB:
        result = l - r;
        break;
    // CONCAT has returned above; the case only completes the switch.
    case OperatorType::CONCAT:
        break;
    }
    return InvariantNumber::FormatFloat(result);
}

// Operators have no precedence: "2+3*4" is worked out as (2+3)*4, giving 20.
std::string ScriptExpression::EvaluateTargetList(std::span<const Token> tokens) {
    auto valueOf = [](const Token& token) -> std::string {
        if (const auto* constant = std::get_if<ConstantToken>(&token)) {
            return constant->Data;
        }
        if (const auto* variable = std::get_if<VariableToken>(&token)) {
            return VariableMemory::GetVariable(variable->variableName);
        }
        return {};
    };
    if (tokens.empty()) {
        return {};
    }
    // A single token comes back unchanged, so a quoted constant keeps its quotes and a number is
    // not reformatted.
    std::string result = valueOf(tokens.front());
    // In a list from ParseTarget the second token is an operator, which replaces this starting
    // value before it is used.
    OperatorType current = OperatorType::MUL;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (const auto* op = std::get_if<OperatorToken>(&tokens[i])) {
            current = op->CurrentType;
            continue;
        }
        result = Apply(current, result, valueOf(tokens[i]));
    }
    return result;
}

ScriptExpression::SetMacroMatch ScriptExpression::MatchSetMacro(std::string_view text) {
    // Every later "set" or "$" on the same line can only see fewer candidates, so when the first one
    // on a line fails the whole line fails and the search moves to the next line.
    SetMacroMatch match;
    std::size_t from = 0;
    while (true) {
        const std::size_t set = text.find("set", from);
        if (set == std::string_view::npos) {
            return match;
        }
        std::size_t lineEnd = text.find('\n', set);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        // Starts at the beginning of the text, not of the line, so that positions found in it also
        // hold for `text`; only its end is cut at the line feed.
        const std::string_view line = text.substr(0, lineEnd);
        const std::size_t dollar = line.find('$', set + 3);
        // Without the test, npos + 1 would wrap to 0 and the search could find an "=" standing
        // before the "set".
        const std::size_t equals = dollar == std::string_view::npos ? dollar : line.find('=', dollar + 1);
        if (equals != std::string_view::npos) {
            // Neither part is trimmed: "<<set $a = 5>>" gives the target "$a " and the value "
            // 5>>", closing braces included.
            match.matched = true;
            match.target = line.substr(dollar, equals - dollar);
            match.value = line.substr(equals + 1);
            return match;
        }
        if (lineEnd >= text.size()) {
            return match;
        }
        from = lineEnd + 1;
    }
}

} // namespace game
