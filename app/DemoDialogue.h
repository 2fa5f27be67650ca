// A placeholder for the game's start-up until it lands: the run opens on a dialogue (the demo, or the
// one --dialog names) in the language --language chooses, printed in the dialogue box of the GUI.
#pragma once

#include "app/CommandLine.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace app {

// Starts the dialogue in its first frame, once the GUI's components have started.
class DemoDialogue : public engine::Component {
public:
    static constexpr const char* DEMO_FILE = "Demo";

    std::string file = DEMO_FILE;
    std::optional<std::string> node;

    void Start() override;
};

// Sets the language, turns the dialogue word wrap on, places the GUI of the language and adds the
// component that opens the dialogue. Content without the GUI template opens on its scene alone.
void StartDemoDialogue(engine::Scene& scene, const Options& options);

} // namespace app
