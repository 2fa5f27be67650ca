#include "src/state/InvariantNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace game {
namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a text in the number style, before any conversion. The value is
// wholeDigits.fractionDigits times ten to the power exponent.
struct NumberParts {
    bool negative = false;
    bool hasExponent = false;
    std::string wholeDigits;
    std::string fractionDigits;
    int exponent = 0;
};

// Far past any float or integer: a longer exponent only ever means out of range or zero.
constexpr int kExponentLimit = 100000;

// The largest magnitude the float writer gives an integer in range: 2^31 to seven digits.
constexpr long long kRoundedIntLimit = 2147484000LL;

// Reads the exponent that the writer puts after the digits ("E+07", "e-06"; the readers lower-case
// stored texts first): 'E' or 'e', an optional sign and at least one digit. Leaves i unchanged and
// answers false when the text there is no exponent.
bool ReadExponent(std::string_view text, size_t& i, int& exponent) {
    size_t j = i;
    if (j >= text.size() || (text[j] != 'e' && text[j] != 'E')) {
        return false;
    }
    ++j;
    bool negative = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
        negative = text[j] == '-';
        ++j;
    }
    if (j >= text.size() || !IsDigit(text[j])) {
        return false;
    }
    int value = 0;
    for (; j < text.size() && IsDigit(text[j]); ++j) {
        value = std::min(value * 10 + (text[j] - '0'), kExponentLimit);
    }
    exponent = negative ? -value : value;
    i = j;
    return true;
}

std::optional<NumberParts> SplitNumber(std::string_view text) {
    NumberParts parts;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i])) {
        ++i;
    }
    bool hasSign = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        parts.negative = text[i] == '-';
        hasSign = true;
        ++i;
    }
    bool hasDigits = false;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            hasDigits = true;
            (inFraction ? parts.fractionDigits : parts.wholeDigits).push_back(c);
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && hasDigits && !inFraction) {
            // Thousands separators may stand anywhere after the first digit of the whole part.
        } else {
            break;
        }
    }
    if (!hasDigits) {
        return std::nullopt;
    }
    parts.hasExponent = ReadExponent(text, i, parts.exponent);
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsBlank(c) || c == '\0') {
            continue;
        }
        if (!hasSign && (c == '-' || c == '+')) {
            parts.negative = c == '-';
            hasSign = true;
            continue;
        }
        return std::nullopt;
    }
    return parts;
}

} // namespace

std::string InvariantNumber::FormatFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0";
    }
    // Seven significant digits of the float's exact value, in scientific form: "d.dddddde+XX".
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    std::string_view scientific(buffer, static_cast<size_t>(length));
    const bool negative = scientific.front() == '-';
    if (negative) {
        scientific.remove_prefix(1);
    }
    const size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos)) {
        if (IsDigit(c)) {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    std::from_chars(scientific.data() + ePos + (scientific[ePos + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    if (exponent >= 7 || exponent < -5) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.append(exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out.push_back('0');
        }
        out.append(std::to_string(magnitude));
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out.append(digits);
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out.push_back('.');
            out.append(digits, whole);
        }
    } else {
        out.append("0.");
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return out;
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    // The writer's texts for the values that are no finite number (short: no copy for the rest).
    if (const std::string_view trimmed = Trim(text); trimmed.size() <= 9) {
        const std::string word = ToLower(trimmed);
        if (word == "infinity" || word == "+infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (word == "-infinity") {
            return -std::numeric_limits<float>::infinity();
        }
        if (word == "nan") {
            return std::numeric_limits<float>::quiet_NaN();
        }
    }
    const auto parts = SplitNumber(text);
    if (!parts) {
        return std::nullopt;
    }
    std::string clean = parts->wholeDigits.empty() ? "0" : parts->wholeDigits;
    if (!parts->fractionDigits.empty()) {
        clean.push_back('.');
        clean.append(parts->fractionDigits);
    }
    if (parts->hasExponent) {
        clean.push_back('e');
        clean.append(std::to_string(parts->exponent));
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (error != std::errc() || end != clean.data() + clean.size()) {
        // Out of range: a float cannot hold it, so it is no number for the game either.
        return std::nullopt;
    }
    return parts->negative ? -value : value;
}

std::optional<int> InvariantNumber::ParseInt(std::string_view text) {
    const auto parts = SplitNumber(text);
    if (!parts) {
        return std::nullopt;
    }
    // The exponent moves the decimal point: digits before it form the integer, every digit after
    // it must be 0.
    const std::string digits = parts->wholeDigits + parts->fractionDigits;
    const long long point = static_cast<long long>(parts->wholeDigits.size()) + parts->exponent;
    long long value = 0;
    for (long long k = 0; k < static_cast<long long>(digits.size()); ++k) {
        const int digit = digits[static_cast<size_t>(k)] - '0';
        if (k >= point) {
            if (digit != 0) {
                return std::nullopt;
            }
            continue;
        }
        value = value * 10 + digit;
        if (value > kRoundedIntLimit) {
            return std::nullopt;
        }
    }
    // Zeros that the exponent adds after the digits.
    for (long long k = static_cast<long long>(digits.size()); k < point && value != 0; ++k) {
        value *= 10;
        if (value > kRoundedIntLimit) {
            return std::nullopt;
        }
    }
    if (parts->negative) {
        value = -value;
    }
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    if (parts->hasExponent) {
        // An integer stored through the float writer keeps seven digits: the bounds come back as
        // "2.147484E+09" and "-2.147484E+09", just past them, and read as the bounds again.
        return static_cast<int>(std::clamp(value, kMin, kMax));
    }
    if (value > kMax || value < kMin) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> InvariantNumber::ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string_view InvariantNumber::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string InvariantNumber::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string InvariantNumber::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace game
