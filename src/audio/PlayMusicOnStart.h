// Starts a music track when its scene begins: title screens and the demo's main scene name their
// theme in their template.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

namespace game {

// Template type "PlayMusicOnStart" with the fields "track" (a name under "Audio/Music/") and
// "volume" (the track volume). It plays one frame after the start, once the pools are ready.
class PlayMusicOnStart : public engine::Component {
public:
    std::string track;
    float volume = 1;

    static void Register();

protected:
    void Start() override;

private:
    engine::Routine PlayNextFrame();
};

} // namespace game
