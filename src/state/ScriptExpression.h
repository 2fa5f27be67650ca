// The expression language shared by set and read macros: blank and brace removal, tokenising and
// left-to-right evaluation over text values.
#pragma once

#include "src/state/Token.h"

#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ScriptExpression {
public:
    // A concatenation may not make a text longer than this: a script that doubles a variable on
    // every step fails with ScriptFormatException instead of exhausting memory.
    static constexpr std::size_t MaxValueBytes = 1 << 20;

    // Drops every blank (U+0020) that lies outside double quotes and outside angle brackets.
    static std::string ClearSpaces(std::string_view text);
    // Removes the first "<<" and then the first ">>", each only when present.
    static std::string ClearBraces(std::string_view text);
    static void ClearBracesInPlace(std::string& text);
    static void ClearBracesInPlace(std::pmr::string& text);

    // Tokenises an expression. Raises ScriptParseException for a misplaced "$" or operator, an
    // expression that ends with an operator, and an empty expression.
    // The list uses `memory` (a Tale's arena while a Tale is parsed).
    static std::pmr::vector<Token>
    ParseTarget(std::string_view text, std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // Raises the errors ParseTarget would, building no tokens.
    static void CheckTarget(std::string_view text);

    // Evaluates a token list from ParseTarget against the variable store, strictly left to right.
    // Raises ScriptFormatException when an arithmetic operand is no number.
    static std::string EvaluateTargetList(std::span<const Token> tokens);

    // The operand as arithmetic sees it: empty text, or text whose first character is neither '-'
    // nor a digit, counts as "0".
    static std::string_view CheckTyping(std::string_view text);

    // Applies one operator to two texts as the evaluation does.
    static std::string Apply(OperatorType type, std::string_view left, std::string_view right);

    // The match of "set.*?(\$.*?)=(.*)" (a dot stops at a line feed), found in one linear pass:
    // group 1 from the first "$" after "set" to the first "=" after it, group 2 the rest of that line.
    struct SetMacroMatch {
        bool matched = false;
        std::string_view target;
        std::string_view value;
    };
    static SetMacroMatch MatchSetMacro(std::string_view text);
};

} // namespace game
