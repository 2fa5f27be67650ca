// GenerateMesh: the sprite's current cell as textured quads in local space, one unit per art pixel.
#include "src/render/TazzleSprite.h"
#include "src/render/detail/SpriteQuads.h"

#include <cmath>

namespace game {
namespace detail {
namespace {

// ceil(a / b) in floating point, as the layouts count their copies.
int CeilDiv(int a, int b) {
    // Both operands become floats before the division, as an integer division would already have
    // dropped the part to round up: 40 over 16 is 2.5 and gives 3, not 2.
    return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
}

// The last copy in a direction keeps the remainder, or a whole copy when nothing remains.
int LastSize(int total, int size) {
    // This pairs with CeilDiv: for a total of 40 and a size of 16 there are three copies, and the
    // last is 8 wide. A total of 32 leaves no remainder, so its second and last copy is a full 16.
    const int rest = total % size;
    return rest == 0 ? size : rest;
}

void Mirror(SpriteQuad& quad, bool horizontal, bool vertical) {
    // Corners of the uv rectangle swap; positions stay.
    if (horizontal) {
        std::swap(quad.uL, quad.uR);
    }
    if (vertical) {
        std::swap(quad.vB, quad.vT);
    }
}

// Repeats the cell from the bottom left, row by row, and crops the last copy in each direction to
// the area. Without clipping, a width of 40 over a 16 wide cell gives quads at 0, 16 and 32 with
// widths 16, 16 and 8. Neither row size may be zero, which LayoutSpriteQuads checks beforehand.
void LayoutDefault(const SpriteLayoutInput& in, float px, float py, std::vector<SpriteQuad>& out) {
    const int rowW = in.rowW, rowH = in.rowH;
    const float cx = in.clipX, cy = in.clipY;
    const int nx = CeilDiv(in.sizeX, rowW);
    const int ny = CeilDiv(in.sizeY, rowH);
    const float uw = in.uv.width, uh = in.uv.height;
    for (int i = 0; i < ny; ++i) {
        const float h =
            i == ny - 1 ? static_cast<float>(LastSize(in.sizeY, rowH)) : static_cast<float>(rowH) - cy;
        for (int j = 0; j < nx; ++j) {
            const float w =
                j == nx - 1 ? static_cast<float>(LastSize(in.sizeX, rowW)) : static_cast<float>(rowW) - cx;
            SpriteQuad quad;
            quad.x = px + static_cast<float>(j) * (static_cast<float>(rowW) - cx);
            quad.y = py + static_cast<float>(i) * (static_cast<float>(rowH) - cy);
            quad.w = w;
            quad.h = h;
            // Clipping moves the left texture edge inwards by its share of the cell: 4 pixels of
            // 16 skip a quarter of the uv width.
            quad.uL = in.uv.x + cx * uw / static_cast<float>(rowW);
            quad.uR = quad.uL + uw * w / static_cast<float>(rowW);
            // Texture rows are taken from the bottom of the cell, so a quad lower than the cell
            // loses its top part, whether clipping or the end of the area shortened it.
            quad.vB = in.uv.y;
            quad.vT = in.uv.y + uh * h / static_cast<float>(rowH);
            // Mirroring comes after the crop, so a shortened copy shows the same part of the cell
            // as before, only reversed.
            Mirror(quad, in.flipH, in.flipV);
            out.push_back(quad);
        }
    }
}

// Corners and borders keep their pixel thickness, while the edges and the centre repeat to fill
// the rest. For a 16 wide cell with borders of 4 and an area 30 wide, the centre piece is 8 wide
// and the inner width 22, so three columns of 8, 8 and 6 are laid out.
void LayoutGrid9(const SpriteLayoutInput& in, float px, float py, std::vector<SpriteQuad>& out) {
    const int L = in.left, T = in.top, R = in.right, B = in.bottom;
    const int rowW = in.rowW, rowH = in.rowH;
    const int cw = rowW - L - R;
    const int ch = rowH - B - T;
    // Without a centre pixel or with an area smaller than the borders there is nothing sound to draw.
    if (cw < 1 || ch < 1 || in.sizeX < L + R || in.sizeY < B + T) {
        return;
    }
    const int innerW = in.sizeX - L - R;
    const int innerH = in.sizeY - B - T;
    // An area exactly as wide and high as its borders gives zero copies both ways, so the loops
    // add nothing and only the corners remain.
    const int nc = CeilDiv(innerW, cw);
    const int nl = CeilDiv(innerH, ch);
    const float xMin = in.uv.x, yMin = in.uv.y, uw = in.uv.width, uh = in.uv.height;
    const float fW = static_cast<float>(rowW), fH = static_cast<float>(rowH);
    const float sizeX = static_cast<float>(in.sizeX), sizeY = static_cast<float>(in.sizeY);
    // The returned pointer refers into `out` and holds only until the next quad is added, as
    // growing the vector may move its contents. Use it at once, as the Mirror call below does.
    const auto quadAt = [&](float x, float y, float w, float h, float uL, float uR, float vB, float vT) {
        SpriteQuad quad{x, y, w, h, uL, uR, vB, vT};
        out.push_back(quad);
        return &out.back();
    };
    for (int j = 0; j < nl; ++j) {
        const float height = static_cast<float>(j == nl - 1 ? LastSize(innerH, ch) : ch);
        const float y = py + static_cast<float>(B + j * ch);
        for (int k = 0; k < nc; ++k) {
            const float width = static_cast<float>(k == nc - 1 ? LastSize(innerW, cw) : cw);
            const float x = px + static_cast<float>(L + k * cw);
            const float uL = xMin + uw * static_cast<float>(L) / fW;
            const float uR = xMin + uw * (static_cast<float>(L) + width) / fW;
            const float vB = yMin + uh * static_cast<float>(B) / fH;
            const float vT = yMin + uh * (static_cast<float>(B) + height) / fH;
            // The edge strips are added along with the outermost centre copies because they share
            // their position, length and texture range. A cropped last column thus crops the
            // strips above and below it by the same amount.
            if (j == 0 && B > 0) {
                quadAt(x, py, width, static_cast<float>(B), uL, uR, yMin,
                       yMin + uh * static_cast<float>(B) / fH);
            }
            if (j == nl - 1 && T > 0) {
                // The top strip is placed from the far side of the area. This meets the centre
                // exactly, since the cropped last copy ends at sizeY - T.
                quadAt(x, py + sizeY - static_cast<float>(T), width, static_cast<float>(T), uL, uR,
                       yMin + uh * static_cast<float>(rowH - T) / fH, yMin + uh);
            }
            if (k == 0 && L > 0) {
                quadAt(px, y, static_cast<float>(L), height, xMin, xMin + uw * static_cast<float>(L) / fW, vB,
                       vT);
            }
            if (k == nc - 1 && R > 0) {
                quadAt(px + sizeX - static_cast<float>(R), y, static_cast<float>(R), height,
                       xMin + uw * static_cast<float>(rowW - R) / fW, xMin + uw, vB, vT);
            }
            Mirror(*quadAt(x, y, width, height, uL, uR, vB, vT), in.flipH, in.flipV);
        }
    }
    const float fL = static_cast<float>(L), fR = static_cast<float>(R), fB = static_cast<float>(B),
                fT = static_cast<float>(T);
    const float uLeft = xMin + uw * fL / fW;
    const float uRight = xMin + uw * static_cast<float>(rowW - R) / fW;
    const float vBottom = yMin + uh * fB / fH;
    const float vTop = yMin + uh * static_cast<float>(rowH - T) / fH;
    // Corners never repeat, so they are added once, after the loops. Each needs both of its
    // borders, since a quad with a zero side would cover nothing.
    if (B > 0 && L > 0) {
        quadAt(px, py, fL, fB, xMin, uLeft, yMin, vBottom);
    }
    if (B > 0 && R > 0) {
        quadAt(px + sizeX - fR, py, fR, fB, uRight, xMin + uw, yMin, vBottom);
    }
    if (T > 0 && R > 0) {
        quadAt(px + sizeX - fR, py + sizeY - fT, fR, fT, uRight, xMin + uw, vTop, yMin + uh);
    }
    if (T > 0 && L > 0) {
        quadAt(px, py + sizeY - fT, fL, fT, xMin, uLeft, vTop, yMin + uh);
    }
}

} // namespace

// `out` is emptied first, so a return for an unusable size leaves no quads from an earlier call.
// That check also keeps zero row sizes from the divisions in both layouts.
void LayoutSpriteQuads(const SpriteLayoutInput& in, std::vector<SpriteQuad>& out) {
    out.clear();
    if (in.sizeX < 1 || in.sizeY < 1 || in.rowW < 1 || in.rowH < 1) {
        return;
    }
    const float halfX = static_cast<float>(in.sizeX) * 0.5f;
    const float halfY = static_cast<float>(in.sizeY) * 0.5f;
    float px = 0, py = 0;
    // px and py are the area's lower left corner as seen from the object's origin. A 16 by 16 area
    // starts at (-8, 0) for Bottom and at (-8, -8) for Middle; an odd width of 15 starts at -7.5.
    switch (in.pivot) {
    case TazzleSprite::PivotMode::Bottom:
        px = -halfX;
        break;
    case TazzleSprite::PivotMode::Middle:
        px = -halfX;
        py = -halfY;
        break;
    case TazzleSprite::PivotMode::Custom:
        // The custom pivot counts for the repeated layout only; a nine-slice frame with it starts
        // at the origin, as with BottomLeft.
        if (in.mode == TazzleSprite::Mode::Default) {
            px = static_cast<float>(-in.customPivotX);
            py = static_cast<float>(-in.customPivotY);
        }
        break;
    case TazzleSprite::PivotMode::BottomLeft:
        break;
    }
    if (in.mode == TazzleSprite::Mode::Default) {
        LayoutDefault(in, px, py, out);
    } else if (in.mode == TazzleSprite::Mode::Grid9) {
        LayoutGrid9(in, px, py, out);
    }
}

} // namespace detail

// Texture coordinates and normals are renewed on each call, but positions and triangles only when
// meshIsDirty is set. A step to another cell of the same row therefore leaves the geometry alone.
void TazzleSprite::GenerateMesh(engine::Mesh& mesh) {
    const TazzleRow* row = GetCurrentRow();
    const TazzleCell* cell = GetCurrentCell();
    detail::SpriteLayoutInput in;
    if (row && cell) {
        in.sizeX = pixelSizeX;
        in.sizeY = pixelSizeY;
        in.rowW = row->pixelSizeX;
        in.rowH = row->pixelSizeY;
        in.uv = cell->uv;
        in.mode = mode;
        in.pivot = pivotMode;
        in.customPivotX = customPivotX;
        in.customPivotY = customPivotY;
        in.left = grid9Left;
        in.top = grid9Top;
        in.right = grid9Right;
        in.bottom = grid9Bottom;
        in.clipX = clipping.x;
        in.clipY = clipping.y;
        in.flipH = flipHorizontal;
        in.flipV = flipVertical;
    }
    // Scratch arrays for one refill, kept from one sprite to the next: an animation frame renews
    // every animated sprite's mesh, and once these have grown that allocates nothing.
    thread_local std::vector<detail::SpriteQuad> quads;
    thread_local std::vector<engine::Vector2> uvs;
    detail::LayoutSpriteQuads(in, quads);

    // A layout whose quad count no longer matches the mesh (a row of another size chosen without the
    // dirty flag) is rebuilt whole, so positions and texture coordinates always pair up.
    if (mesh.Vertices().size() != quads.size() * 4) {
        meshIsDirty = true;
    }
    if (meshIsDirty) {
        mesh.Clear();
        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
        vertices.reserve(quads.size() * 4);
        triangles.reserve(quads.size() * 6);
        for (const detail::SpriteQuad& q : quads) {
            const int v = static_cast<int>(vertices.size());
            // Corners run top left, top right, bottom right, bottom left, and the uv loop below
            // must keep the same order. The two triangles share the diagonal from the first to the
            // third corner; the second quad starts at 4 and gets 4, 5, 6 and 4, 6, 7.
            vertices.push_back({q.x, q.y + q.h, 0});
            vertices.push_back({q.x + q.w, q.y + q.h, 0});
            vertices.push_back({q.x + q.w, q.y, 0});
            vertices.push_back({q.x, q.y, 0});
            triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(std::move(triangles));
    }
    // A rebuild needs new colours even if the tint is unchanged, since there must be one per
    // vertex.
    if (meshIsDirty || vertexColorsAreDirty) {
        mesh.SetColors(std::vector<engine::Color>(quads.size() * 4, tintColor));
    }
    // The array outlives the call, so its old contents must go before four entries per quad are
    // added.
    uvs.clear();
    uvs.reserve(quads.size() * 4);
    for (const detail::SpriteQuad& q : quads) {
        uvs.push_back({q.uL, q.vT});
        uvs.push_back({q.uR, q.vT});
        uvs.push_back({q.uR, q.vB});
        uvs.push_back({q.uL, q.vB});
    }
    mesh.SwapUvs(uvs);
    // Bounds depend on positions alone, so a change of texture coordinates skips them.
    if (meshIsDirty) {
        mesh.RecalculateBounds();
    }
    mesh.RecalculateNormals();
    // The flags are cleared last because the steps above read meshIsDirty several times.
    meshIsDirty = false;
    vertexColorsAreDirty = false;
}

} // namespace game
