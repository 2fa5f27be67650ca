/*
 * Turns the text of a symbol list into glyph numbers, entry by entry and number by number, and
 * stops at the first fault with a result that holds only the reason.
 */
#include "src/minigames/GlyphSymbols.h"

#include "src/dialogue/CommandParams.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

GlyphSymbols Refused(std::string why) {
    // Builds a fresh result, so symbols already read from earlier entries are dropped.
    return GlyphSymbols{{}, std::move(why)};
}

} // namespace

GlyphSymbols ParseGlyphSymbols(std::string_view text, int numGlyphs) {
    GlyphSymbols read;
    for (const std::string& entry : commands::SplitTrimmed(text)) {
        if (entry.empty()) {
            return Refused("an empty symbol");
        }
        std::vector<int> symbol;
        std::string_view rest = entry;
        while (true) {
            const std::size_t plus = rest.find('+');
            const std::string_view word = rest.substr(0, plus);
            int number = -1;
            const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
            // The number must fill the whole word: "3+" leaves an empty last word, "0 + 5" stops
            // at the space, and a number too big for int sets the failure code. All three are
            // refused.
            if (word.empty() || failure != std::errc{} || end != word.data() + word.size()) {
                return Refused("\"" + entry + "\" is not glyph numbers joined by +");
            }
            // A minus sign does parse, so "-1" gets this far and is refused by the range check.
            if (number < 0 || number >= numGlyphs) {
                return Refused("\"" + entry + "\" names glyph " + std::to_string(number) + " of " +
                               std::to_string(numGlyphs));
            }
            if (std::find(symbol.begin(), symbol.end(), number) != symbol.end()) {
                return Refused("\"" + entry + "\" names glyph " + std::to_string(number) + " twice");
            }
            symbol.push_back(number);
            if (plus == std::string_view::npos) {
                break;
            }
            rest = rest.substr(plus + 1);
        }
        read.symbols.push_back(std::move(symbol));
    }
    if (read.symbols.empty()) {
        return Refused("no symbol");
    }
    return read;
}

} // namespace game
