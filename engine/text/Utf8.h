// UTF-8 helpers: decode and encode code points, check and repair text, cut it at a character boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Stands in for every sequence that is not valid UTF-8 and for code points that cannot be encoded.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// One decoded character. An invalid sequence decodes as U+FFFD with `valid` false and a length that
// covers its maximal valid prefix (at least one byte), so a walk always moves forward.
struct Utf8Decoded {
    char32_t codePoint = ReplacementCharacter;
    std::size_t length = 0;
    bool valid = false;
};

// Decodes the character that starts at `offset`. At or past the end the result has length 0.
Utf8Decoded DecodeUtf8(std::string_view text, std::size_t offset);

// Appends the encoding of `codePoint`; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

// Whether the whole text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view text);

// The number of characters (an invalid sequence counts as one).
std::size_t CountCodePoints(std::string_view text);

// The longest prefix of at most `maxBytes` bytes that does not split a valid multi-byte character.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes);

// Unicode white space (the White_Space property: ASCII blanks and controls, NEL, no-break space,
// the ideographic space and the other spaces of the General Punctuation block).
bool IsWhiteSpace(char32_t codePoint);
// The text without white space at its start, its end or both; broken bytes are never white space.
std::string_view TrimStartWhiteSpace(std::string_view text);
std::string_view TrimEndWhiteSpace(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);

// Iterates the characters of a text: `for (Utf8Char c : Utf8Chars(text))`. The text must outlive the walk.
struct Utf8Char {
    char32_t codePoint = ReplacementCharacter;
    std::size_t offset = 0;
    std::size_t length = 0;
    bool valid = false;
};

class Utf8Chars {
public:
    explicit Utf8Chars(std::string_view text) : text(text) {}

    class Iterator {
    public:
        using value_type = Utf8Char;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::string_view text, std::size_t offset) : text(text) { Load(offset); }

        const Utf8Char& operator*() const { return current; }
        const Utf8Char* operator->() const { return &current; }
        Iterator& operator++() {
            Load(current.offset + current.length);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return current.offset == other.current.offset; }

    private:
        void Load(std::size_t offset);

        std::string_view text;
        Utf8Char current;
    };

    Iterator begin() const { return Iterator(text, 0); }
    Iterator end() const { return Iterator(text, text.size()); }

private:
    std::string_view text;
};

} // namespace engine
