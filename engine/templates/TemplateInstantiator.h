// Builds live objects from templates and copies live objects; Scene::Instantiate and
// Scene::LoadScene go through here.
#pragma once

#include "engine/core/Vector3.h"

#include <optional>
#include <vector>

namespace engine {

class Object;
class Scene;
class Template;

class TemplateInstantiator {
public:
    // One copy of an object template; see Scene::Instantiate.
    static Object* Instantiate(Scene& scene, const Template& source, Object* parent,
                               std::optional<Vector3> position, float rotation);
    // The root objects of a scene file, added as roots under their own names.
    static std::vector<Object*> InstantiateScene(Scene& scene, const Template& source);
    // A copy of a live object and its subtree.
    static Object* Copy(Scene& scene, const Object& original, Object* parent);
};

} // namespace engine
