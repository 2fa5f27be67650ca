#include "src/dialogue/DialogPageFit.h"

#include "src/dialogue/DialogWordWrap.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::string_view kHeldBreak = "<setText hold>";

// The page ends at `at`: a page starts there, or the choices do.
bool EndsPage(std::string_view text, std::size_t at) {
    return DialogWordWrap::StartsPage(text, at) || text.compare(at, 5, "<menu") == 0;
}

// What follows `from` up to the end of its page (a page start, the choices or the text's end).
struct RestOfPage {
    // Something is printed there: a break at `from` would not leave an empty page.
    bool prints = false;
    // The "<add delay=N>" among the tags after the page's last printed character, if any.
    std::string_view closingDelay;
};

RestOfPage ReadRestOfPage(std::string_view text, std::size_t from) {
    RestOfPage rest;
    for (std::size_t k = from; k < text.size();) {
        if (text[k] == '<') {
            if (EndsPage(text, k)) {
                break;
            }
            const std::size_t end = DialogWordWrap::TagEnd(text, k);
            const std::string_view tag = text.substr(k, std::min(end + 1, text.size()) - k);
            if (tag.starts_with("<add delay=")) {
                rest.closingDelay = tag;
            }
            k = end + 1;
            continue;
        }
        if (!DialogWordWrap::IsBlankOrControl(static_cast<unsigned char>(text[k]))) {
            rest.prints = true;
            rest.closingDelay = {};
        }
        ++k;
    }
    return rest;
}

// The break that splits a page the way that page itself ends: a timed page (a cutscene's, whose
// closing tags hold an "<add delay=N>") turns over after the same delay; any other page holds for
// the reader.
std::string BreakFor(const RestOfPage& rest) {
    if (!rest.closingDelay.empty()) {
        return std::string(rest.closingDelay) + "<setText>";
    }
    return std::string(kHeldBreak);
}

} // namespace

std::string DialogPageFit::Fit(std::string_view wrapped, int linesPerPage) {
    if (linesPerPage <= 0) {
        return std::string(wrapped);
    }
    std::string fitted;
    fitted.reserve(wrapped.size() + 32);
    // Line feeds seen on the current page: the page's line count less one.
    int feeds = 0;
    for (std::size_t i = 0; i < wrapped.size();) {
        const char c = wrapped[i];
        if (c == '<') {
            if (wrapped.compare(i, 5, "<menu") == 0) {
                fitted.append(wrapped.substr(i));
                break;
            }
            if (DialogWordWrap::StartsPage(wrapped, i)) {
                feeds = 0;
            }
            const std::size_t end = DialogWordWrap::TagEnd(wrapped, i);
            const std::size_t next = end == wrapped.size() ? end : end + 1;
            fitted.append(wrapped.substr(i, next - i));
            i = next;
            continue;
        }
        if (c == '\n' && !DialogWordWrap::StartsPage(wrapped, i + 1)) {
            if (const RestOfPage rest = ReadRestOfPage(wrapped, i + 1); rest.prints) {
                if (++feeds == linesPerPage) {
                    fitted.append(BreakFor(rest));
                    feeds = 0;
                } else {
                    fitted += c;
                }
                ++i;
                continue;
            }
        }
        fitted += c;
        ++i;
    }
    return fitted;
}

} // namespace game
