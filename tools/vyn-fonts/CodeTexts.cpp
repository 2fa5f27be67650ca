/*
 * Walks C++ source once from left to right and hands the characters of its literals to a callback.
 * Comments are skipped, raw strings are taken as they stand, and other literals pass through an
 * escape decoder that yields bytes; both kinds are then read as UTF-8 in one place. A single index
 * drives the scan, and the decoder advances it by reference. Whether a quote or an R opens a
 * literal is decided by looking back at the token right before it.
 */
#include "tools/vyn-fonts/CodeTexts.h"

#include "engine/text/Hex.h"
#include "engine/text/Utf8.h"

#include <cctype>
#include <string>

namespace fonts {
namespace {

// Reads the body of a quoted literal from `i` (just past the opening quote) to its closing quote,
// escapes turned into bytes (UTF-8 for \u and \U); `i` ends past the closing quote.
std::string LiteralBytes(std::string_view source, std::size_t& i, char quote) {
    std::string bytes;
    const std::size_t n = source.size();
    // An unescaped line break ends the literal too, so a stray quote cannot swallow the lines
    // after it.
    while (i < n && source[i] != quote && source[i] != '\n') {
        const char c = source[i++];
        // A backslash that is the last character of the source is kept as a plain byte, which
        // keeps the read of the escape letter in range.
        if (c != '\\' || i >= n) {
            bytes.push_back(c);
            continue;
        }
        const char e = source[i++];
        switch (e) {
        case 'n': bytes.push_back('\n'); break;
        case 't': bytes.push_back('\t'); break;
        case 'r': bytes.push_back('\r'); break;
        case 'x': {
            int value = 0;
            // One \x escape gives one byte, so a character may need several: \xE3\x81\x82 becomes
            // three bytes that Report reads as U+3042.
            while (i < n && engine::HexDigit(source[i]) >= 0) {
                value = value * 16 + engine::HexDigit(source[i++]);
            }
            bytes.push_back(static_cast<char>(value & 0xFF));
            break;
        }
        case 'u':
        case 'U': {
            const int digits = e == 'u' ? 4 : 8;
            char32_t value = 0;
            for (int d = 0; d < digits && i < n && engine::HexDigit(source[i]) >= 0; ++d) {
                value = value * 16 + static_cast<char32_t>(engine::HexDigit(source[i++]));
            }
            engine::AppendUtf8(bytes, value);
            break;
        }
        default:
            // The first octal digit is already read, so at most two more follow: \101 gives 1,
            // then 8, then 65, the letter A.
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int d = 0; d < 2 && i < n && source[i] >= '0' && source[i] <= '7'; ++d) {
                    value = value * 8 + (source[i++] - '0');
                }
                bytes.push_back(static_cast<char>(value & 0xFF));
            } else {
                // \\ \" \' \? and the rare others stand for themselves or for a control character.
                bytes.push_back(e);
            }
        }
    }
    if (i < n && source[i] == quote) {
        ++i;
    }
    return bytes;
}

// The cast matters because isalnum is undefined for negative values, which UTF-8 bytes are where
// char is signed.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier or number characters that end right before position `i`.
std::string_view TokenBefore(std::string_view source, std::size_t i) {
    std::size_t start = i;
    while (start > 0 && IsIdentifierChar(source[start - 1])) {
        --start;
    }
    return source.substr(start, i - start);
}

// The empty token counts as a prefix, so a literal with nothing before it passes.
bool IsLiteralPrefix(std::string_view token) {
    return token.empty() || token == "u8" || token == "u" || token == "U" || token == "L";
}

void Report(std::string_view bytes, const std::function<void(char32_t)>& found) {
    for (const engine::Utf8Char& c : engine::Utf8Chars(bytes)) {
        found(c.valid ? c.codePoint : engine::ReplacementCharacter);
    }
}

} // namespace

void ForEachLiteralCharacter(std::string_view source, const std::function<void(char32_t)>& found) {
    const std::size_t n = source.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = source[i];
        // Comments are tested before quotes, so the apostrophe of a word like "don't" in a comment
        // opens no literal.
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            const std::size_t end = source.find('\n', i);
            i = end == std::string_view::npos ? n : end;
            continue;
        }
        if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            continue;
        }
        // This must come before the quote test, which would decode backslashes and stop at inner
        // quotes.
        if (c == 'R' && i + 1 < n && source[i + 1] == '"' && IsLiteralPrefix(TokenBefore(source, i))) {
            // R"delimiter( ... )delimiter"
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string_view::npos) {
                return;
            }
            // For R"x(a)b)x" the closing text is )x", so the inner parenthesis stays part of the
            // content a)b.
            const std::string closing = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = source.find(closing, open + 1);
            const std::size_t stop = end == std::string_view::npos ? n : end;
            Report(source.substr(open + 1, stop - open - 1), found);
            i = end == std::string_view::npos ? n : end + closing.size();
            continue;
        }
        // A quote after a number token (1'000, 0xFF'FF) separates digits; after anything else, or
        // after a prefix (U'x'), it opens a literal.
        const std::string_view token = c == '"' || c == '\'' ? TokenBefore(source, i) : std::string_view();
        const bool digitSeparator =
            c == '\'' && !token.empty() && std::isdigit(static_cast<unsigned char>(token.front()));
        if ((c == '"' || c == '\'') && !digitSeparator && (IsLiteralPrefix(token) || c == '"')) {
            ++i;
            Report(LiteralBytes(source, i, c), found);
            continue;
        }
        ++i;
    }
}

} // namespace fonts
