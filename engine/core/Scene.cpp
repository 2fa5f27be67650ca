/*
 * Keeps the tree of objects and takes their components from Awake to OnDestroy. Activation fires
 * Awake and OnEnable and queues Start; RunStarts then makes the component eligible for frameList,
 * the tree-ordered list that the Update and LateUpdate passes walk. RefreshFrameEntry keeps that
 * list in step with each change of state, and PrepareFrameList settles the order before a pass.
 * Destroying has two stages: DestroyImmediate makes the last calls and marks the dead,
 * FlushDestroys frees them, so raw pointers in the queues and lists stay readable in between.
 */
#include "engine/core/Scene.h"

#include "engine/core/ObjectStorage.h"
#include "engine/core/SceneTemplates.h"
#include "engine/core/TreeOrder.h"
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

// Depth-first, a parent before its children. Without includeInactive an inactive object ends the
// search of its whole branch.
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
    // For "/A/B/C" the slash is dropped, `name` is "A" and `rest` is "B/C", which the recursion
    // looks up among A's children. Repeated slashes count as one, and "A/" finds the same as "A".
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

// Where in a tree-ordered list, from index `from` on, the component goes: before the first component
// that does not come before it. Null holes are passed over.
std::size_t FramePlace(const std::vector<Component*>& list, std::size_t from, const Component& component) {
    // Binary search: listed components before `lo` precede the new one, those from `hi` on do not.
    // A hole at `mid` cannot be compared, so the next component to its right answers for it; if
    // there is none before `hi`, the upper half holds nothing but holes and is cut off. In [A,
    // null, null, D], a component between A and D gets place 1.
    std::size_t lo = from;
    std::size_t hi = list.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t probe = mid;
        while (probe < hi && !list[probe]) {
            ++probe;
        }
        if (probe < hi && PrecedesInTree(*list[probe], component)) {
            lo = probe + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

} // namespace

Scene::Scene() {
    // The first scene made becomes the current one; a later one does so only through SetCurrent or
    // when there is none.
    if (!current) {
        current = this;
    }
}

Scene::~Scene() {
    phase = FramePhase::Idle;
    // OnDestroy may make new objects (a service looked up on the way out); they go in later rounds,
    // and after a few rounds whatever is left goes without further calls.
    for (int round = 0; round < 4 && !roots.empty(); ++round) {
        // A copy, because DestroyImmediate takes each root out of `roots` during the walk.
        const std::vector<Object*> current = roots;
        for (Object* root : current) {
            DestroyImmediate(root);
        }
    }
    for (Object* root : roots) {
        graveyard.push_back(root);
    }
    roots.clear();
    frameList.clear();
    framePending.clear();
    // Before FlushDestroys frees the components: ending a routine lowers a count kept in its
    // owner, which must still exist. The destroy queues are emptied for another reason, so that
    // the flush makes no further OnDestroy calls.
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
    auto* object = Object::Allocate(*this, std::move(name), NextInstanceId());
    // A destroyed parent is about to be freed with what belongs to it, so the new object becomes a
    // root instead.
    if (parent && parent->destroyed) {
        parent = nullptr;
    }
    Attach(*object, parent, parent ? parent->children.size() : roots.size());
    // Set directly, without SetHierarchyActive: the object has no components yet, so there is
    // nothing to call.
    object->activeInHierarchy = parent ? parent->activeInHierarchy : true;
    return object;
}

Object* Scene::Find(std::string_view name) const {
    // A name with a slash is a path that starts at a root object; a plain name is looked for at
    // every depth.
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
    // The flag goes on the root because LoadScene looks at roots only; the whole tree under it is
    // kept.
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
    // Nothing is destroyed until the file has loaded, so a failed load leaves the present scene as
    // it was. The old objects get their last calls before the new ones are made.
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
    // Only the pointer is kept and nothing here frees it, so the templates must outlive their use.
    // Installing null makes LoadScene fail and Instantiate return null.
    installedTemplates = templates;
}

void Scene::Destroy(Object* object) {
    if (!object || object->destroyed || object->destroyPending) {
        return;
    }
    // Keeps the object from being queued twice; KillSubtree clears it.
    object->destroyPending = true;
    destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed) {
        return;
    }
    // Components have no pending flag, so one asked for twice is listed twice; the second
    // DestroyImmediate returns at its `destroyed` check.
    componentDestroyQueue.push_back(component);
}

