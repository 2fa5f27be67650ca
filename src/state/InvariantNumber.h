// Number text as the game stores it: invariant culture, a decimal point, single-precision floats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Reading and writing numbers the way every stored variable, tag parameter and script operand does.
// Readers accept the "number" style: blanks around, one sign before or after the digits, "," between
// the digits of the whole part and a decimal point; no currency, parentheses or hex. They also accept
// every text `FormatFloat` writes, so a stored number always reads back: an exponent after the
// digits ("1E+07", "-2.147484E+09", any case) and, for floats, "Infinity", "-Infinity" and "NaN".
class InvariantNumber {
public:
    // The general format of a single-precision float: at most seven significant digits, no trailing
    // zeros, exponent form ("1E+07", "1E-06") when the decimal exponent is 7 or more or below -5.
    static std::string FormatFloat(float value);

    // A float in the number style; empty when the text is no number or lies outside the float range.
    static std::optional<float> ParseFloat(std::string_view text);

    // A 32-bit integer in the number style; a decimal point is accepted only when every digit after
    // it, once the exponent has moved it, is 0 ("2.0" and "2E+00" are 2, "2.5" is no integer). Empty
    // on overflow, except that an exponent form within seven-digit rounding of the range
    // ("2.147484E+09", what the writer makes of the largest integer) reads as the nearest bound.
    static std::optional<int> ParseInt(std::string_view text);

    // A 32-bit integer with blanks around and a leading sign only (no separators, no point).
    static std::optional<int> ParseInteger(std::string_view text);

    // Trims the blanks the number style allows (tab, line feed, vertical tab, form feed, carriage
    // return and space) from both ends.
    static std::string_view Trim(std::string_view text);

    // ASCII case folding, used for the "true"/"false" and language-code comparisons.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
};

} // namespace game
