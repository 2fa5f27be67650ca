/*
 * Connects templates to the engine through two hooks: a loader that lets the resource system parse
 * template files, and an adapter through which the scene reaches TemplateInstantiator. A scene
 * file takes both, being loaded as an ordinary Template asset first and instantiated afterwards.
 */
#include "engine/templates/TemplateTypes.h"

#include "engine/core/SceneTemplates.h"
#include "engine/resources/AssetLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateInstantiator.h"

#include <typeinfo>

namespace engine {
namespace {

AssetLoader TemplateLoader() {
    AssetLoader loader;
    loader.kind = "template";
    loader.extensions = {".json"};
    loader.decode = [](const AssetSource& source) -> Result<std::shared_ptr<void>> {
        std::string file = source.path;
        const std::string extension = source.file.extension().string();
        // The path may lack its extension, but errors should name the real file: "Menus/Pause"
        // becomes "Menus/Pause.json", and a path that already ends so is kept. The size test comes
        // first so that the subtraction cannot wrap.
        if (file.size() < extension.size() ||
            file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
            file += extension;
        }
        auto parsed = Template::Parse(source.bytes, file, source.resources);
        if (!parsed) {
            return std::move(parsed).TakeFailure();
        }
        // The loader's result is untyped, but the shared pointer keeps the deleter of Template, so
        // the object is still destroyed properly.
        return std::shared_ptr<void>(std::move(parsed).Value());
    };
    return loader;
}

class Templates : public SceneTemplates {
public:
    Result<std::shared_ptr<const Template>> LoadSceneFile(std::string_view path) override {
        return Resources::Current().TryLoad<Template>(path);
    }
    void InstantiateScene(Scene& scene, const Template& source) override {
        TemplateInstantiator::InstantiateScene(scene, source);
    }
    Object* Instantiate(Scene& scene, const Template& source, Object* parent, std::optional<Vector3> position,
                        float rotation) override {
        return TemplateInstantiator::Instantiate(scene, source, parent, position, rotation);
    }
    Object* Copy(Scene& scene, const Object& original, Object* parent) override {
        return TemplateInstantiator::Copy(scene, original, parent);
    }
    const std::string* RegisteredName(const Component& component) const override {
        // Looks up the dynamic type of the component; an unregistered type gives null instead of a
        // name.
        const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(component));
        return type ? &type->Name() : nullptr;
    }
};

} // namespace

void RegisterTemplateTypes() {
    // Static because Install receives its address, which must stay valid after this function
    // returns.
    static Templates templates;
    AssetLoaders::Register<Template>(TemplateLoader());
    SceneTemplates::Install(&templates);
}

} // namespace engine
