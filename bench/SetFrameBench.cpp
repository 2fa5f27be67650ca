// One whole frame of a busy set, as the player sees it with a menu up: 1,000 animated set objects
// under a camera, a 40-line text menu on top of the menu stack, and the pointer moving over one of
// its lines every frame (so every frame carries a MOVE that reaches every hit area, and the
// highlight stays where it is). Drawing is left out: the software renderer's cost is measured in
// RenderBench. Every heap allocation in the timed frames is counted, by this program's own
// operator new, and reported per frame: a steady frame should make none.
#include "src/flow/SetTag.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/render/text/TextFixtures.h"
#include "tests/support/GameServices.h"

#include "engine/core/Object.h"
#include "engine/input/InputCollector.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::int64_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kSetObjects = 1000;
constexpr int kMenuLines = 40;
// The art's own resolution, one world unit per pixel.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 180;

std::string MenuText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += (i > 0 ? "\n" : "") + ("Choice number " + std::to_string(i));
    }
    return text;
}

struct BusySet {
    BusySet() {
        // The screen size the camera maps the pointer with; nothing is drawn.
        renderer = std::move(engine::Renderer::Create(
                                 {.headless = true, .width = kScreenWidth, .height = kScreenHeight}))
                       .Value();
        game::InputManager::SetInputSource(&pointer.State());
        game::InputManager::Instance();

        engine::Object* cameraObject = stepper.Scene().CreateObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = kScreenHeight / 2.0f;

        rendertest::AddAnimation(sheet->rows.front(), "walk", game::TazzleAnimationMode::Loop, "0-7");
        engine::Object* set = stepper.Scene().CreateObject("Set");
        engine::Object* group = nullptr;
        for (int i = 0; i < kSetObjects; ++i) {
            if (i % 10 == 0) {
                group = stepper.Scene().CreateObject("Group", set);
            }
            engine::Object* object = stepper.Scene().CreateObject("Object" + std::to_string(i), group);
            object->SetPosition({static_cast<float>((i * 37) % kScreenWidth - kScreenWidth / 2),
                                 static_cast<float>((i * 53) % kScreenHeight - kScreenHeight / 2), 10});
            auto* sprite = object->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = sheet;
            sprite->SetSprite("Walker");
            sprite->PlayNamedAnimation("walk");
            object->AddComponent<game::SetTag>()->ActionList = {{"look", {"<set $looked=true>"}}};
        }

        engine::Object* menuObject = stepper.Scene().CreateObject("Menu");
        menuObject->SetPosition({-150, 80, 0});
        auto* text = menuObject->AddComponent<game::TazzleText>();
        text->spriteSheet = font;
        text->textSpaceWidth = 5;
        text->textKerning = 2;
        text->textLeading = 6;
        text->maxWidth = 0;
        menu = menuObject->AddComponent<game::TextMenu>();
        menu->noDelay = true;
        menu->SetMenuText(MenuText(kMenuLines));
        game::MenuManager::PushMenu(menu);
        stepper.Step();

        // The pointer rests on the third line, moving a pixel back and forth along it.
        const auto& regions = text->textColliders;
        if (regions.size() > 2 && regions[2]->cursorCollider) {
            const engine::Vector3 centre = regions[2]->cursorCollider->Center();
            lineOnScreen = camera->WorldToScreenPoint(centre);
        }
        MovePointer(0);
        stepper.Step(2);
    }
    ~BusySet() {
        game::InputManager::SetInputSource(nullptr);
        game::TazzleSprite::ClearSharedMaterials();
    }

    // One pixel left or right of the line's centre, in screen pixels from the bottom left.
    void MovePointer(std::int64_t frame) {
        pointer.BeginFrame();
        pointer.MoveMouse({lineOnScreen.x + (frame % 2 == 0 ? -1.0f : 1.0f), lineOnScreen.y});
    }

    std::unique_ptr<engine::Renderer> renderer;
    testsupport::ServiceFrames stepper;
    engine::InputCollector pointer;
    std::shared_ptr<game::TazzleSpriteSheet> sheet = rendertest::MakeSheet();
    std::shared_ptr<game::TazzleSpriteSheet> font = texttest::MakeFont();
    engine::Camera* camera = nullptr;
    game::TextMenu* menu = nullptr;
    engine::Vector3 lineOnScreen;
};

void BM_SetFrameWithTextMenu(benchmark::State& state) {
    BusySet set;
    const int highlighted = set.menu->highlightedIndex;
    std::int64_t frame = 1;
    const std::int64_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        set.MovePointer(frame++);
        set.stepper.Step();
    }
    const std::int64_t made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (set.menu->highlightedIndex != highlighted) {
        state.SkipWithError("the pointer left the highlighted line");
    }
}
BENCHMARK(BM_SetFrameWithTextMenu)->Unit(benchmark::kMicrosecond);

} // namespace
