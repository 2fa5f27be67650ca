// A printer on its own object, printing into a text on another, over the silent sound service; the
// frame loop is stepped by hand (1/60 s unless a test changes the step). PrinterFixture stands the
// fake stage in for the scene director (tests/dialogue/FakeStage.h); the director's own tests take
// PrinterFixtureBase over the running director.
#pragma once

#include "src/dialogue/Typewriter.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/audio/AudioFixture.h"
#include "tests/dialogue/FakeStage.h"

#include <functional>
#include <string>

namespace printertest {

class PrinterFixtureBase : public audiotest::AudioFixture {
protected:
    PrinterFixtureBase() {
        // The printer's state afresh, keeping the calls the dialogue service installed when it started.
        const game::Typewriter::DialogCalls calls = game::Typewriter::DialogManagerCalls();
        game::Typewriter::ResetForTests();
        game::Typewriter::DialogManagerCalls() = calls;
        engine::Object* textObject = stepper.Scene().CreateObject("DialogText");
        text = textObject->AddComponent<game::TazzleText>();
        text->SetText("");
        printer = stepper.Scene().CreateObject("Printer")->AddComponent<game::Typewriter>();
        printer->portraitTextObject = text;
    }
    ~PrinterFixtureBase() override { game::Typewriter::ResetForTests(); }

    const std::string& Shown() const { return text->Text(); }

    // Steps frames until the condition holds; the number of frames stepped, or -1 after `limit`.
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (condition()) {
                return frame;
            }
            stepper.Step();
        }
        return -1;
    }
    // Steps until the shown text is exactly `expected`.
    int FramesUntilShown(const std::string& expected, int limit = 2000) {
        return FramesUntil([&] { return Shown() == expected; }, limit);
    }
    double Now() { return stepper.Time().Now(); }

    game::TazzleText* text = nullptr;
    game::Typewriter* printer = nullptr;
};

class PrinterFixture : public PrinterFixtureBase {
public:
    // Public, so that the cases of a parameterised test can set the director's answers.
    dialoguetest::FakeStage stage;
};

} // namespace printertest
