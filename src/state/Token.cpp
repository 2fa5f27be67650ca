/*
 * Builds debug texts for tokens by visiting whichever alternative the variant holds; an operator
 * value outside the five named ones gives "ERROR" instead of raising.
 */
#include "src/state/Token.h"

namespace game {

std::string OperatorToken::printToken() const {
    switch (CurrentType) {
    case OperatorType::MUL:
        return "MUL";
    case OperatorType::ADD:
        return "ADD";
    case OperatorType::DIV:
        return "DIV";
    case OperatorType::SUB:
        return "SUB";
    case OperatorType::CONCAT:
        return "CONCAT";
    }
    return "ERROR";
}

std::string PrintToken(const Token& token) {
    return std::visit([](const auto& t) { return t.printToken(); }, token);
}

} // namespace game
