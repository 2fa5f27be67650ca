// The stage helpers of the splash, the main-menu transitions and the cards: the full-screen overlay
// fade, a template loaded into the scene root, and the emptied stage. They stand in for the set
// load's own overlay fade, template load and stage clearing, and are to forward to those once the
// set load has them, so that every screen change of the game goes through one fade.
#include "src/flow/SceneManager.h"

#include "src/audio/AudioManager.h"
#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Object* SceneManager::StageRoot() {
    if (!rootObject) {
        // The scene root is the first child of the main camera's object, where every scene puts it.
        if (engine::Camera* camera = engine::Camera::Main(); camera && camera->GetObject().ChildCount() > 0) {
            rootObject = camera->GetObject().Child(0);
        }
    }
    return rootObject.Get();
}

engine::Routine SceneManager::StageFade(float transitionTime, bool fadeIn) {
    if (!transitionOverlay) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            if (engine::Object* overlay = camera->GetObject().FindChild("OverlayRoot/TransitionOverlay")) {
                transitionOverlay = overlay->GetComponent<TazzleSprite>();
            }
        }
    }
    // Without an overlay the fades do nothing: the transitions run uncovered.
    if (!transitionOverlay) {
        co_return;
    }
    // The first frame of a fade out is clear and the first frame of a fade in covered, whatever the
    // overlay showed before.
    float t = 0;
    while (t < transitionTime) {
        const float progress = t / transitionTime;
        if (TazzleSprite* overlay = transitionOverlay.Get()) {
            overlay->SetTintColor({0, 0, 0, fadeIn ? 1 - progress : progress});
        }
        co_await engine::EndOfFrame();
        t += GetTime().Delta();
    }
    if (TazzleSprite* overlay = transitionOverlay.Get()) {
        overlay->SetTintColor({0, 0, 0, fadeIn ? 0.0f : 1.0f});
    }
}

engine::Routine SceneManager::LoadToStage(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    _loadedGo = {};
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        co_return;
    }
    auto request = resources->LoadAsync<engine::Template>(path);
    co_await request;
    std::shared_ptr<const engine::Template> source = request.Get();
    if (!source) {
        // A caller stepping this routine by hand does not wait for the background load; a missing
        // template is logged by the loader once.
        source = resources->Load<engine::Template>(path);
    }
    if (!source) {
        engine::LogError("--- no template at \"" + path + "\" for the stage");
        co_return;
    }
    engine::Object* root = StageRoot();
    engine::Object* loaded = GetScene().Instantiate(*source);
    if (loaded == nullptr) {
        co_return;
    }
    loaded->SetName(std::string(path.substr(path.rfind('/') + 1)));
    if (root != nullptr) {
        // Placed as the template says, relative to the scene root, on whole units of the pixel grid.
        loaded->SetPosition(loaded->Position() + root->Position());
        loaded->SetParent(root, true);
        const engine::Vector3 at = loaded->LocalPosition();
        loaded->SetLocalPosition({std::floor(at.x), std::floor(at.y), std::floor(at.z)});
    }
    _loadedGo = loaded;
}

void SceneManager::ClearStage() {
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->Clear();
    }
    if (AnimationManager* animations = AnimationManager::InstanceOrNull()) {
        animations->Clear();
    }
    if (engine::Object* root = StageRoot()) {
        for (engine::Object* child : std::vector<engine::Object*>(root->Children())) {
            // At once: the next screen is loaded into the root in the same breath.
            GetScene().DestroyImmediate(child);
        }
    }
}

} // namespace game
