// Whole frames of the real game, headless, as the executable runs them (the built demo content, the
// game's services, the app's media: the software renderer on an offscreen surface, the silent sound
// clock): the street demo at two screen sizes, and a busy set (50 animated sprites, the printer
// typing, a text menu and the sidebar up, 10 sound channels playing, the pointer moving along a
// menu line). Each reports the frame, and apart from it the drawing (the renderer's Draw hook) and
// the game's work (the rest of the frame), the shares of frames drawn at the art's resolution and
// in layers, and the layers laid over from an earlier frame's drawing per frame.
// The last opens the pause menu over the busy set, from its template to its tabs taking input.
#include "bench/GameRun.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/Game.h"
#include "src/flow/PanelMenu.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputCollector.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using benchsupport::GameRun;

// The street demo (the bundled demo's opening scene without its managers: the street backdrop, the
// brick floor, walking and talking heroes, the command panel, the clipped window) at a screen size;
// the third argument 0 draws its frames at the screen's resolution, for the comparison.
void BM_StreetDemoFrame(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "SpriteDemo");
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Renderer().SetDrawAtArtResolution(state.range(2) != 0);
    for (int i = 0; i < 40; ++i) {
        run.Frame();
    }
    run.ResetTotals();
    for (auto _ : state) {
        run.Frame();
    }
    run.Report(state);
}
BENCHMARK(BM_StreetDemoFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

// The text demo (texts of several fonts and colours, an empty one among them, under the pixel
// camera): a scene that stays inside the screen, so its frames can be drawn at the art's resolution;
// the third argument 0 draws them at the screen's resolution instead, for the comparison.
void BM_TextDemoFrame(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "TextDemo");
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.Renderer().SetDrawAtArtResolution(state.range(2) != 0);
    for (int i = 0; i < 40; ++i) {
        run.Frame();
    }
    run.ResetTotals();
    for (auto _ : state) {
        run.Frame();
    }
    run.Report(state);
}
BENCHMARK(BM_TextDemoFrame)
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

// A printer page long enough to type through the whole run.
std::string LongPage() {
    std::string page;
    while (page.size() < 4000) {
        page += "The lift groans past the third floor and the radio mutters on. ";
    }
    return page;
}

// The sidebar demo (its command menu, the sidebar with its picture and jewels, the dialogue box with
// its printer) with 50 animated sprites, 10 looping sounds, the printer typing and the pointer
// moving a pixel back and forth over the menu's first line.
// The busy set's extras over the sidebar demo and the frame step that keeps it busy.
class BusySet {
public:
    // Empty when the set is up; else what is missing.
    std::string error;

    explicit BusySet(GameRun& gameRun) : run(gameRun) {
        if (!run.error.empty()) {
            error = run.error;
            return;
        }
        Build();
    }
    ~BusySet() { game::InputManager::SetInputSource(nullptr); }

    // One frame: the pointer moves a pixel, the printer types on (a new page once it has finished).
    void Step() {
        pointer.BeginFrame();
        pointer.MoveMouse({line.x + (frame++ % 2 == 0 ? -1.0f : 1.0f), line.y});
        if (!printer->typing) {
            printer->ClearText();
            printer->ignoreNextSet = false;
            printer->SetText(page);
        }
        run.Frame();
    }

private:
    void Build();

    GameRun& run;
    engine::InputCollector pointer;
    game::Typewriter* printer = nullptr;
    engine::Vector3 line;
    const std::string page = LongPage();
    std::int64_t frame = 0;
};

