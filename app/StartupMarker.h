// A placeholder component for the bundled Main scene until the game's own start-up lands: it says in
// the log that the scene started and that the game quit, which the end-to-end tests look for.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace app {

class StartupMarker : public engine::Component {
public:
    std::string message = "vyn: scene started";

    void Start() override;
    void OnApplicationQuit() override;
};

// Registers StartupMarker as template type "StartupMarker" with its field "message".
void RegisterPlaceholderComponents();

} // namespace app
