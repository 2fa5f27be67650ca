/*
 * Turns a parsed template, or an object that is already live, into a new object tree in a scene.
 * The work runs in three phases: build the tree with its components, set the component fields,
 * then attach the root and work out which objects are active. Fields wait for the second phase
 * because they may refer to an object or component that is built later in the same tree. Each call
 * uses its own TemplateBuilder, whose lists carry the new components from the first phase to the
 * second.
 */
#include "engine/templates/TemplateInstantiator.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/Template.h"

#include <set>
#include <string>
#include <utility>

namespace engine {

namespace {

// Remembers which template entry a new component came from, so ApplyFields can run that entry's
// setters later. `source` points into the Template, which must stay alive and unchanged until
// then.
struct Made {
    Component* component;
    const TemplateComponent* source;
};

} // namespace

// The copy is built detached and inactive, so no component is called before every component exists
// and every field is set; activating it then runs Awake and OnEnable in tree order.
class TemplateBuilder {
public:
    explicit TemplateBuilder(Scene& scene) : scene(scene) {}

    // Goes depth first, parent before children, so `made` ends up in tree order. Children are
    // linked directly here; only the root passes through Scene::Attach.
    Object* Build(const TemplateNode& node, Object* parent) {
        auto* object = Object::Allocate(scene, node.name, scene.NextInstanceId());
        object->activeSelf = node.active;
        // activeSelf keeps what the template asks for; the effective state stays false until
        // SetHierarchyActive derives it from the root down.
        object->activeInHierarchy = false;
        object->localPosition = node.position;
        object->localScale = node.scale;
        object->localRotation = node.rotation;
        if (parent) {
            parent->children.push_back(object);
            object->parent = parent;
        }
        object->components.reserve(node.components.size());
        for (const TemplateComponent& source : node.components) {
            auto component = source.type->Create();
            component->enabled = source.enabled;
            // Taken before the move below empties `component`, because `made` still needs the
            // address.
            Component* raw = component.get();
            object->AttachComponent(std::move(component));
            made.push_back({raw, &source});
        }
        object->children.reserve(node.children.size());
        for (const TemplateNode& child : node.children) {
            Build(child, object);
        }
        return object;
    }

    // Call only after every root that `refs` covers has been built, or a reference could name an
    // object that does not exist yet.
    void ApplyFields(const InstanceRefs& refs) {
        for (const Made& m : made) {
            for (const FieldSetter& setter : m.source->fields) {
                setter(*m.component, refs);
            }
        }
    }

    // Adds the root as the last sibling. Its fields must be set by now, since activation calls
    // into the components.
    void AttachAndActivate(Object* root, Object* parent) {
        scene.Attach(*root, parent, parent ? parent->children.size() : scene.roots.size());
        // A missing parent counts as active. An active root under an inactive parent gives false
        // && true, so the copy stays inactive.
        const bool parentActive = parent ? parent->activeInHierarchy : true;
        scene.SetHierarchyActive(*root, parentActive && root->activeSelf);
    }

    // Live copy: the registered components with their fields, references into the copy remapped.
    Object* Copy(const Object& original, Object* parent, RemapTable& map,
                 std::vector<std::pair<Component*, const Component*>>& pairs) {
        auto* object = Object::Allocate(scene, original.name, scene.NextInstanceId());
        object->activeSelf = original.activeSelf;
        object->activeInHierarchy = false;
        object->localPosition = original.localPosition;
        object->localScale = original.localScale;
        object->localRotation = original.localRotation;
        if (parent) {
            parent->children.push_back(object);
            object->parent = parent;
        }
        // The map is complete only when the outermost call returns, which is why fields are copied
        // by the caller and not in this walk.
        map.objects[&original] = object;
        for (const auto& component : original.components) {
            if (component->IsDestroyed()) {
                continue;
            }
            // typeid needs a reference to the object to give its dynamic type; applied to the
            // pointer it would name only the pointer type.
            const Component& live = *component;
            const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(live));
            if (!type) {
                const std::string name = component->TypeName();
                // insert reports true only for a new name, so a type found on many objects is
                // warned about once per copy.
                if (warned.insert(name).second) {
                    LogWarning("Instantiate: " + name + " of " + original.name +
                               " is not a registered component type and is not copied");
                }
                continue;
            }
            auto copy = type->Create();
            copy->enabled = component->Enabled();
            Component* raw = copy.get();
            object->AttachComponent(std::move(copy));
            map.components[component.get()] = raw;
            pairs.emplace_back(raw, component.get());
        }
        for (const Object* child : original.children) {
            if (!child->destroyed) {
                Copy(*child, object, map, pairs);
            }
        }
        return object;
    }

    Scene& scene;
    std::vector<Made> made;
    std::set<std::string> warned;
};

// Builds the first root only. A template without roots gives null, a destroyed parent counts as no
// parent, and `rotation` is used only when a position is given.
Object* TemplateInstantiator::Instantiate(Scene& scene, const Template& source, Object* parent,
                                          std::optional<Vector3> position, float rotation) {
    if (source.Roots().empty()) {
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        parent = nullptr;
    }
    TemplateBuilder builder(scene);
    builder.made.reserve(source.ObjectCount() * 2);
    Object* root = builder.Build(source.Root(), nullptr);
    root->SetName(source.Root().name + "(Clone)");
    builder.ApplyFields(InstanceRefs(root));
    if (position) {
        // World position and rotation: set once the parent is known.
        scene.Attach(*root, parent, parent ? parent->ChildCount() : scene.Roots().size());
        root->SetPosition(*position);
        root->SetRotation(rotation);
        // The root was attached just so the world values could be set against its parent;
        // AttachAndActivate adds it again.
        scene.Detach(*root);
    }
    builder.AttachAndActivate(root, parent);
    return root;
}

// All roots are built before any field is set, and all fields are set before the first root is
// activated. A field may thus refer to another root, and components in the first root find the
// later ones complete.
std::vector<Object*> TemplateInstantiator::InstantiateScene(Scene& scene, const Template& source) {
    TemplateBuilder builder(scene);
    std::vector<Object*> roots;
    for (const TemplateNode& node : source.Roots()) {
        roots.push_back(builder.Build(node, nullptr));
    }
    builder.ApplyFields(InstanceRefs(&roots));
    for (Object* root : roots) {
        builder.AttachAndActivate(root, nullptr);
    }
    return roots;
}

Object* TemplateInstantiator::Copy(Scene& scene, const Object& original, Object* parent) {
    if (parent && parent->IsDestroyed()) {
        parent = nullptr;
    }
    TemplateBuilder builder(scene);
    RemapTable map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    Object* root = builder.Copy(original, nullptr, map, pairs);
    root->SetName(original.Name() + "(Clone)");
    // The lookup cannot give null here: `pairs` holds only components whose type was found during
    // the walk.
    for (auto [copy, from] : pairs) {
        const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(*from));
        for (const FieldInfo& field : type->Fields()) {
            field.copy(*copy, *from, map);
        }
    }
    // Without a parent the copy stands where the original stands; under one it keeps the local values.
    if (!parent) {
        // For example, an original at local x 2 under an unrotated, unscaled parent at x 10 gives
        // a root copy at x 12.
        root->SetLocalPosition(original.Position());
        root->SetLocalRotation(original.Rotation());
        root->SetLocalScale(original.LossyScale());
    }
    builder.AttachAndActivate(root, parent);
    return root;
}

} // namespace engine
