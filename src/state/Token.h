// The tokens of a story-script expression: constants, variables and the five operators.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game {

enum class OperatorType : std::int32_t { MUL = 0, ADD = 1, DIV = 2, SUB = 3, CONCAT = 4 };

// A literal operand: a number, a bare word or a quoted text (quotes kept).
struct ConstantToken {
    std::string Data;
    std::string printToken() const { return Data; }
};

// A variable operand; the name begins with "$" and is read from the store at every evaluation.
struct VariableToken {
    std::string variableName;
    std::string printToken() const { return "VARIABLE: " + variableName; }
};

struct OperatorToken {
    OperatorType CurrentType = OperatorType::MUL;
    std::string printToken() const;
};

// Tokens are plain values; an expression is a list of them, operands and operators alternating.
using Token = std::variant<ConstantToken, VariableToken, OperatorToken>;

// The debug text of any token.
std::string PrintToken(const Token& token);

} // namespace game