void Scene::DestroyImmediate(Object* object) {
    if (!object || object->destroyed) {
        return;
    }
    // Killed before it is detached, so that its OnDisable and OnDestroy can still reach the
    // parent. The memory stays until FlushDestroys empties the graveyard.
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
    // Marked dead before OnDestroy runs, so that during the call GetComponent already passes it
    // over and it has left the frame list. OnDestroy goes only to components that had their Awake.
    component->destroyed = true;
    component->lifeToken.reset();
    RefreshFrameEntry(*component);
    if (component->awoken) {
        Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
    // The object still owns the component; FlushDestroys removes it from the objects noted here.
    componentSweep.push_back(component->object);
}

void Scene::KillSubtree(Object& object) {
    Touch();
    object.destroyed = true;
    object.destroyPending = false;
    object.lifeToken.reset();
    auto& components = object.components;
    // Two loops, so that all the object's components get OnDisable before the first gets
    // OnDestroy. Both go by index because a call may add a component and move the vector's
    // contents.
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
        RefreshFrameEntry(*c);
        if (c->awoken) {
            Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    object.activeInHierarchy = false;
    // A copy, since the calls made for one child may change the list. A child destroyed meanwhile
    // is still readable, as nothing is freed before FlushDestroys.
    const std::vector<Object*> children = object.children;
    for (Object* child : children) {
        if (!child->destroyed) {
            KillSubtree(*child);
        }
    }
}

// Leaves the object in no list, so the caller must attach it again or put it in the graveyard.
void Scene::Detach(Object& object) {
    auto& list = object.parent ? object.parent->children : roots;
    if (auto it = std::find(list.begin(), list.end(), &object); it != list.end()) {
        list.erase(it);
    }
    object.parent = nullptr;
    object.NoteTransformChanged();
    Touch();
}

void Scene::Attach(Object& object, Object* parent, std::size_t index) {
    auto& list = parent ? parent->children : roots;
    // An index past the end means last: 10 in a list of 3 becomes 3. The object must not be in a
    // list already, and its active state is left to the caller.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), &object);
    object.parent = parent;
    object.NoteTransformChanged();
    Touch();
}

void Scene::OnComponentAttached(Component& component) {
    Touch();
    // On an inactive object even Awake waits, until SetHierarchyActive first activates it.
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
        // Set before the call, so that an activation from inside Awake does not run Awake again;
        // `live` below does the same for OnEnable. Awake does not depend on `enabled`, OnEnable
        // does.
        c.awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled or destroyed it, or deactivated its object.
    if (c.enabled && !c.live && !c.destroyed && c.object->activeInHierarchy) {
        c.live = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
    // Needed for a component that has already started: coming back, it goes through no second
    // Start that would list it again.
    RefreshFrameEntry(c);
}

void Scene::DeactivateComponent(Component& c) {
    Touch();
    // Off the frame list before OnDisable runs. The object's activeInHierarchy must already be
    // false here, or the entry would stay.
    RefreshFrameEntry(c);
    if (c.live) {
        c.live = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    routines.StopAll(&c);
}

void Scene::EnableComponent(Component& c) {
    // On an inactive object nothing happens now; activating the object later looks at `enabled`
    // itself.
    if (c.object->activeInHierarchy) {
        ActivateComponent(c);
    }
}

// Unlike DeactivateComponent, this leaves the component's routines running.
void Scene::DisableComponent(Component& c) {
    Touch();
    RefreshFrameEntry(c);
    if (c.live) {
        c.live = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::QueueStart(Component& c) {
    // `started` is never reset here, so Start comes once, and `queuedToStart` avoids a second
    // entry when a component is switched off and on before RunStarts.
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
        // A branch already in the wanted state is left alone. Activating A with children B (own
        // flag on) and C (own flag off) changes A and B; C stays inactive and its children are not
        // visited.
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
            } else {
                RefreshFrameEntry(c); // an earlier call switched the object back
            }
        }
    }
}

void Scene::RunStarts() {
    // By index, because a Start may create components, which join the end of the queue and are
    // started in this same run.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        c->queuedToStart = false;
        if (c->destroyed || c->started || !c->enabled || !c->object->activeInHierarchy) {
            continue; // queued again by its next OnEnable
        }
        c->started = true;
        Touch();
        // With `started` set the component is wanted in the frame list; it becomes pending here
        // and is placed before the next pass.
        RefreshFrameEntry(*c);
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    startQueue.clear();
}

void Scene::RefreshFrameEntry(Component& c) {
    if (c.destroyed) {
        // Freed at the end of the frame: its slot must not point at it by then.
        if (c.frameSlot >= 0) {
            frameList[static_cast<std::size_t>(c.frameSlot)] = nullptr;
            // One that was switched off earlier is already counted as a hole.
            if (c.inFrame) {
                ++frameHoles;
            }
            c.frameSlot = -1;
        }
        c.inFrame = false;
        c.framePending = false;
        return;
    }
    const bool wanted = c.started && c.enabled && c.object->activeInHierarchy;
    if (wanted == c.inFrame) {
        return;
    }
    c.inFrame = wanted;
    if (c.frameSlot >= 0) {
        // A listed component keeps its slot while switched off, so off and on again costs no
        // search: `frameHoles` goes up by one and back down.
        wanted ? --frameHoles : ++frameHoles;
    } else if (wanted && !c.framePending) {
        c.framePending = true;
        framePending.push_back(&c);
    }
}

void Scene::NoteMoved(Object& object) {
    if (frameListStale) {
        return;
    }
    auto listed = [](auto& self, const Object& o) -> bool {
        for (const auto& c : o.components) {
            if (c->frameSlot >= 0) {
                return true;
            }
        }
        for (const Object* child : o.children) {
            if (self(self, *child)) {
                return true;
            }
        }
        return false;
    };
    // Moving a subtree matters only if it holds a listed component. Pending ones are sorted by
    // their position when they are put in.
    frameListStale = listed(listed, object);
}

void Scene::RebuildFrameList() {
    // The old slots are cleared first; a component the walk below does not reach would otherwise
    // keep an index into the new list.
    for (Component* c : frameList) {
        if (c) {
            c->frameSlot = -1;
        }
    }
    for (Component* c : framePending) {
        c->framePending = false;
    }
    frameList.clear();
    framePending.clear();
    frameHoles = 0;
    frameListStale = false;
    // Parent before children, siblings in order: this walk yields the tree order that FramePlace
    // relies on.
    auto collect = [this](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy) {
            return;
        }
        for (const auto& c : o.components) {
            if (c->inFrame) {
                c->frameSlot = static_cast<int>(frameList.size());
                frameList.push_back(c.get());
            }
        }
        for (Object* child : o.children) {
            self(self, *child);
        }
    };
    for (Object* root : roots) {
        collect(collect, *root);
    }
}

void Scene::InsertPendingFrameEntries() {
    std::vector<Component*>& adds = frameScratch;
    adds.clear();
    for (Component* c : framePending) {
        // One switched off again since it was queued is dropped; with its flag cleared it can be
        // queued anew.
        if (c->framePending && c->inFrame) {
            adds.push_back(c);
        }
        c->framePending = false;
    }
    framePending.clear();
    if (adds.empty()) {
        return;
    }
    // Many at once (a set or a menu made from a template): one walk costs less than finding places.
    if (adds.size() > 64 && adds.size() * 4 > frameList.size()) {
        // With 100 to add, a list of 300 is rebuilt (400 > 300), while one of 500 has them placed
        // one by one.
        RebuildFrameList();
        return;
    }
    std::sort(adds.begin(), adds.end(),
              [](const Component* a, const Component* b) { return PrecedesInTree(*a, *b); });
    // Everything from the first one's place on is laid out again, the others put in on the way and
    // the holes there dropped.
    std::vector<Component*>& tail = frameTail;
    // Adding B and D to [A, C, E]: the first place is 1, so the list is cut to [A] and the tail is
    // [C, E]. B goes in, C is kept, D goes in, and E follows. As `adds` is sorted, `next` never
    // has to go back.
    const std::size_t first = FramePlace(frameList, 0, *adds.front());
    tail.assign(frameList.begin() + static_cast<std::ptrdiff_t>(first), frameList.end());
    frameList.resize(first);
    auto keep = [this](Component* c) {
        // A hole in the tail is not laid out again, so it leaves the count. A component dropped
        // here loses its slot and will be queued as pending when it is wanted again.
        if (!c || !c->inFrame) {
            --frameHoles;
            if (c) {
                c->frameSlot = -1;
            }
            return;
        }
        c->frameSlot = static_cast<int>(frameList.size());
        frameList.push_back(c);
    };
    std::size_t next = 0;
    for (Component* add : adds) {
        const std::size_t place = FramePlace(tail, next, *add);
        for (; next < place; ++next) {
            keep(tail[next]);
        }
        keep(add);
    }
    for (; next < tail.size(); ++next) {
        keep(tail[next]);
    }
}

void Scene::PrepareFrameList() {
    if (frameListStale) {
        // The rebuild takes in the pending components and leaves no holes, so the steps below are
        // not needed.
        RebuildFrameList();
        return;
    }
    if (!framePending.empty()) {
        InsertPendingFrameEntries();
    }
    // Holes are tidied once they make up a quarter of the list.
    if (frameHoles > 16 && frameHoles * 4 > frameList.size()) {
        // With 20 holes a list of 70 is tidied (80 > 70), one of 100 is not. It is done in place
        // and keeps the order; `kept` never passes the entry being read, so nothing unread is
        // overwritten.
        std::size_t kept = 0;
        for (Component* c : frameList) {
            if (c && c->inFrame) {
                c->frameSlot = static_cast<int>(kept);
                frameList[kept++] = c;
            } else if (c) {
                c->frameSlot = -1;
            }
        }
        frameList.resize(kept);
        frameHoles = 0;
    }
}

void Scene::RunFramePass(void (Component::*call)(), std::string_view what) {
    PrepareFrameList();
    // Components listed during the pass wait for the next one; those unlisted during it are passed
    // over. Nothing is freed before FlushDestroys, so the list stays safe to read.
    for (std::size_t i = 0; i < frameList.size(); ++i) {
        Component* c = frameList[i];
        if (c && c->inFrame) {
            Guarded(*c, what, [&] { (c->*call)(); });
        }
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
    // The outer loop goes on until both queues are used up, since destroying an object may queue
    // components and the other way round.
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

    // The queues must let go of the dead before their memory is freed below.
    std::erase_if(startQueue, [](Component* c) { return c->destroyed; });
    std::erase_if(framePending, [](Component* c) { return c->destroyed; });
    // Sorted so that `unique` can drop repeats: an object that lost three components is swept
    // once.
    std::sort(componentSweep.begin(), componentSweep.end());
    componentSweep.erase(std::unique(componentSweep.begin(), componentSweep.end()), componentSweep.end());
    for (Object* object : componentSweep) {
        // A destroyed object's components go with the object itself.
        if (!object->destroyed) {
            std::erase_if(object->components, [](const auto& c) { return c->destroyed; });
        }
    }
    componentSweep.clear();
    // Freed last: everything above may still look at the dead.
    std::vector<Object*> dead;
    // Taken out first, so that anything added to the graveyard while objects are being freed does
    // not disturb this loop and waits for the next flush.
    dead.swap(graveyard);
    for (Object* object : dead) {
        detail::FreeStored(object);
    }
}

void Scene::SendApplicationEvent(ApplicationEvent event) {
    std::vector<Component*> targets;
    auto collect = [&](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy) {
            return;
        }
        for (const auto& c : o.components) {
            // `enabled` is not asked for: a disabled component on an active object gets these
            // events too.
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
    // The targets were gathered beforehand because a handler may change the tree. One destroyed by
    // an earlier handler is skipped, and its `destroyed` flag can be read as long as FlushDestroys
    // has not run.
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
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // inside a catch block; elsewhere a bare throw ends the program. What is not a
        // std::exception keeps the text above.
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
    // For example "exception in Update of Door/Hinge: ..." for component type Hinge on the object
    // Door.
    LogError("exception in " + std::string(what) + " of " + where + ": " + message);
}

} // namespace engine
