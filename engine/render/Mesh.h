// A mesh: triangles over vertices with texture coordinates and colours, in its object's local space.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

// A number that changes with every change of what it stamps and never comes back (one counter for
// the run): a copy or a move takes a new one, and so does the mesh moved from.
class ChangeStamp {
public:
    ChangeStamp() : value(Next()) {}
    ChangeStamp(const ChangeStamp&) : value(Next()) {}
    ChangeStamp(ChangeStamp&& other) noexcept : value(Next()) { other.Renew(); }
    ChangeStamp& operator=(const ChangeStamp&) {
        Renew();
        return *this;
    }
    ChangeStamp& operator=(ChangeStamp&& other) noexcept {
        Renew();
        other.Renew();
        return *this;
    }
    void Renew() { value = Next(); }
    std::uint64_t Value() const { return value; }

private:
    static std::uint64_t Next();
    std::uint64_t value;
};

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

    void SetVertices(std::vector<Vector3> vertices) {
        vertices_ = std::move(vertices);
        stamp_.Renew();
    }
    void SetUvs(std::vector<Vector2> uvs) {
        uvs_ = std::move(uvs);
        stamp_.Renew();
    }
    void SetColors(std::vector<Color> colors) {
        colors_ = std::move(colors);
        stamp_.Renew();
    }
    void SetTriangles(std::vector<int> triangles) {
        triangles_ = std::move(triangles);
        stamp_.Renew();
    }
    // Trades the texture coordinates for `uvs`: a builder that renews them every frame keeps the old
    // array's storage for its next refill instead of allocating a new one.
    void SwapUvs(std::vector<Vector2>& uvs) {
        uvs_.swap(uvs);
        stamp_.Renew();
    }
    // The same trade for the other arrays, for a builder that refills all of them (text layouts).
    void SwapVertices(std::vector<Vector3>& vertices) {
        vertices_.swap(vertices);
        stamp_.Renew();
    }
    void SwapColors(std::vector<Color>& colors) {
        colors_.swap(colors);
        stamp_.Renew();
    }
    void SwapTriangles(std::vector<int>& triangles) {
        triangles_.swap(triangles);
        stamp_.Renew();
    }
    // Changes with every change of the arrays, a copy or a move included: a builder that hands its
    // arrays over and takes them back to refill can tell they still hold what it wrote.
    std::uint64_t Revision() const { return stamp_.Value(); }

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
    ChangeStamp stamp_;
};

} // namespace engine
