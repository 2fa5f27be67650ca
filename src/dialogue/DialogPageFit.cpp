#include "src/dialogue/DialogPageFit.h"

#include "src/dialogue/DialogWordWrap.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

constexpr std::string_view kHeldBreak = "<setText hold>";
constexpr std::array<std::string_view, 3> kPageStarts = {"<setText", "<keyboard", "<jpKeyboard"};

bool StartsPage(std::string_view text, std::size_t at) {
    for (std::string_view start : kPageStarts) {
        if (text.compare(at, start.size(), start) == 0) {
            return true;
        }
    }
    return false;
}

// True when something is printed after `from` before the page ends (a page start, the choices or the
// text's end): a break there would leave an empty page.
bool PrintsMoreOnThePage(std::string_view text, std::size_t from) {
    for (std::size_t k = from; k < text.size();) {
        if (text[k] == '<') {
            if (StartsPage(text, k) || text.compare(k, 5, "<menu") == 0) {
                return false;
            }
            k = DialogWordWrap::TagEnd(text, k) + 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c != ' ' && (c < 9 || c > 13)) {
            return true;
        }
        ++k;
    }
    return false;
}

// The break that splits the page going on at `from`: the way that page itself ends. A timed page
// (a cutscene's, whose closing tags hold an "<add delay=N>") turns over after the same delay; any
// other page holds for the reader.
std::string BreakFor(std::string_view text, std::size_t from) {
    // The delay among the tags after the page's last printed character.
    std::string_view closingDelay;
    for (std::size_t k = from; k < text.size();) {
        if (text[k] == '<') {
            if (StartsPage(text, k) || text.compare(k, 5, "<menu") == 0) {
                break;
            }
            const std::size_t end = DialogWordWrap::TagEnd(text, k);
            const std::string_view tag = text.substr(k, std::min(end + 1, text.size()) - k);
            if (tag.starts_with("<add delay=")) {
                closingDelay = tag;
            }
            k = end + 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c != ' ' && (c < 9 || c > 13)) {
            closingDelay = {};
        }
        ++k;
    }
    if (!closingDelay.empty()) {
        return std::string(closingDelay) + "<setText>";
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
            if (StartsPage(wrapped, i)) {
                feeds = 0;
            }
            const std::size_t end = DialogWordWrap::TagEnd(wrapped, i);
            const std::size_t next = end == wrapped.size() ? end : end + 1;
            fitted.append(wrapped.substr(i, next - i));
            i = next;
            continue;
        }
        if (c == '\n' && !StartsPage(wrapped, i + 1) && PrintsMoreOnThePage(wrapped, i + 1)) {
            if (++feeds == linesPerPage) {
                fitted.append(BreakFor(wrapped, i + 1));
                feeds = 0;
            } else {
                fitted += c;
            }
            ++i;
            continue;
        }
        fitted += c;
        ++i;
    }
    return fitted;
}

} // namespace game
