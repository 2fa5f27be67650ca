// An object template: a tree of objects with their components and field values, read from a JSON
// file (content/<path>.json, format in docs/templates.md). A scene file is a template with several
// root objects. Templates are immutable once read; Scene::Instantiate makes live copies.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/platform/Result.h"
#include "engine/templates/ComponentRegistry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetter> fields;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    // Reads a template or scene file. `file` names it in errors ("Menus/Pause.json"); asset fields
    // are checked against `resources` when given. Any error fails the whole file.
    static Result<std::shared_ptr<Template>> Parse(std::string_view json, std::string file,
                                                   const Resources* resources = nullptr);

    // The root object's name (the file's name for a scene file).
    const std::string& Name() const { return name; }
    const std::string& File() const { return file; }
    // A scene file: several roots, instantiated without "(Clone)" by Scene::LoadScene.
    bool IsScene() const { return isScene; }
    const std::vector<TemplateNode>& Roots() const { return roots; }
    const TemplateNode& Root() const { return roots.front(); }
    std::size_t ObjectCount() const { return objectCount; }

private:
    std::string name;
    std::string file;
    bool isScene = false;
    std::vector<TemplateNode> roots;
    std::size_t objectCount = 0;
};

} // namespace engine
