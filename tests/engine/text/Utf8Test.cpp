/*
 * Checks the UTF-8 helpers against hand-written byte sequences, largely through tables of input
 * and expected result. Decoding comes first because the other tests lean on its rule: a broken
 * sequence yields ReplacementCharacter and a length to move on by, so sanitizing, counting and
 * iterating can treat it as one character and continue. Lengths, offsets and limits are in bytes
 * throughout.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The length is the number of bytes consumed, for broken input too. A truncated sequence consumes
// the prefix that was still well formed, so F0 9F 98 before "A" gives 3 and leaves the "A" to be
// decoded next.
struct DecodeCase {
    const char* name;
    std::string text;
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

TEST(Utf8Test, DecodesValidAndRejectsMalformedSequences) {
    const std::vector<DecodeCase> cases = {
        {"ascii", "A", U'A', 1, true},
        {"two bytes", "\xC3\xA9", 0xE9, 2, true},
        {"three bytes kana", "\xE3\x81\x82", 0x3042, 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"lone continuation", "\x80", ReplacementCharacter, 1, false},
        {"overlong slash", "\xC0\xAF", ReplacementCharacter, 1, false},
        {"overlong three bytes", "\xE0\x80\xAF", ReplacementCharacter, 1, false},
        {"surrogate", "\xED\xA0\x80", ReplacementCharacter, 1, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", ReplacementCharacter, 1, false},
        {"truncated keeps its prefix", "\xE3\x81", ReplacementCharacter, 2, false},
        {"truncated before ascii",
         "\xF0\x9F\x98"
         "A",
         ReplacementCharacter, 3, false},
        {"invalid lead", "\xFF", ReplacementCharacter, 1, false},
    };
    for (const DecodeCase& c : cases) {
        const Utf8Decoded decoded = DecodeUtf8(c.text, 0);
        EXPECT_EQ(decoded.codePoint, c.codePoint) << c.name;
        EXPECT_EQ(decoded.length, c.length) << c.name;
        EXPECT_EQ(decoded.valid, c.valid) << c.name;
        // Each invalid text begins with its broken sequence, so the check of the whole text must
        // agree with the first decode.
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
    }
    // Decoding at the end of the text gives length 0, which no character in the table has.
    EXPECT_EQ(DecodeUtf8("abc", 3).length, 0u);
}

TEST(Utf8Test, EncodeRoundTripsAndReplacesUnencodable) {
    // These values need 1, 2, 3, 4 and 4 bytes, so each encoded length is covered, as is the
    // highest code point.
    for (char32_t cp :
         {char32_t(0x24), char32_t(0xA2), char32_t(0x20AC), char32_t(0x10348), char32_t(0x10FFFF)}) {
        const std::string encoded = EncodeUtf8(cp);
        const Utf8Decoded decoded = DecodeUtf8(encoded, 0);
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.codePoint, cp);
        EXPECT_EQ(decoded.length, encoded.size());
    }
    // Surrogates and values past U+10FFFF have no encoding and become U+FFFD, whose bytes are EF
    // BF BD.
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8Test, SanitizeReplacesEachBrokenSequenceOnce) {
    EXPECT_EQ(SanitizeUtf8("plain \xE3\x81\x82"), "plain \xE3\x81\x82");
    // The two bytes E3 81 form one truncated sequence and get one replacement, not two. The
    // literal is split because "b" would extend the hex escape.
    EXPECT_EQ(SanitizeUtf8("a\xE3\x81"
                           "b\xFF"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8("\xC0\xAF\xED\xA0\x80")));
    // The letter, the kana and the stray byte count as one each.
    EXPECT_EQ(CountCodePoints("a\xE3\x81\x82\xFF"), 3u);
}

TEST(Utf8Test, TruncateNeverSplitsAValidCharacter) {
    const std::string text = "ab\xE3\x81\x82"
                             "c"; // a b あ c
    // The kana fills bytes 2 to 4, so limits 3 and 4 fall back to "ab" and 5 is the first that
    // holds it.
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab\xE3\x81\x82"}, {6, text}, {100, text},
    };
    for (const auto& [limit, expected] : cases) {
        EXPECT_EQ(TruncateUtf8(text, limit), expected) << limit;
    }
    // A text ending in a 4-byte character (U+1F600): each cut inside it, three bytes deep at most,
    // moves back before it.
    const std::string emoji = "ab\xF0\x9F\x98\x80";
    const std::vector<std::pair<std::size_t, std::string>> emojiCases = {
        {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab"}, {6, emoji},
    };
    for (const auto& [limit, expected] : emojiCases) {
        EXPECT_EQ(TruncateUtf8(emoji, limit), expected) << limit;
    }
    // Stray continuation bytes are single characters of broken text and may be cut between.
    EXPECT_EQ(TruncateUtf8("a\x80\x80\x80\x80", 3), "a\x80\x80");
}

TEST(Utf8Test, IterationVisitsEveryCharacterWithItsOffset) {
    // The characters take 1, 2, 1 and 3 bytes, which puts them at offsets 0, 1, 3 and 4.
    const std::string text = "a\xC3\xA9\xFF\xE3\x81\x82";
    std::vector<char32_t> codePoints;
    std::vector<std::size_t> offsets;
    for (const Utf8Char& c : Utf8Chars(text)) {
        codePoints.push_back(c.codePoint);
        offsets.push_back(c.offset);
    }
    EXPECT_EQ(codePoints, (std::vector<char32_t>{U'a', 0xE9, ReplacementCharacter, 0x3042}));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 4}));
    int count = 0;
    for ([[maybe_unused]] const Utf8Char& c : Utf8Chars("")) {
        ++count;
    }
    EXPECT_EQ(count, 0);
}

TEST(Utf8Test, TrimRemovesUnicodeWhiteSpaceOnly) {
    // White space is recognised by character, not by byte: the no-break space C2 A0 goes, while a
    // stray 80 stays even though it is broken text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  a b \t\r\n", "a b"},
        {"\xE3\x80\x80name\xE3\x80\x80", "name"}, // ideographic spaces around a Japanese-style header
        {"\xC2\xA0x\xC2\xA0", "x"},
        {"\xE3\x81\x82 ", "\xE3\x81\x82"},
        {" \x80 ", "\x80"},
        {"", ""},
        {" \n ", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TrimWhiteSpace(text), expected) << text;
    }
    EXPECT_EQ(TrimEndWhiteSpace("  a  "), "  a");
    EXPECT_EQ(TrimStartWhiteSpace("  a  "), "a  ");
}

} // namespace
} // namespace engine
