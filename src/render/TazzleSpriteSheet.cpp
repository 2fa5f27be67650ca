/*
 * Finds the rows of a sprite sheet by key, name, position or character, and filters text down to
 * the characters the sheet can draw. Look-ups by key or name walk the rows in order, so the
 * earliest of duplicates wins, and a miss falls back to the first row. Character look-ups answer
 * null on a miss instead. They go through asciiRows_ and fontRows_, which const methods fill on
 * demand. Both hold pointers into `rows`, so those rows must stay in place while the caches are in
 * use.
 */
#include "src/render/TazzleSpriteSheet.h"

#include "engine/platform/Log.h"
#include "engine/text/Utf8.h"

namespace game {
namespace {

// The glyph a row draws: the first character of its font text, or none.
bool FontCharacterOf(const TazzleRow& row, char32_t& out) {
    if (row.fontCharacter.empty()) {
        return false;
    }
    // Only the first character counts: a font text of "AB" makes this the row for A.
    out = engine::DecodeUtf8(row.fontCharacter, 0).codePoint;
    return true;
}

} // namespace

TazzleRow* TazzleSpriteSheet::GetRow(int key) {
    for (TazzleRow& row : rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return rows.empty() ? nullptr : &rows.front();
}

const TazzleRow* TazzleSpriteSheet::GetRow(int key) const {
    // The cast is harmless because the other overload only reads, and the result becomes const
    // again on return.
    return const_cast<TazzleSpriteSheet*>(this)->GetRow(key);
}

TazzleRow* TazzleSpriteSheet::GetRowByName(std::string_view name) {
    if (rows.empty()) {
        return nullptr;
    }
    const int index = GetIndexByName(name);
    // A named row the sheet lacks still shows its first row, as callers expect a picture; say so
    // once per name, since the wrong picture is otherwise silent (an item drawn as another).
    if (index == 0 && !name.empty() && rows.front().name != name) {
        if (std::string key(name); warnedMissingRows_.insert(key).second) {
            engine::LogWarning("--- sprite sheet " + (path.empty() ? std::string("(made in code)") : path) +
                               " has no row \"" + key + "\"; its first row \"" + rows.front().name +
                               "\" stands in");
        }
    }
    return &rows[static_cast<std::size_t>(index)];
}

// A missing key and an empty sheet also give 0, so a caller must check that rows exist before
// indexing with the result.
int TazzleSpriteSheet::GetIndex(int key) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int TazzleSpriteSheet::GetIndexByName(std::string_view name) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// A position outside the sheet is logged and answered with the first row's key, or 0 when there
// are no rows.
int TazzleSpriteSheet::GetKey(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < rows.size()) {
        return rows[static_cast<std::size_t>(index)].key;
    }
    engine::LogWarning("Invalid array size");
    return rows.empty() ? 0 : rows.front().key;
}

int TazzleSpriteSheet::GetTotalCellCount() const {
    int total = 0;
    for (const TazzleRow& row : rows) {
        total += static_cast<int>(row.cells.size());
    }
    return total;
}

void TazzleSpriteSheet::CacheFontRows() const {
    for (const TazzleRow& row : rows) {
        char32_t character = 0;
        if (FontCharacterOf(row, character)) {
            fontRows_.emplace(character, &row); // keeps an earlier row of the same character
        }
    }
}

const TazzleRow* TazzleSpriteSheet::GetRowForChar(char32_t character) const {
    // The size check must come before the array is indexed, as most code points lie beyond it.
    const bool ascii = character < asciiRows_.size();
    if (ascii && asciiRows_[character] != nullptr) {
        return asciiRows_[character];
    }
    if (fontRows_.empty()) {
        CacheFontRows();
    }
    if (auto it = fontRows_.find(character); it != fontRows_.end()) {
        if (ascii) {
            asciiRows_[character] = it->second;
        }
        return it->second;
    }
    // This walk finds a row whose font text was set after the map was filled, and adds it. Misses
    // are not remembered, so an unknown character walks the rows each time.
    for (const TazzleRow& row : rows) {
        char32_t own = 0;
        if (FontCharacterOf(row, own) && own == character) {
            fontRows_.emplace(character, &row);
            return &row;
        }
    }
    return nullptr;
}

const TazzleRow* TazzleSpriteSheet::GetRowForChar(std::string_view character) const {
    if (character.empty()) {
        return nullptr;
    }
    return GetRowForChar(engine::DecodeUtf8(character, 0).codePoint);
}

// Line breaks and spaces count as valid even without a row; GetWidthOfChar still gives 0 for them
// then.
bool TazzleSpriteSheet::CharIsValid(char32_t character) const {
    return character == U'\n' || character == U' ' || GetRowForChar(character) != nullptr;
}

int TazzleSpriteSheet::GetValidCharCount(std::string_view text) const {
    int count = 0;
    for (const engine::Utf8Char& c : engine::Utf8Chars(text)) {
        count += CharIsValid(c.codePoint) ? 1 : 0;
    }
    return count;
}

std::string TazzleSpriteSheet::StripInvalidChars(std::string_view source) const {
    std::string kept;
    kept.reserve(source.size());
    for (const engine::Utf8Char& c : engine::Utf8Chars(source)) {
        if (CharIsValid(c.codePoint)) {
            // The source bytes are copied by offset and length, so a character of several bytes
            // stays whole.
            kept.append(source.substr(c.offset, c.length));
        }
    }
    return kept;
}

int TazzleSpriteSheet::GetWidthOfChar(char32_t character) const {
    const TazzleRow* row = GetRowForChar(character);
    return row ? row->pixelSizeX : 0;
}

} // namespace game
