// Fixture for the input tests: a scene stepped at 0.03 s per frame (well clear of the 0.4 s tap time
// on either side), a headless screen of 640 x 360 pixels (tap radius 128 px, drag radius about
// 18.1 px), no camera (world and screen positions coincide), and a pointer driven frame by frame.
#pragma once

#include "src/input/InputFlag.h"
#include "src/input/InputHandler.h"
#include "src/input/InputManager.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"
#include "engine/input/InputCollector.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 360;
constexpr double kFrame = 0.03;

// Notes every event it is handed, and optionally acts on it.
class Recorder : public game::InputHandler {
public:
    game::InputFlag mask = game::InputFlag::ALL;
    std::vector<game::InputFlag> seen;
    std::vector<engine::Vector2> positions;
    std::function<void(const game::InputEvent&)> onInput;

    game::InputFlag InputFlags() const override { return mask; }
    void HandleInput(const game::InputEvent& event) override {
        seen.push_back(event.Flags);
        positions.push_back(event.MousePosition);
        if (onInput) {
            onInput(event);
        }
    }
};

// The events as runs of equal flags: "MOUSE_DOWN", "HOLD x7", "RELEASE".
inline std::vector<std::string> Runs(const std::vector<game::InputFlag>& seen) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < seen.size();) {
        std::size_t j = i;
        while (j < seen.size() && seen[j] == seen[i]) {
            ++j;
        }
        std::string run = game::InputFlagNames(seen[i]);
        if (j - i > 1) {
            run += " x" + std::to_string(j - i);
        }
        runs.push_back(run);
        i = j;
    }
    return runs;
}

class InputFixture : public testsupport::StateFixture {
protected:
    InputFixture() : stepper(kFrame) {
        auto made =
            engine::Renderer::Create({.headless = true, .width = kScreenWidth, .height = kScreenHeight});
        if (made) {
            renderer = std::move(made).Value();
        }
        game::InputManager::SetInputSource(&pointer.State());
    }
    ~InputFixture() override { game::InputManager::SetInputSource(nullptr); }

    // One frame: the pointer's one-frame facts end, `actions` say what happened since, the frame runs.
    void Frame(const std::function<void(engine::InputCollector&)>& actions = {}) {
        pointer.BeginFrame();
        if (actions) {
            actions(pointer);
        }
        stepper.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    Recorder* AddRecorder(const std::string& name, engine::Object* parent = nullptr) {
        return stepper.Scene().CreateObject(name, parent)->AddComponent<Recorder>();
    }

    engine::InputCollector pointer;
    std::unique_ptr<engine::Renderer> renderer;
    testsupport::ServiceFrames stepper;
};

} // namespace uitest
