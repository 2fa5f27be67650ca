// What the scene asks of the object templates (engine/templates), which are built on the scene and
// so sit above it: reading scene files, making objects from templates and copies of live objects,
// and the names component types are registered under. The templates module implements it and
// installs it at start-up (engine::RegisterTemplateTypes); tests may install a fake.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class Object;
class Scene;
class Template;

class SceneTemplates {
public:
    virtual ~SceneTemplates() = default;

    // The scene file at a resource path ("Scenes/Main"), read with the current Resources.
    virtual Result<std::shared_ptr<const Template>> LoadSceneFile(std::string_view path) = 0;
    // The roots of a scene file, added as roots of the scene under their own names.
    virtual void InstantiateScene(Scene& scene, const Template& source) = 0;
    // One copy of a template; see Scene::Instantiate.
    virtual Object* Instantiate(Scene& scene, const Template& source, Object* parent,
                                std::optional<Vector3> position, float rotation) = 0;
    // A copy of a live object and its subtree; see Scene::Instantiate.
    virtual Object* Copy(Scene& scene, const Object& original, Object* parent) = 0;
    // The name the component's type is registered under, or nullptr for an unregistered type.
    virtual const std::string* RegisteredName(const Component& component) const = 0;

    // The installed implementation, or nullptr before start-up installed one.
    static SceneTemplates* Installed();
    // Not owned; nullptr uninstalls.
    static void Install(SceneTemplates* templates);
};

} // namespace engine
