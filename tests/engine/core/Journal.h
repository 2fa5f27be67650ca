// A component that writes each lifecycle call it receives into a shared journal, for order tests.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

using Journal = std::vector<std::string>;

// Each entry is the tag, or the object's name when the tag is empty, then a dot and the call: an
// object named Door gives "Door.Awake".
class Recorder : public engine::Component {
public:
    // Borrowed, not owned: it must outlive the component, whose OnDisable and OnDestroy write to
    // it too. Null turns recording off.
    Journal* journal = nullptr;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        // Written before the callback runs, so entries caused by the callback come after this one.
        // Start and Update keep the same order.
        Write("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override {
        Write("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        Write("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Write(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Write("Quit"); }

    void Write(const std::string& what) {
        if (journal) {
            journal->push_back((tag.empty() ? GetObject().Name() : tag) + "." + what);
        }
    }
};

// Set up before it is attached, so that its Awake and OnEnable are journaled too.
inline Recorder* AddRecorder(engine::Object& object, Journal& journal, std::string tag = {},
                             std::function<void(Recorder&)> onAwake = {}) {
    auto recorder = std::make_unique<Recorder>();
    recorder->journal = &journal;
    recorder->tag = std::move(tag);
    // Awake can run inside AddComponent, so its callback has to be in place now; onStart and
    // onUpdate can be set through the returned pointer before the next frame.
    recorder->onAwake = std::move(onAwake);
    // The object takes ownership. The cast is valid because the component returned is the recorder
    // just handed over.
    return static_cast<Recorder*>(object.AddComponent(std::move(recorder)));
}

} // namespace test
