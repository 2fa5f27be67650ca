// A mesh: triangles over vertices with texture coordinates and colours, in its object's local space.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine {

// Arrays are handed over whole, as sprite and text builders refill them: setting vertices keeps the
// other arrays, so a frame change can renew texture coordinates alone. Texture coordinates count from
// the texture's bottom left, v upwards. A vertex without a colour draws white; a triangle that names a
// missing vertex is skipped at draw time.
class Mesh {
public:
    void Clear();

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<int>& Triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    void SetUvs(std::vector<Vector2> uvs) { uvs_ = std::move(uvs); }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    // Trades the texture coordinates for `uvs`: a builder that renews them every frame keeps the old
    // array's storage for its next refill instead of allocating a new one.
    void SwapUvs(std::vector<Vector2>& uvs) { uvs_.swap(uvs); }
    // The same trade for the other arrays, for a builder that refills all of them (text layouts).
    void SwapVertices(std::vector<Vector3>& vertices) { vertices_.swap(vertices); }
    void SwapColors(std::vector<Color>& colors) { colors_.swap(colors); }
    void SwapTriangles(std::vector<int>& triangles) { triangles_.swap(triangles); }

    // Local x/y bounds of the vertices as of the last recalculation; empty at (0, 0) without vertices.
    Rect Bounds() const { return bounds_; }
    void RecalculateBounds();
    // For a builder that knows the bounds of what it wrote (the same as RecalculateBounds gives):
    // saves a second walk over every vertex.
    void SetBounds(Rect bounds) { bounds_ = bounds; }
    // Flat sprites face the camera; kept so builders can call it as they do on every refill.
    void RecalculateNormals() {}

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Rect bounds_;
};

} // namespace engine