void BusySet::Build() {
    engine::InputCollector& pointer = this->pointer;
    game::InputManager::SetInputSource(&pointer.State());
    // Templates hand the shared sheet over the same way (src/render/SpriteSheetField.h).
    auto sheet = std::const_pointer_cast<game::TazzleSpriteSheet>(
        engine::Resources::Current().Load<game::TazzleSpriteSheet>("Sprites/Hero"));
    engine::Object* walkers = run.scene.CreateObject("Walkers");
    for (int i = 0; i < 50; ++i) {
        engine::Object* object = run.scene.CreateObject("Walker" + std::to_string(i), walkers);
        object->SetPosition(
            {static_cast<float>((i * 37) % 300 - 150), static_cast<float>((i * 53) % 160 - 80), 100});
        auto* sprite = object->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = sheet;
        sprite->SetSprite("Hero");
        sprite->PlayNamedAnimation("walk");
    }
    const auto clips = engine::LoadClips("Audio/SFX");
    for (int i = 0; i < 10 && !clips.empty(); ++i) {
        auto* source =
            run.scene.CreateObject("Channel" + std::to_string(i))->AddComponent<engine::AudioSource>();
        source->SetClip(clips[static_cast<std::size_t>(i) % clips.size()]);
        source->SetLoop(true);
        source->Play();
    }
    game::TazzleText* menuText = nullptr;
    if (engine::Object* box = run.scene.Find("SidebarGUI/DialogBox")) {
        printer = box->GetComponent<game::Typewriter>();
    }
    if (engine::Object* menu = run.scene.Find("SidebarGUI/CommandMenu")) {
        menuText = menu->GetComponent<game::TazzleText>();
    }
    if (!printer || !menuText || !sheet || clips.empty()) {
        error = "the sidebar demo, the hero sheet or the sound effects are missing";
        return;
    }
    // Past the menu's entry delay, then the pointer onto its first line and the printer typing.
    for (int i = 0; i < 60; ++i) {
        run.Frame();
    }
    if (!menuText->textColliders.empty() && menuText->textColliders.front()->cursorCollider) {
        line = engine::Camera::Main()->WorldToScreenPoint(
            menuText->textColliders.front()->cursorCollider->Center());
    }
    printer->noCharacterDelay = true;
    printer->SetText(page);
    for (int i = 0; i < 10; ++i) {
        Step();
    }
}

// The third argument 0 draws the frames at the screen's resolution, for the comparison.
void BM_BusySetFrame(benchmark::State& state) {
    GameRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "SidebarDemo");
    BusySet busy(run);
    if (!busy.error.empty()) {
        state.SkipWithError(busy.error.c_str());
        return;
    }
    run.Renderer().SetDrawAtArtResolution(state.range(2) != 0);
    run.ResetTotals();
    for (auto _ : state) {
        busy.Step();
    }
    run.Report(state);
}
BENCHMARK(BM_BusySetFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

// The pause menu opened over the busy set: its template made, then frames until its tabs have slid
// in and it takes input, then closed again (the closing not timed). Reports the time of one opening
// and the frames it takes (game time: the tabs' slide-in); against the busy set's own frame time
// times those frames, the rest is what the menu adds.
void BM_OpenPauseMenuOverBusySet(benchmark::State& state) {
    GameRun run(1280, 720, "SidebarDemo");
    BusySet busy(run);
    if (!busy.error.empty()) {
        state.SkipWithError(busy.error.c_str());
        return;
    }
    auto source = engine::Resources::Current().Load<engine::Template>("Menus/PauseMenu");
    if (!source) {
        state.SkipWithError("the pause menu template is missing");
        return;
    }
    std::int64_t openingFrames = 0;
    run.ResetTotals();
    for (auto _ : state) {
        engine::Object* object = run.scene.Instantiate(*source);
        auto* menu = object->GetComponent<game::PanelMenu>();
        if (menu == nullptr) {
            state.SkipWithError("the pause menu template has no tabbed menu");
            return;
        }
        busy.Step();
        menu->Run();
        for (int i = 0; i < 600 && !menu->ran; ++i) {
            busy.Step();
            ++openingFrames;
        }
        if (!menu->ran) {
            state.SkipWithError("the pause menu did not open in 600 frames");
            return;
        }
        state.PauseTiming();
        menu->LeaveMenuStack();
        run.scene.Destroy(object);
        busy.Step();
        state.ResumeTiming();
    }
    state.counters["opening_frames"] =
        static_cast<double>(openingFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenPauseMenuOverBusySet)->Unit(benchmark::kMillisecond);

} // namespace
