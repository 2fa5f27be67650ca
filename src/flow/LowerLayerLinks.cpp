#include "src/flow/LowerLayerLinks.h"

#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputDirector.h"
#include "src/input/InputManager.h"
#include "src/menus/InteractionMenu.h"
#include "src/render/RenderDirector.h"
#include "src/state/Installed.h"
#include "src/state/StoreDirector.h"

#include <optional>
#include <utility>

namespace game {
namespace {

class StoreLink final : public StoreDirector {
public:
    std::vector<std::string> ActiveObjects() override { return SceneManager::Instance().GetActiveObjects(); }
    bool ExpoDemo() override { return SceneManager::Instance().ExpoDemo; }
    void SetInputBlocked(bool blocked) override { InputManager::SetBlocked(blocked); }
    void SetPaused(bool paused) override { SceneManager::Instance().Paused = paused; }
    int DataVersion() override { return SceneManager::Instance().VersionValue; }
    engine::Routine LoadDefaultOptions(int act, bool update) override {
        return SceneManager::Instance().LoadDefaultOptions(act, update);
    }
    engine::Routine LoadDate() override { return SceneManager::Instance().LoadDate(); }
    engine::Routine LoadSetupVariables() override { return SceneManager::Instance().LoadSetupVariables(); }
    void LoadSavedSet(std::string set, std::function<void()> onComplete, float x, float y,
                      std::string setupPath, std::string setupNode, std::string additionalSetup) override {
        SceneManager::Instance().LoadSet(
            std::move(set), false, false, [] {}, std::move(onComplete), x, y, std::move(setupPath),
            std::move(setupNode), std::move(additionalSetup), true);
    }
};

class InputLink final : public InputDirector {
public:
    void SendBlockedInput(const InputEvent& inputEvent) override {
        SceneManager::Instance().SendInput(inputEvent);
    }
    bool InInteractionMenu(const InputHandler& handler) override {
        if (dynamic_cast<const InteractionMenu*>(&handler) != nullptr) {
            return true;
        }
        return handler.GetObject().GetComponentInParent<InteractionMenu>() != nullptr;
    }
};

class RenderLink final : public RenderDirector {
public:
    std::optional<engine::Vector2> GuiOffset() override {
        const GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
        return gui ? std::optional<engine::Vector2>(gui->offset) : std::nullopt;
    }
};

} // namespace

void InstallLowerLayerLinks() {
    static StoreLink store;
    static InputLink input;
    static RenderLink render;
    Installed<StoreDirector>::Install(&store);
    Installed<InputDirector>::Install(&input);
    Installed<RenderDirector>::Install(&render);
}

} // namespace game
