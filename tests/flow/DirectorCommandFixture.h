// The command fixture's printer over the running scene director, for the tests of what the director
// does with the printer's requests and of the screens it opens: set objects carry set tags and are
// registered by the director, whose set root is the fixture's.
#pragma once

#include "src/dialogue/Typewriter.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/render/TazzleText.h"
#include "tests/render/motion/MotionFixtures.h"

#include <string>

namespace commandtest {

class DirectorCommandFixture : public motiontest::MotionFixture {
protected:
    DirectorCommandFixture() {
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
    ~DirectorCommandFixture() override { game::Typewriter::ResetForTests(); }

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
