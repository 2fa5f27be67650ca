// Text menus compose their whole string and hand it to the pixel text on every handled key, pointer
// change and selection, and then wire every click region again: a redraw must stay well under a
// frame for menus of a few dozen lines, bars of clickable segments included. Also setting a menu's
// text (splitting and pre-processing).
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/render/text/TextFixtures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MenuText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0) {
            text += "\n";
        }
        text += i % 5 == 0
                    ? "<label=h>Section " + std::to_string(i)
                    : "Choice number " + std::to_string(i) + "<set pick=" + std::to_string(i) + ">|node";
    }
    return text;
}

struct MenuScene {
    MenuScene() {
        scene.text->maxWidth = 0;
        menu = scene.object->AddComponent<game::TextMenu>();
        menu->noDelay = true;
    }
    texttest::TextScene scene;
    game::TextMenu* menu = nullptr;
};

void BM_TextMenuRedraw(benchmark::State& state) {
    MenuScene s;
    s.menu->SetMenuText(MenuText(static_cast<int>(state.range(0))));
    game::MenuManager::PushMenu(s.menu);
    int line = 0;
    for (auto _ : state) {
        // A highlight change, as a key or the pointer makes it.
        s.menu->highlightedIndex = line++ % static_cast<int>(state.range(0));
        s.menu->UpdateMenu();
        benchmark::DoNotOptimize(s.scene.text->GetMesh()->Vertices().data());
    }
}
BENCHMARK(BM_TextMenuRedraw)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_TextMenuSetText(benchmark::State& state) {
    MenuScene s;
    const std::string text = MenuText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.menu->SetMenuText(text);
        benchmark::DoNotOptimize(s.menu->menuItems.data());
    }
}
BENCHMARK(BM_TextMenuSetText)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

// An options panel: every line a bar of 11 clickable segments or a toggle, each region rewired after
// the redraw.
void BM_TextMenuRedrawWithFields(benchmark::State& state) {
    MenuScene s;
    std::string text;
    for (int i = 0; i < state.range(0); ++i) {
        const std::string variable = "v" + std::to_string(i);
        text += (i > 0 ? "\n" : "") + std::string("Level <leftRight variable=") + variable +
                " range=0,1 increment=0.1 rounding=10>" +
                (i % 2 == 0
                     ? "<slider variable=" + variable + " min=0 increment=0.1 segments=10 string=x padding=1>"
                     : "<toggle variable=" + variable + ">");
    }
    s.menu->SetMenuText(text);
    game::MenuManager::PushMenu(s.menu);
    int line = 0;
    for (auto _ : state) {
        s.menu->highlightedIndex = line++ % static_cast<int>(state.range(0));
        s.menu->UpdateMenu();
        benchmark::DoNotOptimize(s.scene.text->GetMesh()->Vertices().data());
    }
}
BENCHMARK(BM_TextMenuRedrawWithFields)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
