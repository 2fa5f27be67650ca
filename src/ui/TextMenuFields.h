// The fields a text-menu line can carry: an on/off glyph that a click flips, and a segmented bar
// whose segments a click picks. Both edit a store variable; the line's "field" tag shows one as is
// (TextMenu::Field). The menu makes them from the line's tags, draws their Print after the line and
// rewires their click regions after every redraw.
//
//   Voices <select variable=$voEnabled><toggle variable=$voEnabled>
//   Music <slider variable=musicVolume min=0 increment=0.1 segments=10 string=# updateTarget=AudioManager>
#pragma once

#include "src/ui/TextMenu.h"

#include <string>

namespace game {

// "‡" while the variable reads true, "†" otherwise (an undefined variable, or one that is no truth
// value); a click stores the opposite and redraws the menu.
class TextMenu::Toggle : public TextMenu::Field {
public:
    static constexpr std::string_view ON_GLYPH = "‡";
    static constexpr std::string_view OFF_GLYPH = "†";

    using Field::Field;

    std::string Print() override;
    void EnableTextColliders(TazzleText& textObject) override;
    // The name of the glyph's click region in the pixel text's dictionary.
    std::string RegionName() const { return variable + "_toggle"; }

private:
    bool reportedBadValue = false;
};

// A row of clickable segments; segment i stands for min + i × increment. Segments above the value
// (or, with radio, every segment but the value's) are drawn in the closed colour. With invisible an
// extra first segment stands for min itself: red while the value is above it, transparent at it.
class TextMenu::Slider : public TextMenu::Field {
public:
    static constexpr float PAUSE_BEFORE_INPUT = 0.0f;

    float min = 0;
    float increment = 1;
    int segments = 0;
    bool invisible = true;
    bool radio = false;
    std::string segmentString;
    // The text of a marked segment: the open one with an open colour, saved slots with checkMemory.
    std::string selected;
    // "r,g,b" (0-255); an empty open colour leaves open segments in the text's own colour.
    std::string openColorString;
    std::string closeColorString;
    // Segments below the number of saved games show `selected`.
    bool checkMemory = false;

    Slider(float increment, float min, int segments, std::string segmentString, std::string selected,
           bool invisible, bool radio, std::string closeColor, std::string openColor, bool checkMemory);

    std::string Print() override;
    void EnableTextColliders(TazzleText& textObject) override;
    // The number of click regions: one per segment, and the extra first one when invisible.
    int RegionCount() const { return segments < 0 ? 0 : segments + (invisible ? 1 : 0); }
    std::string RegionName(int index) const { return variable + "_slider_" + std::to_string(index); }
    float ValueOf(int index) const { return min + static_cast<float>(index) * increment; }

private:
    bool reportedBadValue = false;
    bool reportedMissingRegion = false;
};

} // namespace game
