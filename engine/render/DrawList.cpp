/*
 * Keeps the live renderers in a dense array, where each renderer stores its own index in
 * drawSlot_, negative while it has none. Adding and removing keep index and array in step and
 * raise the version. Mesh and material are cached per entry: a change only marks the entry stale,
 * and Resolve does the lookup later.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

DrawList& DrawList::Instance() {
    // Never destroyed, so that renderers of scenes that outlive it at exit still find it.
    static DrawList* list = new DrawList();
    return *list;
}

void DrawList::Add(MeshRenderer& renderer) {
    if (renderer.drawSlot_ >= 0) {
        return;
    }
    renderer.drawSlot_ = static_cast<int>(entries_.size());
    Entry entry;
    entry.renderer = &renderer;
    entry.object = &renderer.GetObject();
    entry.scene = &entry.object->GetScene();
    entry.order = static_cast<std::uint32_t>(renderer.InstanceId());
    entries_.push_back(entry);
    ++version_;
    // An earlier renderer on the same object may have been drawing; now one of them stands down.
    MarkObjectStale(*entry.object);
}

void DrawList::Remove(MeshRenderer& renderer) {
    if (renderer.drawSlot_ < 0) {
        return;
    }
    // The object is read before Forget, which overwrites or pops this entry.
    Object* object = entries_[static_cast<std::size_t>(renderer.drawSlot_)].object;
    Forget(renderer);
    // Another renderer of the object may draw in its place.
    MarkObjectStale(*object);
}

void DrawList::Forget(MeshRenderer& renderer) {
    const int slot = renderer.drawSlot_;
    if (slot < 0) {
        return;
    }
    renderer.drawSlot_ = -1;
    const auto index = static_cast<std::size_t>(slot);
    if (index + 1 != entries_.size()) {
        // The last entry fills the gap, so removal moves at most one entry. Removing slot 1 of
        // four moves slot 3 into it, and the moved renderer must learn its new slot or its later
        // calls would reach the wrong entry.
        entries_[index] = entries_.back();
        entries_[index].renderer->drawSlot_ = slot;
    }
    entries_.pop_back();
    ++version_;
}

void DrawList::MarkStale(const MeshRenderer& renderer) {
    if (renderer.drawSlot_ >= 0) {
        entries_[static_cast<std::size_t>(renderer.drawSlot_)].stale = true;
        ++version_;
    }
}

void DrawList::MarkObjectStale(const Object& object) {
    for (const auto& component : object.Components()) {
        if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            MarkStale(*renderer);
        }
    }
}

void DrawList::Resolve(Entry& entry) {
    entry.stale = false;
    // Cleared first, so an entry that turns out not to draw cannot keep pointers from its earlier
    // state.
    entry.mesh = nullptr;
    entry.material = nullptr;
    const MeshRenderer* drawing = nullptr;
    for (const auto& component : entry.object->Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
            renderer && renderer->drawSlot_ >= 0) {
            drawing = renderer;
            break;
        }
    }
    // The first component that is not destroyed and holds a slot draws for the object. Any other
    // renderer's entry stays null, so the same mesh is not drawn twice.
    if (drawing != entry.renderer) {
        return;
    }
    const MeshFilter* filter = entry.object->GetComponent<MeshFilter>();
    entry.mesh = filter ? filter->GetMesh().get() : nullptr;
    entry.material = entry.renderer->SharedMaterial().get();
}

} // namespace engine
