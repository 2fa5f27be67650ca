// Laying out a marked-up dialogue text: runs on every change of a dialogue text (and every blink
// step), so it must stay well under a frame. Texts of 500 and 2,000 characters with a tag every
// 20 characters (colours, kerning, click regions), wrapped at 200 pixels.
#include "tests/render/text/TextFixtures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MarkedUpText(std::size_t length) {
    const char* pieces[] = {"<color=255,120,0>", "</color>",        "<kerning=1>",
                            "</kerning>",        "<click=Go,dict>", "</click>"};
    std::string text;
    std::size_t tag = 0;
    while (text.size() < length) {
        text += "lorem ipsum dolor ";
        text += pieces[tag++ % 6];
    }
    text.resize(length);
    return text;
}

void BM_TextLayout(benchmark::State& state) {
    texttest::TextScene scene;
    scene.text->maxWidth = 200;
    const std::string text = MarkedUpText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        scene.text->SetText(text);
        benchmark::DoNotOptimize(scene.text->GetMesh()->Vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLayout)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
