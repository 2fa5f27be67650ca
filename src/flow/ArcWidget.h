// The story-arc selector on the map: a set object that shows the arc variable "$arc" and, when
// tapped, moves it on to the next arc of `arcSequence` and opens the map anew. The position in the
// sequence is shared by every instance for the whole run, so it survives the map's reloads.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class SetTag;
class TazzleText;

class ArcWidget : public engine::Component {
public:
    TazzleText* text = nullptr;
    std::vector<std::string> arcSequence;
    SetTag* tag = nullptr;
    static inline int arcIndex = 0;

    // The tap: the next arc in "$arc", then the map reloads.
    void Advance();

    static void Register();

protected:
    void Start() override;
};

} // namespace game
