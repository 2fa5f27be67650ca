#include "engine/core/Scene.h"

#include "engine/core/SceneTemplates.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

// The one current scene: the game has a single world, reached from anywhere like the platform's own.
Scene* current = nullptr;
// Set once at start-up by the templates module.
SceneTemplates* installedTemplates = nullptr;

// The installed templates, or nullptr with the refused operation logged.
SceneTemplates* TemplatesFor(std::string_view operation) {
    if (!installedTemplates) {
        LogError(std::string(operation) +
                 ": object templates are not installed (engine::RegisterTemplateTypes)");
    }
    return installedTemplates;
}

const Object* FindInTree(const Object& object, std::string_view name, bool includeInactive) {
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (const Object* child : object.Children()) {
        if (const Object* found = FindInTree(*child, name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// Every object along the path must match by name (and be active unless includeInactive); the first
// complete match in tree order wins, so an inactive namesake does not hide an active one.
Object* FindPathFrom(const std::vector<Object*>& candidates, std::string_view path, bool includeInactive) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Object* candidate : candidates) {
        if (candidate->Name() != name || (!includeInactive && !candidate->ActiveInHierarchy())) {
            continue;
        }
        if (rest.empty()) {
            return candidate;
        }
        if (Object* found = FindPathFrom(candidate->Children(), rest, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

Object* FindPath(const std::vector<Object*>& roots, std::string_view path, bool includeInactive) {
    return FindPathFrom(roots, path, includeInactive);
}

} // namespace

Scene::Scene() {
    if (!current) {
        current = this;
    }
}

Scene::~Scene() {
    phase = FramePhase::Idle;
    // OnDestroy may make new objects (a service looked up on the way out); they go in later rounds,
    // and after a few rounds whatever is left goes without further calls.
    for (int round = 0; round < 4 && !roots.empty(); ++round) {
        const std::vector<Object*> current = roots;
        for (Object* root : current) {
            DestroyImmediate(root);
        }
    }
    for (Object* root : roots) {
        graveyard.push_back(root);
    }
    roots.clear();
    routines.StopEverything();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    FlushDestroys();
    if (current == this) {
        current = nullptr;
    }
}

Scene& Scene::Current() {
    if (!current) {
        LogError("no current scene");
        std::terminate();
    }
    return *current;
}

Scene* Scene::CurrentOrNull() {
    return current;
}

void Scene::SetCurrent(Scene* scene) {
    current = scene;
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    auto* object = new Object(*this, std::move(name), NextInstanceId());
    if (parent && parent->destroyed) {
        parent = nullptr;
    }
    Attach(*object, parent, parent ? parent->children.size() : roots.size());
    object->activeInHierarchy = parent ? parent->activeInHierarchy : true;
    return object;
}

Object* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        return FindPath(roots, name, false);
    }
    for (const Object* root : roots) {
        if (const Object* found = FindInTree(*root, name, false)) {
            return const_cast<Object*>(found);
        }
    }
    return nullptr;
}

Object* Scene::FindIncludingInactive(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        return FindPath(roots, name, true);
    }
    for (const Object* root : roots) {
        if (const Object* found = FindInTree(*root, name, true)) {
            return const_cast<Object*>(found);
        }
    }
    return nullptr;
}

void Scene::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed) {
        return;
    }
    Object& root = object->Root();
    if (&root != object) {
        LogWarning("DontDestroyOnLoad: " + object->Name() + " is not a root object; keeping its root " +
                   root.Name());
    }
    root.persistent = true;
}

Status Scene::LoadScene(std::string_view name) {
    Resources* resources = Resources::CurrentOrNull();
    if (!resources) {
        return Fail("LoadScene " + std::string(name) + ": no content root");
    }
    if (!installedTemplates) {
        return Fail("LoadScene " + std::string(name) +
                    ": object templates are not installed (engine::RegisterTemplateTypes)");
    }
    auto loaded = installedTemplates->LoadSceneFile("Scenes/" + std::string(name));
    if (!loaded) {
        return std::move(loaded).TakeFailure();
    }
    const std::vector<Object*> current = roots;
    for (Object* root : current) {
        if (!root->persistent) {
            DestroyImmediate(root);
        }
    }
    installedTemplates->InstantiateScene(*this, *loaded.Value());
    return Success();
}

