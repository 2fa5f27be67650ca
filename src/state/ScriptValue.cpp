/*
 * Decodes a script's text value into the type a caller asks for, trying the accepted spellings in
 * turn and throwing ArgumentError when none fits. The int, bool and float conversions ignore case
 * and surrounding white space, and read the undefined sentinel as zero or false.
 */
#include "src/state/ScriptValue.h"

#include "src/state/ArgumentError.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Sentinels.h"

namespace game {

void ScriptValue::Fail(std::string_view kind) const {
    throw ArgumentError("ScriptValue " + _name + ": the value " + _value + " cannot be decoded into " +
                        std::string(kind) + ".");
}

int ScriptValue::ToInt() const {
    const std::string lower = InvariantNumber::ToLower(_value);
    // `trimmed` is a view into `lower`, which must therefore stay a named local.
    const std::string_view trimmed = InvariantNumber::Trim(lower);
    if (trimmed == "true") {
        return 1;
    }
    if (trimmed == "false") {
        return 0;
    }
    if (const auto state = DoorStateFromName(trimmed)) {
        return static_cast<int>(*state);
    }
    if (const auto number = InvariantNumber::ParseInt(trimmed)) {
        return *number;
    }
    // Compares the untouched _value, since the lowered and trimmed copy might no longer equal the
    // sentinel.
    if (_value == Sentinels::UNDEFINED_STRING) {
        return 0;
    }
    Fail("an int");
}

bool ScriptValue::ToBool() const {
    const std::string lower = InvariantNumber::ToLower(_value);
    const std::string_view trimmed = InvariantNumber::Trim(lower);
    if (trimmed == "true" || trimmed == "false") {
        return trimmed == "true";
    }
    // Only the two numeric constants count as booleans; other numbers that ToInt accepts are
    // refused.
    const std::string_view plain = InvariantNumber::Trim(_value);
    if (plain == NUMERIC_TRUE || plain == NUMERIC_FALSE) {
        return plain == NUMERIC_TRUE;
    }
    if (_value == Sentinels::UNDEFINED_STRING) {
        return false;
    }
    Fail("a boolean");
}

float ScriptValue::ToFloat() const {
    const std::string lower = InvariantNumber::ToLower(_value);
    const std::string_view trimmed = InvariantNumber::Trim(lower);
    if (trimmed == "true") {
        return 1.0f;
    }
    if (trimmed == "false") {
        return 0.0f;
    }
    // Door state names are not tried here, unlike in ToInt.
    if (const auto number = InvariantNumber::ParseFloat(trimmed)) {
        return *number;
    }
    if (_value == Sentinels::UNDEFINED_STRING) {
        return 0.0f;
    }
    Fail("a float");
}

LocalizationCode ScriptValue::ToLocalizationCode() const {
    // The undefined sentinel has no fallback of its own here, as there is no neutral language to
    // return.
    if (const auto code = ParseLocalizationCode(_value)) {
        return *code;
    }
    Fail("a language");
}

DoorState ScriptValue::ToState() const {
    // Goes through ToInt, so "true" yields the state numbered 1 and the undefined sentinel the one
    // numbered 0.
    return static_cast<DoorState>(ToInt());
}

} // namespace game
