// A named frame sequence of a sprite-sheet row, given as a frame list text ("0-3,5") or a range.
#pragma once

#include "src/render/TazzleAnimationMode.h"

#include <limits>
#include <string>
#include <vector>

namespace game {

struct TazzleAnimation {
    std::string name;
    TazzleAnimationMode mode = TazzleAnimationMode::PlayOnce;
    // The cell-position range used when frameString is empty.
    int startIndex = 0;
    int endIndex = 0;
    // Smallest and largest cell position in frames; worked out by Init.
    int minIndex = 0;
    int maxIndex = 0;
    // Playback speed factor handed to the sprite.
    float speed = 1;
    // Cell positions (not keys) in play order; worked out by Init.
    std::vector<int> frames;
    // Comma-separated entries, each a position or a range a-b (descending when a > b).
    std::string frameString;

    // Works out frames, minIndex and maxIndex from frameString, or from the index range when it is
    // empty (which then writes the range into frameString). Entries that are not whole numbers are
    // skipped; positions are not checked against the row here.
    void Init();

    int frameCount() const { return static_cast<int>(frames.size()); }
    // The frame count follows from the frame list; setting it is a programming error and throws
    // std::logic_error.
    [[noreturn]] void SetFrameCount(int value);
};

} // namespace game
