/*
 * Expands an animation's frame text or index range into the explicit list of positions to play.
 * Init does the work, splitting the text into entries and reading each number with ParseWhole; the
 * frame count follows from the resulting list.
 */
#include "src/render/TazzleAnimation.h"

#include "src/state/Utils.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole number with optional blanks around it and nothing else.
bool ParseWhole(std::string_view text, int& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    // Numbers too large for int are refused, and so is trailing text: "12a" fails although 12 was
    // read into `out`, so use `out` only on true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

void TazzleAnimation::Init() {
    // These start values give way to the first position added. If none is added, minIndex stays
    // above maxIndex.
    minIndex = std::numeric_limits<int>::max();
    maxIndex = std::numeric_limits<int>::min();
    if (frameString.empty()) {
        // Equal indexes count as no range, and `frames` is left as it was.
        if (startIndex == endIndex) {
            return;
        }
        frameString = std::to_string(startIndex) + "-" + std::to_string(endIndex);
        frames.clear();
        // A range given backwards plays backwards, as the same range written as text would.
        const int step = startIndex < endIndex ? 1 : -1;
        for (int i = startIndex;; i += step) {
            frames.push_back(i);
            if (i == endIndex) {
                break;
            }
        }
        minIndex = std::min(startIndex, endIndex);
        maxIndex = std::max(startIndex, endIndex);
        return;
    }
    // Built aside and moved in at the end, so running Init again replaces the frames. "3-1,x,7"
    // gives 3, 2, 1, 7 with minimum 1 and maximum 7.
    std::vector<int> list;
    const auto add = [&](int index) {
        list.push_back(index);
        minIndex = std::min(minIndex, index);
        maxIndex = std::max(maxIndex, index);
    };
    for (std::string_view entry : Utils::SplitAt(TrimBlanks(frameString), ',')) {
        if (entry.find('-') == std::string_view::npos) {
            int index = 0;
            if (ParseWhole(entry, index)) {
                add(index);
            }
            continue;
        }
        const auto ends = Utils::SplitAt(entry, '-');
        int a = 0, b = 0;
        if (ends.size() < 2 || !ParseWhole(ends[0], a) || !ParseWhole(ends[1], b)) {
            continue;
        }
        const int step = a < b ? 1 : -1;
        // The end is tested after adding, so both ends are included and "4-4" gives one frame.
        for (int i = a;; i += step) {
            add(i);
            if (i == b) {
                break;
            }
        }
    }
    frames = std::move(list);
}

void TazzleAnimation::SetFrameCount(int value) {
    throw std::logic_error("Cannot set framecount. (" + std::to_string(value) + ")");
}

} // namespace game