Object* Scene::Instantiate(const Template& source, Object* parent) {
    SceneTemplates* templates = TemplatesFor("Instantiate");
    return templates ? templates->Instantiate(*this, source, parent, std::nullopt, 0) : nullptr;
}

Object* Scene::Instantiate(const Template& source, Vector3 position, float rotation, Object* parent) {
    SceneTemplates* templates = TemplatesFor("Instantiate");
    return templates ? templates->Instantiate(*this, source, parent, position, rotation) : nullptr;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
    SceneTemplates* templates = TemplatesFor("Instantiate");
    return templates ? templates->Copy(*this, original, parent) : nullptr;
}

SceneTemplates* SceneTemplates::Installed() {
    return installedTemplates;
}

void SceneTemplates::Install(SceneTemplates* templates) {
    installedTemplates = templates;
}

void Scene::Destroy(Object* object) {
    if (!object || object->destroyed || object->destroyPending) {
        return;
    }
    object->destroyPending = true;
    destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed) {
        return;
    }
    componentDestroyQueue.push_back(component);
}

void Scene::DestroyImmediate(Object* object) {
    if (!object || object->destroyed) {
        return;
    }
    KillSubtree(*object);
    Detach(*object);
    graveyard.push_back(object);
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || component->destroyed) {
        return;
    }
    if (component->live) {
        component->live = false;
        Guarded(*component, "OnDisable", [&] { component->OnDisable(); });
    }
    routines.StopAll(component);
    Touch();
    component->destroyed = true;
    component->lifeToken.reset();
    if (component->awoken) {
        Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
    componentSweep.push_back(component->object);
}

void Scene::KillSubtree(Object& object) {
    Touch();
    object.destroyed = true;
    object.destroyPending = false;
    object.lifeToken.reset();
    auto& components = object.components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->destroyed && c->live) {
            c->live = false;
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        routines.StopAll(c);
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed) {
            continue;
        }
        c->destroyed = true;
        c->lifeToken.reset();
        if (c->awoken) {
            Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    object.activeInHierarchy = false;
    const std::vector<Object*> children = object.children;
    for (Object* child : children) {
        if (!child->destroyed) {
            KillSubtree(*child);
        }
    }
}

void Scene::Detach(Object& object) {
    auto& list = object.parent ? object.parent->children : roots;
    if (auto it = std::find(list.begin(), list.end(), &object); it != list.end()) {
        list.erase(it);
    }
    object.parent = nullptr;
    Touch();
}

void Scene::Attach(Object& object, Object* parent, std::size_t index) {
    auto& list = parent ? parent->children : roots;
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), &object);
    object.parent = parent;
    Touch();
}

void Scene::OnComponentAttached(Component& component) {
    Touch();
    if (component.object->activeInHierarchy) {
        ActivateComponent(component);
    }
}

