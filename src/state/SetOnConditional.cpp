#include "src/state/SetOnConditional.h"

#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

namespace game {

namespace {

float AsNumber(const std::string& text) {
    return InvariantNumber::ParseFloat(text).value_or(0.0f);
}

} // namespace

bool SetOnConditional::ConditionalItem::EvaluatesTo() {
    if (!value.empty() && value.front() == '$') {
        value = Memory::Get(value, Memory::UNDEFINED_STRING).Text();
    }
    // A condition without a variable cannot be read (the store refuses empty keys): it never holds.
    if (variable.empty()) {
        return false;
    }
    const std::string current = Memory::Get(variable, Memory::UNDEFINED_STRING).Text();
    switch (eval) {
    case Evaluator::EQ:
        return current == value;
    case Evaluator::NEQ:
        return current != value;
    case Evaluator::LT:
        return AsNumber(current) < AsNumber(value);
    case Evaluator::LTE:
        return AsNumber(current) <= AsNumber(value);
    case Evaluator::GT:
        return AsNumber(current) > AsNumber(value);
    case Evaluator::GTE:
        return AsNumber(current) >= AsNumber(value);
    }
    return false;
}

} // namespace game
