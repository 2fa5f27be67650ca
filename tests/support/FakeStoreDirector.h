// A scene director for the store's tests: it records what the store asks of it and answers with the
// objects and flags a test gives it. Install it with game::ScopedInstall<game::StoreDirector>.
#pragma once

#include "src/state/StoreDirector.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

inline engine::Routine Finished() {
    co_return;
}

class FakeStoreDirector : public game::StoreDirector {
public:
    std::vector<std::string> objects;
    bool expoDemo = false;
    std::vector<std::string> calls;
    std::function<void()> onSetLoaded;

    std::vector<std::string> ActiveObjects() override { return objects; }
    bool ExpoDemo() override { return expoDemo; }
    // What a reload of the drinks does, beside being recorded (a drinks test reloads the real bar).
    std::function<void()> onReloadDrinks;

    void ReloadDrinks() override {
        calls.push_back("drinks");
        if (onReloadDrinks) {
            onReloadDrinks();
        }
    }
    void SetInputBlocked(bool blocked) override { calls.push_back(blocked ? "block" : "unblock"); }
    void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "unpause"); }
    // Newer than any save here, so a load reads the default options again.
    int DataVersion() override { return 3; }
    engine::Routine LoadDefaultOptions(int, bool) override {
        calls.push_back("defaults");
        return Finished();
    }
    engine::Routine LoadDate() override {
        calls.push_back("date");
        return Finished();
    }
    engine::Routine LoadSetupVariables() override {
        calls.push_back("setup");
        return Finished();
    }
    void LoadSavedSet(std::string set, std::function<void()> onComplete, float x, float y,
                      std::string setupPath, std::string setupNode, std::string) override {
        calls.push_back("set " + set + " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)) + " " + setupPath + ":" + setupNode);
        onSetLoaded = std::move(onComplete);
    }
};

} // namespace testsupport