void Scene::ActivateComponent(Component& c) {
    if (c.destroyed) {
        return;
    }
    Touch();
    if (!c.awoken) {
        c.awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled or destroyed it, or deactivated its object.
    if (c.enabled && !c.live && !c.destroyed && c.object->activeInHierarchy) {
        c.live = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
}

void Scene::DeactivateComponent(Component& c) {
    Touch();
    if (c.live) {
        c.live = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    routines.StopAll(&c);
}

void Scene::EnableComponent(Component& c) {
    if (c.object->activeInHierarchy) {
        ActivateComponent(c);
    }
}

void Scene::DisableComponent(Component& c) {
    Touch();
    if (c.live) {
        c.live = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::QueueStart(Component& c) {
    if (!c.started && !c.queuedToStart) {
        c.queuedToStart = true;
        startQueue.push_back(&c);
    }
}

void Scene::SetHierarchyActive(Object& object, bool active) {
    // Flags first, for the whole subtree whose effective state changes; then the calls, parents
    // before children, each checking the state again since an earlier call may have changed it.
    std::vector<Object*> changed;
    auto mark = [&](auto& self, Object& o, bool state) -> void {
        if (o.activeInHierarchy == state) {
            return;
        }
        o.activeInHierarchy = state;
        changed.push_back(&o);
        for (Object* child : o.children) {
            self(self, *child, state && child->activeSelf);
        }
    };
    mark(mark, object, active);
    if (!changed.empty()) {
        Touch();
    }
    for (Object* o : changed) {
        if (o->destroyed) {
            continue;
        }
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (active && o->activeInHierarchy) {
                ActivateComponent(c);
            } else if (!active && !o->activeInHierarchy) {
                DeactivateComponent(c);
            }
        }
    }
}

void Scene::CollectActive(Object& object, std::vector<Component*>& out) const {
    if (!object.activeInHierarchy) {
        return;
    }
    for (const auto& c : object.components) {
        if (c->started && c->enabled && !c->destroyed) {
            out.push_back(c.get());
        }
    }
    for (Object* child : object.children) {
        CollectActive(*child, out);
    }
}

void Scene::RunStarts() {
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        c->queuedToStart = false;
        if (c->destroyed || c->started || !c->enabled || !c->object->activeInHierarchy) {
            continue; // queued again by its next OnEnable
        }
        c->started = true;
        Touch();
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    startQueue.clear();
}

void Scene::RunFramePass(void (Component::*call)(), std::string_view what) {
    if (frameListVersion != structureVersion) {
        frameList.clear();
        for (Object* root : roots) {
            CollectActive(*root, frameList);
        }
        frameListVersion = structureVersion;
    }
    // While nothing changes, the list is exact; once a call changes something, each component is
    // checked again before its call. Nothing is freed before FlushDestroys, so the checks are safe.
    const std::uint64_t version = structureVersion;
    for (std::size_t i = 0; i < frameList.size(); ++i) {
        Component* c = frameList[i];
        if (structureVersion != version && (!c->enabled || c->destroyed || !c->object->activeInHierarchy)) {
            continue;
        }
        Guarded(*c, what, [&] { (c->*call)(); });
    }
}

void Scene::RunUpdates() {
    RunFramePass(&Component::Update, "Update");
}

void Scene::ResumeRoutines() {
    routines.ResumeDue();
}

void Scene::RunLateUpdates() {
    RunFramePass(&Component::LateUpdate, "LateUpdate");
}

void Scene::ResumeEndOfFrameRoutines() {
    routines.ResumeEndOfFrame();
}

void Scene::FlushDestroys() {
    // Destroys asked for by OnDestroy calls in here are done in this pass too.
    std::size_t objectIndex = 0;
    std::size_t componentIndex = 0;
    while (objectIndex < destroyQueue.size() || componentIndex < componentDestroyQueue.size()) {
        while (componentIndex < componentDestroyQueue.size()) {
            DestroyImmediate(componentDestroyQueue[componentIndex++]);
        }
        while (objectIndex < destroyQueue.size()) {
            DestroyImmediate(destroyQueue[objectIndex++]);
        }
    }
    destroyQueue.clear();
    componentDestroyQueue.clear();

    std::erase_if(startQueue, [](Component* c) { return c->destroyed; });
    std::sort(componentSweep.begin(), componentSweep.end());
    componentSweep.erase(std::unique(componentSweep.begin(), componentSweep.end()), componentSweep.end());
    for (Object* object : componentSweep) {
        if (!object->destroyed) {
            std::erase_if(object->components, [](const auto& c) { return c->destroyed; });
        }
    }
    componentSweep.clear();
    // Freed last: everything above may still look at the dead.
    std::vector<Object*> dead;
    dead.swap(graveyard);
    for (Object* object : dead) {
        delete object;
    }
}

void Scene::SendApplicationEvent(ApplicationEvent event) {
    std::vector<Component*> targets;
    auto collect = [&](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy) {
            return;
        }
        for (const auto& c : o.components) {
            if (c->awoken && !c->destroyed) {
                targets.push_back(c.get());
            }
        }
        for (Object* child : o.children) {
            self(self, *child);
        }
    };
    for (Object* root : roots) {
        collect(collect, *root);
    }
    for (Component* c : targets) {
        if (c->destroyed) {
            continue;
        }
        switch (event) {
        case ApplicationEvent::FocusLost:
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(false); });
            break;
        case ApplicationEvent::FocusGained:
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(true); });
            break;
        case ApplicationEvent::Pause:
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(true); });
            break;
        case ApplicationEvent::Resume:
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(false); });
            break;
        case ApplicationEvent::Quit:
            Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
            break;
        }
    }
}

void Scene::LogException(const Component* component, std::string_view what) {
    std::string message = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    std::string where = "?";
    if (component) {
        where =
            (component->object ? component->object->Name() : std::string("?")) + "/" + component->TypeName();
    }
    LogError("exception in " + std::string(what) + " of " + where + ": " + message);
}

} // namespace engine
