// Laying out a marked-up dialogue text: runs on every change of a dialogue text (and every blink
// step), so it must stay well under a frame. Texts of 500 and 2,000 characters with a tag every
// 20 characters or so (colours, kerning, click regions), and one of exactly 2,000 characters with
// exactly 100 tags, wrapped at 200 pixels.
#include "tests/render/text/TextFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Exactly 2,000 characters holding exactly 100 tags: 50 colour, kerning and click regions, each
// opened and closed around an even share of the words, wrapped at 200 pixels.
std::string HundredTagText() {
    const char* pairs[][2] = {
        {"<color=255,120,0>", "</color>"}, {"<kerning=1>", "</kerning>"}, {"<click=Go,dict>", "</click>"}};
    const std::size_t length = 2000;
    const std::size_t regions = 50;
    std::size_t tagBytes = 0;
    for (std::size_t i = 0; i < regions; ++i) {
        tagBytes += std::string(pairs[i % 3][0]).size() + std::string(pairs[i % 3][1]).size();
    }
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ";
    const std::size_t filler = length - tagBytes;
    std::string text;
    std::size_t used = 0;
    for (std::size_t i = 0; i < regions; ++i) {
        const std::size_t share = i + 1 == regions ? filler - used : filler / regions;
        std::string part;
        while (part.size() < share) {
            part += words;
        }
        part.resize(share);
        used += share;
        text += pairs[i % 3][0] + part + pairs[i % 3][1];
    }
    return text;
}

void BM_TextLayoutHundredTags(benchmark::State& state) {
    texttest::TextScene scene;
    scene.text->maxWidth = 200;
    const std::string text = HundredTagText();
    for (auto _ : state) {
        scene.text->SetText(text);
        benchmark::DoNotOptimize(scene.text->GetMesh()->Vertices().data());
    }
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["tags"] = static_cast<double>(std::count(text.begin(), text.end(), '<'));
}
BENCHMARK(BM_TextLayoutHundredTags)->Unit(benchmark::kMicrosecond);

} // namespace
