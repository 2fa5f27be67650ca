// A printer over the silent sound service with a set root and the animation fixture's sprites, for
// the command-handler tests: tags run through ParseBlock, as setup scripts run them. The scene
// director is the fake stage (tests/dialogue/FakeStage.h): set objects are the objects of a name
// below the set root, and the director's requests are recorded.
#pragma once

#include "src/dialogue/Typewriter.h"
#include "src/render/ScreenShaker.h"
#include "src/render/TazzleText.h"
#include "tests/dialogue/FakeStage.h"
#include "tests/render/motion/MotionFixtures.h"

#include <string>

namespace commandtest {

class CommandFixture : public motiontest::MotionFixture {
protected:
    CommandFixture() {
        game::Typewriter::ResetForTests();
        engine::Object* textObject = stepper.Scene().CreateObject("DialogText");
        text = textObject->AddComponent<game::TazzleText>();
        text->SetText("");
        printer = stepper.Scene().CreateObject("Printer")->AddComponent<game::Typewriter>();
        printer->portraitTextObject = text;
        setRoot = stepper.Scene().CreateObject("SetRoot");
        stage.dialogue.setRoot = setRoot;
        stage.dialogue.shaker = stepper.Scene().CreateObject("Shaker")->AddComponent<game::ScreenShaker>();
    }
    ~CommandFixture() override { game::Typewriter::ResetForTests(); }

    // Runs the tags of the text without printing.
    void Run(const std::string& tags) { printer->ParseBlock(tags); }
    // A set object under the set root (or under parent).
    engine::Object* SetObject(const std::string& name, engine::Object* parent = nullptr) {
        return stepper.Scene().CreateObject(name, parent ? parent : setRoot);
    }

    dialoguetest::FakeStage stage;
    game::TazzleText* text = nullptr;
    game::Typewriter* printer = nullptr;
    engine::Object* setRoot = nullptr;
};

} // namespace commandtest
