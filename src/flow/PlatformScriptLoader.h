// The platform script loader: the component of the first object of a run. It keeps its object
// across scene loads, starts the games-services sign-in, reads the start-up setup scripts (their
// top-level <<set>> variables survive a new game) and loads the scene "Main", whose start-up
// component then waits for both flags (PlatformScriptFlags).
#pragma once

#include "src/audio/PlatformScriptFlags.h"

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Passage;

class PlatformScriptLoader : public engine::Component, public PlatformScriptFlags {
public:
    // The start-up setup scripts, read in this order, each its passage "setup".
    static constexpr std::array<std::string_view, 5> StartUpScripts = {
        "Setup/animations", "Setup/sounds", "Setup/speech", "Setup/text", "Setup/objects"};
    // The scene the loader opens once the scripts are read.
    static constexpr std::string_view MainScene = "Main";

    // Runs one start-up setup passage and keeps the variables of its top-level <<set>> macros when the
    // store is cleared for a new game.
    engine::Routine LoadAndParse(std::string dialogFileName, std::string setupNode);
    // The targets of the <<set>> macros of the passage's top-level node chain, in passage order; those
    // inside an <<if>> block are not among them, whatever the condition gives.
    static std::vector<std::string> TopLevelSetTargets(const Passage& passage);
    // Adds them to the variables that clearing the store keeps (a repeated name is added again).
    static void KeepTopLevelSets(const Passage& passage);

    static void Register();

protected:
    void Start() override;

private:
    engine::Routine StartUpRoutine();
};

} // namespace game
