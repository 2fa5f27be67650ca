// Conditions on script variables: one item compares a variable with a value, and a SetOnConditional
// holds a list of items that holds when every item holds. Set objects, the tabbed menu's tabs and the
// achievements read them.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class SetOnConditional : public engine::Component {
public:
    // One condition: a variable (on the left of the comparison), a comparison and a value. A value
    // starting with "$" names a variable whose stored text is read at every evaluation, so a condition
    // follows both of its variables for as long as it lives.
    struct ConditionalItem {
        enum class Evaluator { EQ = 0, NEQ = 1, LT = 2, LTE = 3, GT = 4, GTE = 5 };

        std::string variable;
        Evaluator eval = Evaluator::EQ;
        std::string value;

        // EQ and NEQ compare texts exactly; the others compare numbers in the invariant culture, a text
        // that is no number (an undefined variable included) counting as 0. Raises nothing.
        bool EvaluatesTo() const;
    };

    std::vector<ConditionalItem> Conditionals;

    // True when every item holds, read in order up to the first that fails; an empty list holds.
    bool EvaluatesTo() const;
    // The base answers EvaluatesTo and changes nothing; a subclass may act on the answer.
    virtual bool Check();

    // Template type "SetOnConditional": "Conditionals", a list of {"variable", "eval", "value"}.
    static void Register();
};

} // namespace game
