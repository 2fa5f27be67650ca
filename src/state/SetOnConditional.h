// Conditional activation's condition on one script variable, as achievements use it.
#pragma once

#include <string>

namespace game {

class SetOnConditional {
public:
    // One condition: a variable, a comparison and a value (a literal, or a "$" variable name that is
    // replaced by that variable's value on the first evaluation and kept so).
    struct ConditionalItem {
        enum class Evaluator { EQ = 0, NEQ = 1, LT = 2, LTE = 3, GT = 4, GTE = 5 };

        std::string variable;
        Evaluator eval = Evaluator::EQ;
        std::string value;

        // EQ and NEQ compare texts; the others compare numbers in the invariant culture, a text that
        // is no number counting as 0. Raises nothing.
        bool EvaluatesTo();
    };
};

} // namespace game
