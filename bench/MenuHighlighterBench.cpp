// A highlighted text menu re-places every highlight of its lines at each highlight change (a key or
// the resting pointer, so once per frame while the pointer rests on a line): that step, with the
// menu's own redraw, must stay well under a frame for menus of a few dozen lines.
#include "src/render/TazzleSprite.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "src/ui/TextMenuHighlighter.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_HighlightedMenuStep(benchmark::State& state) {
    texttest::TextScene scene;
    scene.text->maxWidth = 0;
    auto* menu = scene.object->AddComponent<game::TextMenu>();
    menu->noDelay = true;
    auto* highlighter = scene.object->AddComponent<game::TextMenuHighlighter>();
    highlighter->menu = engine::Ref<game::TextMenu>(menu);
    highlighter->arrowShift = {-1, 0, 0};
    scene.stepper.Step();
    const int lines = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += (i > 0 ? "\n" : "") + ("Choice number " + std::to_string(i));
    }
    menu->SetMenuText(text);
    game::MenuManager::PushMenu(menu);
    // Every highlight carries an arrow and a backing sprite, as a menu made from templates has.
    highlighter->BuildHighlights();
    for (auto& highlight : highlighter->highlights) {
        for (auto* slot : {&highlight.arrow, &highlight.backing}) {
            engine::Object* sprite = scene.stepper.Scene().CreateObject("Sprite");
            *slot = engine::Ref<game::TazzleSprite>(sprite->AddComponent<game::TazzleSprite>());
        }
    }
    int line = 0;
    for (auto _ : state) {
        menu->highlightedIndex = line++ % lines;
        menu->UpdateMenu();
        benchmark::DoNotOptimize(highlighter->highlights.data());
    }
}
BENCHMARK(BM_HighlightedMenuStep)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
