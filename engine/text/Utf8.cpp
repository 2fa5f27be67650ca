/*
 * Decodes, writes and checks UTF-8, and counts, cuts and trims text without splitting valid
 * characters. DecodeUtf8 holds the rules for well-formed sequences, and the scanning functions
 * step by the length it reports. Inside the text that length is at least 1 even for broken bytes,
 * which is what makes their loops end. Truncating and trimming return views into the caller's
 * text, so that text must outlive them.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// For a broken sequence the length covers the lead byte and the continuation bytes accepted so
// far. E2 82 41 is invalid with length 2, so decoding goes on at 41 and the letter is not lost.
Utf8Decoded DecodeUtf8(std::string_view text, std::size_t offset) {
    Utf8Decoded result;
    if (offset >= text.size()) {
        return result;
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    result.length = 1;
    if (lead < 0x80) {
        result.codePoint = lead;
        result.valid = true;
        return result;
    }
    // The allowed range of the second byte rules out overlong forms, surrogates and values past
    // U+10FFFF in one test (the table of well-formed sequences in the Unicode standard, 3.9).
    std::size_t needed = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms; like stray continuation
    // bytes they end up invalid with length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        value = lead & 0x0F;
        // E0 9F BF would be U+07FF, which fits in two bytes, and ED A0 80 would be the surrogate
        // U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        value = lead & 0x07;
        // Below F0 90 the value would fit in three bytes; from F4 90 on it would exceed U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return result;
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        if (offset + i >= text.size()) {
            return result;
        }
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (byte < min || byte > max) {
            return result;
        }
        // Each byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
        result.length = i + 1;
    }
    result.codePoint = value;
    result.valid = true;
    return result;
}

// A surrogate or a value past U+10FFFF is replaced first, so the bytes appended are always
// well-formed.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = ReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // For example, U+00E9 becomes C3 A9: the top bits give 3 and the low six bits give 0x29.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const Utf8Decoded decoded = DecodeUtf8(text, offset);
        if (!decoded.valid) {
            return false;
        }
        offset += decoded.length;
    }
    return true;
}

// Valid text is copied as it is. Otherwise each broken sequence, as measured by DecodeUtf8,
// becomes one replacement: E2 82 41 turns into one replacement and "A".
std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Utf8Decoded decoded = DecodeUtf8(text, offset);
        if (decoded.valid) {
            out.append(text.substr(offset, decoded.length));
        } else {
            AppendUtf8(out, ReplacementCharacter);
        }
        offset += decoded.length;
    }
    return out;
}

// A broken sequence counts as one, so the result equals the number of characters SanitizeUtf8
// would produce.
std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        offset += DecodeUtf8(text, offset).length;
        ++count;
    }
    return count;
}

// With the bytes 61 E2 82 AC and a limit of 3, `lead` moves from 3 to 1. The character there would
// end at 4, past the limit, so only the 61 is kept.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes) {
    if (maxBytes >= text.size()) {
        return text;
    }
    // Only a valid character that straddles the cut moves it back; stray bytes of broken text are
    // characters of one byte each and may be cut anywhere.
    std::size_t lead = maxBytes;
    for (int steps = 0; steps < 3 && lead > 0 && IsContinuation(static_cast<unsigned char>(text[lead]));
         ++steps) {
        --lead;
    }
    // If `lead` did not move, no character was found to straddle the cut.
    if (lead < maxBytes) {
        const Utf8Decoded decoded = DecodeUtf8(text, lead);
        if (decoded.valid && lead + decoded.length > maxBytes) {
            return text.substr(0, lead);
        }
    }
    return text.substr(0, maxBytes);
}

bool IsWhiteSpace(char32_t codePoint) {
    return (codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x20 || codePoint == 0x85 ||
           codePoint == 0xA0 || codePoint == 0x1680 || (codePoint >= 0x2000 && codePoint <= 0x200A) ||
           codePoint == 0x2028 || codePoint == 0x2029 || codePoint == 0x202F || codePoint == 0x205F ||
           codePoint == 0x3000;
}

// Stops at the first byte that is not valid UTF-8, so broken text is kept and not taken for space.
std::string_view TrimStartWhiteSpace(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        // An ASCII byte is a whole character: tested as it is, without the decoder (story and menu
        // parsing trim many short words, nearly all ASCII).
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            if (!IsWhiteSpace(byte)) {
                break;
            }
            ++offset;
            continue;
        }
        const Utf8Decoded decoded = DecodeUtf8(text, offset);
        if (!decoded.valid || !IsWhiteSpace(decoded.codePoint)) {
            break;
        }
        offset += decoded.length;
    }
    return text.substr(offset);
}

std::string_view TrimEndWhiteSpace(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // An ASCII byte is a whole character and never a continuation byte: tested as it is.
        const auto byte = static_cast<unsigned char>(text[end - 1]);
        if (byte < 0x80) {
            if (!IsWhiteSpace(byte)) {
                break;
            }
            --end;
            continue;
        }
        // Step back to the lead byte of the last character (at most three continuation bytes).
        std::size_t lead = end - 1;
        for (int steps = 0; steps < 3 && lead > 0 && IsContinuation(static_cast<unsigned char>(text[lead]));
             ++steps) {
            --lead;
        }
        const Utf8Decoded decoded = DecodeUtf8(text, lead);
        // The decoded character must end exactly at `end`. In C2 A0 80 the step back reaches C2, a
        // no-break space of two bytes, but the stray 80 follows it, so nothing is trimmed.
        if (!decoded.valid || lead + decoded.length != end || !IsWhiteSpace(decoded.codePoint)) {
            break;
        }
        end = lead;
    }
    return text.substr(0, end);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    return TrimEndWhiteSpace(TrimStartWhiteSpace(text));
}

// An offset past the end is stored as the text size, so the stored position never lies outside the
// text.
void Utf8Chars::Iterator::Load(std::size_t offset) {
    const Utf8Decoded decoded = DecodeUtf8(text, offset);
    current.offset = offset < text.size() ? offset : text.size();
    current.codePoint = decoded.codePoint;
    current.length = decoded.length;
    current.valid = decoded.valid;
}

} // namespace engine
