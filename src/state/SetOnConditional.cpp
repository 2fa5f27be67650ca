#include "src/state/SetOnConditional.h"

#include "engine/templates/ComponentRegistry.h"
#include "src/state/ConditionalItemCodec.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

#include <algorithm>

namespace game {

namespace {

float AsNumber(const std::string& text) {
    return InvariantNumber::ParseFloat(text).value_or(0.0f);
}

std::string StoredText(const std::string& key) {
    return Memory::Get(key, Memory::UNDEFINED_STRING).Text();
}

} // namespace

bool SetOnConditional::ConditionalItem::EvaluatesTo() const {
    // A condition without a variable cannot be read (the store refuses empty keys): it never holds.
    if (variable.empty()) {
        return false;
    }
    // Read on every evaluation and never written back: the value keeps naming its variable.
    const std::string right = !value.empty() && value.front() == '$' ? StoredText(value) : value;
    const std::string left = StoredText(variable);
    switch (eval) {
    case Evaluator::EQ:
        return left == right;
    case Evaluator::NEQ:
        return left != right;
    case Evaluator::LT:
        return AsNumber(left) < AsNumber(right);
    case Evaluator::LTE:
        return AsNumber(left) <= AsNumber(right);
    case Evaluator::GT:
        return AsNumber(left) > AsNumber(right);
    case Evaluator::GTE:
        return AsNumber(left) >= AsNumber(right);
    }
    return false;
}

bool SetOnConditional::EvaluatesTo() const {
    return std::all_of(Conditionals.begin(), Conditionals.end(),
                       [](const ConditionalItem& item) { return item.EvaluatesTo(); });
}

bool SetOnConditional::Check() {
    return EvaluatesTo();
}

void SetOnConditional::Register() {
    engine::RegisterComponent<SetOnConditional>("SetOnConditional")
        .Field("Conditionals", &SetOnConditional::Conditionals);
}

} // namespace game
