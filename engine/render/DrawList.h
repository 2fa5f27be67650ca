// The mesh renderers that draw, kept flat so that a frame walks one array instead of the scene.
//
// A MeshRenderer holds a slot here from OnEnable to OnDisable (enabled on an object active in the
// hierarchy, until disabled, deactivated or destroyed). Each entry remembers the mesh and material
// it draws; changing a renderer's material, an object's mesh filter or a filter's mesh marks the
// entries of that object stale, and the next frame looks them up again. Transforms are not kept:
// they are plain fields of the objects, read every frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class Object;
class Scene;

class DrawList {
public:
    struct Entry {
        MeshRenderer* renderer = nullptr;
        Object* object = nullptr;
        const Scene* scene = nullptr;
        // What it draws, valid while !stale: null when it draws nothing.
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        // The renderer's instance id: creation order, which breaks ties between equal depths.
        std::uint32_t order = 0;
        bool stale = true;
    };

    // The one list of the run; scenes share it and each entry names its scene.
    static DrawList& Instance();

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    // Removes the entry alone, telling no other renderer: for a renderer freed while its object goes.
    void Forget(MeshRenderer& renderer);
    // The renderer's entry (if it has one) looks its mesh and material up again before it draws.
    void MarkStale(const MeshRenderer& renderer);
    // The same for every renderer of the object (its mesh filter came, went or changed its mesh).
    void MarkObjectStale(const Object& object);

    // In no particular order; an entry's place changes when another one is removed.
    std::vector<Entry>& Entries() { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    // Changes whenever an entry comes, goes or turns stale (and so whenever entries move).
    std::uint64_t Version() const { return version_; }

    // Looks up what a stale entry draws: the mesh of its object's first mesh filter, with the
    // material of the object's first drawing renderer (a second renderer on one object draws nothing).
    static void Resolve(Entry& entry);

private:
    std::vector<Entry> entries_;
    std::uint64_t version_ = 0;
};

} // namespace engine
