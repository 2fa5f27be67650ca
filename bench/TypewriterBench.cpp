// One frame of the printer typing into a 500-character marked-up text: every printed letter lays the
// whole shown text out again, so a frame late in the page is the costly one. Printing runs at the
// fastest text speed (a letter a frame); the skip case prints the whole rest of the page in one frame.
#include "src/dialogue/Typewriter.h"
#include "src/flow/SceneManager.h"
#include "tests/render/text/TextFixtures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Pixel-text tags (colour, kerning, click regions) and printing tags (case) every few words.
std::string MarkedUpPage(std::size_t length) {
    const char* pieces[] = {"<color=255,120,0>", "</color>", "<kerning=1>", "</kerning>", "<click=Go,dict>",
                            "</click>",          "<upper>",  "</upper>",    "<cap>"};
    std::string page;
    std::size_t tag = 0;
    while (page.size() < length) {
        page += "lorem ipsum dolor ";
        page += pieces[tag++ % 9];
    }
    page.resize(length);
    return page;
}

struct PrinterScene {
    PrinterScene() {
        scene.text->maxWidth = 200;
        printer = scene.stepper.Scene().CreateObject("Printer")->AddComponent<game::Typewriter>();
        printer->portraitTextObject = scene.text;
        printer->noCharacterDelay = true; // no punctuation pauses: one letter every frame
        printer->textSound.clear();
        game::Typewriter::SetTextSpeed(game::Typewriter::TEXT_SPEED_MAX);
        game::SceneManager::Instance();
    }
    void Restart() {
        printer->ClearText();
        printer->ignoreNextSet = false;
        printer->SetText(page);
        scene.stepper.Step(2);
    }
    texttest::TextScene scene;
    game::Typewriter* printer = nullptr;
    std::string page = MarkedUpPage(500);
};

void BM_TypewriterFrame(benchmark::State& state) {
    PrinterScene printing;
    printing.Restart();
    for (auto _ : state) {
        if (!printing.printer->typing) {
            state.PauseTiming();
            printing.Restart();
            state.ResumeTiming();
        }
        printing.scene.stepper.Step();
        benchmark::DoNotOptimize(printing.scene.text->GetMesh()->Vertices().data());
    }
}
BENCHMARK(BM_TypewriterFrame)->Unit(benchmark::kMicrosecond);

void BM_TypewriterSkipFrame(benchmark::State& state) {
    PrinterScene printing;
    for (auto _ : state) {
        state.PauseTiming();
        printing.Restart();
        printing.printer->PrintRemainingText();
        state.ResumeTiming();
        printing.scene.stepper.Step();
        benchmark::DoNotOptimize(printing.scene.text->GetMesh()->Vertices().data());
    }
}
BENCHMARK(BM_TypewriterSkipFrame)->Unit(benchmark::kMicrosecond);

} // namespace
