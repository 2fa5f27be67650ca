// A printer over the silent sound service with a set root and the animation fixture's sprites, for
// the command-handler tests: tags run through ParseBlock, as setup scripts run them.
#pragma once

#include "src/dialogue/Typewriter.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/render/TazzleText.h"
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
        director = &game::SceneManager::Instance();
        setRoot = stepper.Scene().CreateObject("SetRoot");
        director->_setRoot = setRoot;
    }
    ~CommandFixture() override { game::Typewriter::ResetForTests(); }

    // Runs the tags of the text without printing.
    void Run(const std::string& tags) { printer->ParseBlock(tags); }
    // A tagged set object under the set root (or under parent), registered as a set load registers
    // the set's objects.
    engine::Object* SetObject(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object* object = stepper.Scene().CreateObject(name, parent ? parent : setRoot);
        object->AddComponent<game::SetTag>();
        director->RebuildSetLists(false);
        return object;
    }

    game::TazzleText* text = nullptr;
    game::Typewriter* printer = nullptr;
    game::SceneManager* director = nullptr;
    engine::Object* setRoot = nullptr;
};

} // namespace commandtest
