// Test double: draws a scene of the built demo content headless and writes one frame as a PNG, for
// the screenshot tests of the game's own components, with the game's services running. It makes the content
// folder the current resources and its scene the current scene while it lives, and puts the previous ones
// back.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/TemplateTypes.h"
#include "src/render/RenderComponents.h"
#include "tests/support/GameServices.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class SceneShot {
public:
    // A headless screen of width x height pixels over the content folder that VYN_TEST_CONTENT names.
    // Check Error() before use.
    SceneShot(int width, int height) {
        const char* contentDir = std::getenv("VYN_TEST_CONTENT");
        if (!contentDir) {
            error = "VYN_TEST_CONTENT names the built content folder";
            return;
        }
        engine::RegisterRenderTypes();
        engine::RegisterTemplateTypes();
        game::RegisterRenderComponents();
        resources = std::make_unique<engine::Resources>(contentDir);
        previousResources = engine::Resources::CurrentOrNull();
        engine::Resources::SetCurrent(resources.get());
        auto made = engine::Renderer::Create({.headless = true, .width = width, .height = height});
        if (!made) {
            error = made.Error();
            return;
        }
        renderer = std::move(made).Value();
        scene = std::make_unique<engine::Scene>();
        previousScene = engine::Scene::CurrentOrNull();
        engine::Scene::SetCurrent(scene.get());
        frameLoop = std::make_unique<engine::Engine>(*scene);
        renderer->Attach(*frameLoop);
        // Before the scene loads, as the game starts them: its objects reach them as they wake.
        services = std::make_unique<RunningServices>(*scene);
    }
    SceneShot(const SceneShot&) = delete;
    SceneShot& operator=(const SceneShot&) = delete;
    ~SceneShot() {
        services.reset();
        frameLoop.reset();
        if (scene) {
            engine::Scene::SetCurrent(previousScene);
        }
        scene.reset();
        renderer.reset();
        if (resources) {
            engine::Resources::SetCurrent(previousResources);
        }
    }

    const std::string& Error() const { return error; }
    engine::Scene& GetScene() { return *scene; }
    engine::Renderer& GetRenderer() { return *renderer; }

    // Asks for frame `frames` to be written to `shotName` + ".png" in the test output folder
    // `outputDir`, loads the scene `sceneName` and runs that many frames of 1/60 s. Answers whether
    // the scene loaded; the screenshot's path is ShotPath() afterwards.
    bool Run(const std::string& sceneName, int frames, const std::filesystem::path& outputDir,
             const std::string& shotName) {
        std::filesystem::create_directories(outputDir);
        shot = outputDir / (shotName + ".png");
        std::filesystem::remove(shot);
        renderer->ScreenshotAt(frames, shot);
        if (!scene->LoadScene(sceneName)) {
            return false;
        }
        for (int frame = 0; frame < frames; ++frame) {
            frameLoop->RunFrame(1.0 / 60.0);
        }
        return true;
    }
    const std::filesystem::path& ShotPath() const { return shot; }

private:
    std::string error;
    std::unique_ptr<engine::Resources> resources;
    engine::Resources* previousResources = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Scene> scene;
    engine::Scene* previousScene = nullptr;
    std::unique_ptr<engine::Engine> frameLoop;
    std::unique_ptr<RunningServices> services;
    std::filesystem::path shot;
};

} // namespace testsupport
