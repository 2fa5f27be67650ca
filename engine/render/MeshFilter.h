// The mesh holder of a scene object: the mesh its MeshRenderer draws.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Code builds meshes at run time (sprites, texts); a template may also give a fixed mesh through the
// fields "vertices", "uvs", "colors" and "triangles", made into the mesh when the object wakes.
class MeshFilter : public Component {
public:
    // Null until a mesh is set or the template gave one.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);

    static void Register();

protected:
    // Coming and going, like a new mesh, makes the object's renderers look their mesh up again.
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool awake_ = false;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

} // namespace engine
