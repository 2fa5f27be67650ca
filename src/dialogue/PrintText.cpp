/*
 * Reads Memory values as numbers or flags with a fallback, and supplies the small string and
 * character rules used when dialogue is printed: spacing, trimming, letter case and punctuation
 * pauses. Only the two Memory readers depend on outside state; the other functions work on their
 * arguments alone, so they can be called in any order.
 */
#include "src/dialogue/detail/PrintText.h"

#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"

namespace game::printtext {

float SafeFloat(std::string_view key, float fallback) {
    const ScriptValue value = Memory::Get(key, Memory::UNDEFINED_STRING);
    if (Memory::IsUndefined(value)) {
        return fallback;
    }
    // Flags stored as words count as numbers too: "True" gives 1 and "FALSE" gives 0 before a
    // numeric parse is tried.
    const std::string lowered = InvariantNumber::ToLower(value.Text());
    if (lowered == "true" || lowered == "false") {
        return lowered == "true" ? 1.0f : 0.0f;
    }
    return InvariantNumber::ParseFloat(value.Text()).value_or(fallback);
}

bool SafeFlag(std::string_view key, bool fallback) {
    const ScriptValue value = Memory::Get(key, Memory::UNDEFINED_STRING);
    if (Memory::IsUndefined(value)) {
        return fallback;
    }
    const std::string lowered = InvariantNumber::ToLower(value.Text());
    if (lowered == "true" || lowered == "1") {
        return true;
    }
    if (lowered == "false" || lowered == "0") {
        return false;
    }
    // Anything but the four accepted words gives the fallback, so a stored "2" is not taken as
    // true.
    return fallback;
}

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(search, from);
        // An empty search returns the text unchanged; without that test `from` would never advance
        // and the loop would not end.
        if (at == std::string_view::npos || search.empty()) {
            out.append(text.substr(from));
            return out;
        }
        out.append(text.substr(from, at - from));
        out.append(replacement);
        // The search goes on after the match in the source, so text that was put in is not
        // searched again.
        from = at + search.size();
    }
}

std::string SpaceJapanesePunctuation(std::string_view text) {
    std::string out(text);
    for (std::string_view mark : {"、", "。", "!", "?", "！"}) {
        const std::string spaced = std::string(mark) + " ";
        // Taking out an existing blank first keeps a second run from doubling it: "A。B。 C" becomes
        // "A。B。C", then "A。 B。 C".
        out = ReplaceAll(out, spaced, mark);
        out = ReplaceAll(out, mark, spaced);
    }
    return out;
}

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

bool HasNonBlank(std::string_view text) {
    for (char c : text) {
        if (!IsBlank(c)) {
            return true;
        }
    }
    return false;
}

std::string TrimEndBlanksAndLineFeeds(std::string_view text) {
    std::size_t end = text.size();
    // Tabs and carriage returns end the trimming, although IsBlank counts them as blanks.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n')) {
        --end;
    }
    return std::string(text.substr(0, end));
}

char32_t ToUpper(char32_t c) {
    // Covers ASCII and the Latin-1 letters, whose cases lie 0x20 apart; 0xF7 is the division sign,
    // and 0xFF has its capital outside this range.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    return c;
}

char32_t ToLower(char32_t c) {
    // 0xD7 is the multiplication sign, not a letter.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    return c;
}

bool IsQuietCharacter(char32_t c) {
    switch (c) {
    case U'\t':
    case U'\n':
    case U'\r':
    case U' ':
    case U'!':
    case U',':
    case U'.':
    case U':':
    case U';':
    case U'?':
    case U'\u2014':
        return true;
    default:
        return false;
    }
}

// The two scales differ widely: a question mark gives 2.5 in Japanese and 22 otherwise. A
// character that causes no pause gives 0.
float PauseMultiplier(char32_t c, bool japanese) {
    if (japanese) {
        switch (c) {
        case U',':
        case U'.':
        case U':':
        case U';':
        case U'\u2014':
        case U'\u3001':
            return 1.5f;
        case U'?':
        case U'!':
        case U'\uFF01':
        case U'\uFF1F':
        case U'\u3002':
            return 2.5f;
        default:
            return 0;
        }
    }
    switch (c) {
    case U',':
    case U':':
    case U';':
    case U'\u2014':
        return 12.0f;
    case U'.':
    case U'?':
    case U'!':
        return 22.0f;
    default:
        return 0;
    }
}

} // namespace game::printtext
