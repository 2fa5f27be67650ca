// The dialogue demo for authors and tests: the scene "DialogDemo" (which --dialog opens) carries a
// DemoDialogue, which places the GUI of the language and opens a dialogue in its dialogue box (the
// demo, or the one --dialog names), or loads the set that --set names through the scene director, or
// starts the story mode that --start names.
// Scenes without it (test scenes, the other demos) open on themselves alone.
#pragma once

#include "app/CommandLine.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace app {

class DemoDialogue : public engine::Component {
public:
    // Template fields: the dialogue file and node opened when the command line names none.
    std::string file = "Demo";
    std::string node;

    // In the first frame: word wrap on, the GUI placed, the dialogue opened.
    void Start() override;

    // What --dialog asked for; it replaces the file and node of the scene's DemoDialogue.
    static void SetRequest(std::string requestedFile, std::optional<std::string> requestedNode);
    // What --set asked for: the scene's DemoDialogue loads that set instead of its dialogue.
    static void SetSetRequest(std::string requestedSet);
    // What --start asked for ("trell" or "expo"): the scene's DemoDialogue starts that story mode.
    static void SetStartModeRequest(std::string requestedMode);
    // What --act asked for: the scene's DemoDialogue begins a fresh story at that act.
    static void SetActRequest(int requestedAct);
};

// The game options of the command line that the game itself keeps: the language, and the dialogue
// the demo opens on.
void ApplyGameOptions(const Options& options);

// Registers DemoDialogue as template type "DemoDialogue" with its fields "file" and "node".
void RegisterDemoDialogue();

} // namespace app
