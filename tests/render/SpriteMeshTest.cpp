// The mesh layouts: tiled and cropped copies, nine-slice frames, pivots, mirroring and the dirty flags.
#include "src/render/detail/SpriteQuads.h"
#include "tests/render/SpriteFixtures.h"

#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rendertest {
namespace {

using game::detail::LayoutSpriteQuads;
using game::detail::SpriteLayoutInput;
using game::detail::SpriteQuad;
using Mode = TazzleSprite::Mode;
using Pivot = TazzleSprite::PivotMode;

// A cell of the atlas at (0.25, 0.5) spanning 0.125 x 0.25, of rowW x rowH pixels.
SpriteLayoutInput Input(int sizeX, int sizeY, int rowW, int rowH) {
    // Only the sizes and uv are set here. Mode, pivot, borders, clipping and mirroring keep their
    // defaults, which the tests below rely on to mean plain tiling from the lower left. The uv
    // numbers are binary fractions, so expected edges such as 0.25 + 0.125 = 0.375 are exact.
    SpriteLayoutInput in;
    in.sizeX = sizeX;
    in.sizeY = sizeY;
    in.rowW = rowW;
    in.rowH = rowH;
    in.uv = {0.25f, 0.5f, 0.125f, 0.25f};
    return in;
}

// The list starts empty on each call, so its size is the quad count of this layout alone. Tests
// index into it, which makes the order in which LayoutSpriteQuads appends part of what they check.
std::vector<SpriteQuad> Layout(const SpriteLayoutInput& in) {
    std::vector<SpriteQuad> quads;
    LayoutSpriteQuads(in, quads);
    return quads;
}

// x and y are the quad's lower left corner in pixels, with y growing upwards. A mismatch doesn't
// stop the test, so `what` tells which of several quads was wrong.
void ExpectQuad(const SpriteQuad& q, float x, float y, float w, float h, const char* what) {
    EXPECT_FLOAT_EQ(q.x, x) << what;
    EXPECT_FLOAT_EQ(q.y, y) << what;
    EXPECT_FLOAT_EQ(q.w, w) << what;
    EXPECT_FLOAT_EQ(q.h, h) << what;
}

// One border width serves all four sides, and `quads` is the expected count. The label is both the
// failure text and the source of the generated test name.
struct CountCase {
    const char* label;
    Mode mode;
    int sizeX, sizeY, rowW, rowH, border;
    std::size_t quads;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; without it the parameter would be printed as raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.label;
}

class QuadCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(QuadCountTest, CountsQuads) {
    const CountCase& c = GetParam();
    SpriteLayoutInput in = Input(c.sizeX, c.sizeY, c.rowW, c.rowH);
    in.mode = c.mode;
    in.left = in.right = in.top = in.bottom = c.border;
    EXPECT_EQ(Layout(in).size(), c.quads) << c.label;
}

// Default rounds partial copies up: 40 x 20 with 16 x 16 cells gives 3 columns by 2 lines, 6
// quads. Grid9 repeats only the middle: 20 x 12 with borders of 4 leaves 12 x 4, so 3 centres, 6
// top and bottom edges, 2 side edges and 4 corners make 15. A cell without a centre, or an area
// narrower than its two borders, gives no quads at all. Labels must stay distinct after CaseName,
// as GoogleTest refuses duplicate test names.
INSTANTIATE_TEST_SUITE_P(
    Layouts, QuadCountTest,
    ::testing::Values(CountCase{"cell size", Mode::Default, 16, 16, 16, 16, 0, 1},
                      CountCase{"two and a half across", Mode::Default, 40, 16, 16, 16, 0, 3},
                      CountCase{"tiled both ways", Mode::Default, 40, 20, 16, 16, 0, 6},
                      CountCase{"smaller than the cell", Mode::Default, 5, 3, 16, 16, 0, 1},
                      CountCase{"empty area", Mode::Default, 0, 16, 16, 16, 0, 0},
                      CountCase{"grid9 wide", Mode::Grid9, 20, 12, 12, 12, 4, 15},
                      CountCase{"grid9 at cell size", Mode::Grid9, 12, 12, 12, 12, 4, 9},
                      CountCase{"grid9 tall and wide", Mode::Grid9, 20, 20, 12, 12, 4, 4 + 9 + 3 * 4},
                      CountCase{"grid9 without borders tiles", Mode::Grid9, 20, 12, 12, 12, 0, 2},
                      CountCase{"grid9 borders only", Mode::Grid9, 8, 8, 12, 12, 4, 4},
                      CountCase{"grid9 without a centre", Mode::Grid9, 20, 12, 8, 8, 4, 0},
                      CountCase{"grid9 smaller than its borders", Mode::Grid9, 6, 12, 12, 12, 4, 0}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

// 40 holds two whole copies of 16 and a rest of 8. The third copy is 8 wide and its texture span
// shrinks alike, to 0.25 + 0.125 * 8 / 16 = 0.3125; stretching the whole cell into it would leave
// uR at 0.375.
TEST(SpriteMeshLayoutTest, DefaultCropsTheLastCopy) {
    const auto quads = Layout(Input(40, 16, 16, 16));
    ASSERT_EQ(quads.size(), 3u);
    ExpectQuad(quads[0], 0, 0, 16, 16, "first");
    ExpectQuad(quads[1], 16, 0, 16, 16, "second");
    ExpectQuad(quads[2], 32, 0, 8, 16, "last");
    EXPECT_FLOAT_EQ(quads[0].uL, 0.25f);
    EXPECT_FLOAT_EQ(quads[0].uR, 0.375f);
    EXPECT_FLOAT_EQ(quads[2].uL, 0.25f);
    EXPECT_FLOAT_EQ(quads[2].uR, 0.3125f) << "the last copy shows the cell's left half";
    EXPECT_FLOAT_EQ(quads[2].vB, 0.5f);
    EXPECT_FLOAT_EQ(quads[2].vT, 0.75f);
}

TEST(SpriteMeshLayoutTest, DefaultShowsTheLowerLeftPartOfAShortCell) {
    SpriteLayoutInput in = Input(15, 15, 16, 16);
    in.pivot = Pivot::Middle;
    const auto quads = Layout(in);
    ASSERT_EQ(quads.size(), 1u);
    // Half of 15 is 7.5, and the layout passes that on without rounding; snapping to whole pixels
    // is a separate step on the sprite.
    ExpectQuad(quads[0], -7.5f, -7.5f, 15, 15, "odd size centres between pixels");
    EXPECT_FLOAT_EQ(quads[0].uR - quads[0].uL, 0.125f * 15 / 16);
    EXPECT_FLOAT_EQ(quads[0].vB, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].vT, 0.5f + 0.25f * 15 / 16);
}

// x and y are the lowest vertex position expected from the layout, not the pivot point itself.
struct PivotCase {
    Pivot pivot;
    Mode mode;
    float x, y;
};

void PrintTo(const PivotCase& c, std::ostream* out) {
    *out << static_cast<int>(c.pivot) << " " << static_cast<int>(c.mode);
}

class PivotTest : public ::testing::TestWithParam<PivotCase> {};

TEST_P(PivotTest, ShiftsEveryVertex) {
    SpriteLayoutInput in = Input(16, 12, 16, 12);
    in.mode = GetParam().mode;
    in.pivot = GetParam().pivot;
    // Set in every case, so the cases with another pivot also show that these values are ignored
    // there. Custom moves a Default layout by (-3, -5) but leaves a Grid9 layout at (0, 0).
    in.customPivotX = 3;
    in.customPivotY = 5;
    // Grid9 needs real borders here: with borders of 0 it merely tiles, as the count table shows,
    // and the nine-slice placement would go untested.
    in.left = in.right = in.top = in.bottom = GetParam().mode == Mode::Grid9 ? 2 : 0;
    // Starts far above any real position so that the first quad replaces it. An empty layout would
    // leave 1e9 and fail both checks.
    float minX = 1e9f, minY = 1e9f;
    for (const SpriteQuad& q : Layout(in)) {
        minX = std::min(minX, q.x);
        minY = std::min(minY, q.y);
    }
    EXPECT_FLOAT_EQ(minX, GetParam().x);
    EXPECT_FLOAT_EQ(minY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Pivots, PivotTest,
                         ::testing::Values(PivotCase{Pivot::BottomLeft, Mode::Default, 0, 0},
                                           PivotCase{Pivot::Bottom, Mode::Default, -8, 0},
                                           PivotCase{Pivot::Middle, Mode::Default, -8, -6},
                                           PivotCase{Pivot::Custom, Mode::Default, -3, -5},
                                           PivotCase{Pivot::Bottom, Mode::Grid9, -8, 0},
                                           PivotCase{Pivot::Middle, Mode::Grid9, -8, -6},
                                           PivotCase{Pivot::Custom, Mode::Grid9, 0, 0}));

TEST(SpriteMeshLayoutTest, MirroringSwapsTextureEdgesOnly) {
    SpriteLayoutInput in = Input(16, 16, 16, 16);
    const SpriteQuad plain = Layout(in)[0];
    in.flipH = true;
    const SpriteQuad h = Layout(in)[0];
    ExpectQuad(h, plain.x, plain.y, plain.w, plain.h, "positions stay");
    EXPECT_FLOAT_EQ(h.uL, plain.uR);
    EXPECT_FLOAT_EQ(h.uR, plain.uL);
    EXPECT_FLOAT_EQ(h.vB, plain.vB);
    // flipH is still set from above, so this layout is mirrored both ways.
    in.flipV = true;
    const SpriteQuad hv = Layout(in)[0];
    EXPECT_FLOAT_EQ(hv.vB, plain.vT);
    EXPECT_FLOAT_EQ(hv.vT, plain.vB);
}

TEST(SpriteMeshLayoutTest, ClippingCutsTheLeftAndTopOfEachCopy) {
    SpriteLayoutInput in = Input(40, 16, 16, 16);
    // Clipping removes 2 pixels from the cell's left, so each full copy is 16 - 2 = 14 wide, the
    // second starts at 14, and uL moves in by 2 of 16 pixels. The single line stays 16 high
    // despite clipY.
    in.clipX = 2;
    in.clipY = 4;
    const auto quads = Layout(in);
    ASSERT_EQ(quads.size(), 3u);
    ExpectQuad(quads[0], 0, 0, 14, 16, "first copy, last line keeps its height");
    ExpectQuad(quads[1], 14, 0, 14, 16, "copies step by the clipped width");
    EXPECT_FLOAT_EQ(quads[0].uL, 0.25f + 2 * 0.125f / 16);
}

TEST(SpriteMeshLayoutTest, Grid9KeepsCornersAndRepeatsTheCentre) {
    // The middle is 18 - 4 - 4 = 10 wide and the cell's own centre is 4, so the columns are 4, 4
    // and 2 wide. Its height of 12 - 8 = 4 gives one line.
    SpriteLayoutInput in = Input(18, 12, 12, 12);
    in.mode = Mode::Grid9;
    in.left = in.right = in.top = in.bottom = 4;
    const auto quads = Layout(in);
    // Per column: bottom edge, top edge, (left edge), (right edge), centre; then four corners.
    ASSERT_EQ(quads.size(), 3u * 3 + 2 + 4);
    // Counted from the end: the four corners come last, the last column's centre is just before
    // them, and the right edge before that. A change in the order of appending breaks these
    // indexes, not only the picture.
    const SpriteQuad& lastCentre = quads[quads.size() - 5];
    ExpectQuad(lastCentre, 12, 4, 2, 4, "the third column is 10 mod 4 = 2 wide");
    EXPECT_FLOAT_EQ(lastCentre.uL, 0.25f + 0.125f * 4 / 12);
    EXPECT_FLOAT_EQ(lastCentre.uR, 0.25f + 0.125f * 6 / 12) << "the left half of the centre";
    const SpriteQuad& rightEdge = quads[quads.size() - 6];
    ExpectQuad(rightEdge, 14, 4, 4, 4, "right edge");
    EXPECT_FLOAT_EQ(rightEdge.uL, 0.25f + 0.125f * 8 / 12);
    EXPECT_FLOAT_EQ(rightEdge.uR, 0.375f);
    ExpectQuad(quads[quads.size() - 4], 0, 0, 4, 4, "bottom left corner");
    ExpectQuad(quads[quads.size() - 3], 14, 0, 4, 4, "bottom right corner");
    ExpectQuad(quads[quads.size() - 2], 14, 8, 4, 4, "top right corner");
    ExpectQuad(quads[quads.size() - 1], 0, 8, 4, 4, "top left corner");
    EXPECT_FLOAT_EQ(quads[quads.size() - 1].vT, 0.75f);
    EXPECT_FLOAT_EQ(quads[quads.size() - 1].vB, 0.5f + 0.25f * 8 / 12);
}

TEST(SpriteMeshLayoutTest, Grid9MirrorsOnlyTheCentre) {
    // At 20 wide the middle is 12, exactly three centres of 4, so no cropped copy blurs the
    // comparison of mirrored and plain edges.
    SpriteLayoutInput in = Input(20, 12, 12, 12);
    in.mode = Mode::Grid9;
    in.left = in.right = in.top = in.bottom = 4;
    const auto plain = Layout(in);
    in.flipH = true;
    const auto flipped = Layout(in);
    ASSERT_EQ(plain.size(), 15u);
    const SpriteQuad& centre = flipped[3]; // first column: bottom, top, left, centre
    EXPECT_FLOAT_EQ(centre.uL, plain[3].uR);
    const SpriteQuad& corner = flipped.back();
    EXPECT_FLOAT_EQ(corner.uL, plain.back().uL);
    // The right edge of the last column spans x 16 to 20.
    ExpectQuad(plain[plain.size() - 6], 16, 4, 4, 4, "right edge");
}

// Through the component: the mesh arrays, vertex order, triangles, and what each flag renews.
TEST(SpriteMeshTest, OneQuadInCornerOrderWithTintedVertices) {
    // The fixture has already selected the Walker row, so the mesh holds one 16 x 16 quad before
    // the test touches anything.
    SpriteScene scene;
    const engine::Mesh& mesh = *scene.object->GetComponent<engine::MeshFilter>()->GetMesh();
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // Corners run top left, top right, bottom right, bottom left. The triangles 0-1-2 and 0-2-3
    // share the diagonal from top left to bottom right, and the texture coordinates must follow
    // the same order.
    EXPECT_EQ(mesh.Vertices()[0], (engine::Vector3{0, 16, 0}));
    EXPECT_EQ(mesh.Vertices()[1], (engine::Vector3{16, 16, 0}));
    EXPECT_EQ(mesh.Vertices()[2], (engine::Vector3{16, 0, 0}));
    EXPECT_EQ(mesh.Vertices()[3], (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    const engine::Rect uv = scene.sheet->rows[0].cells[0].uv;
    EXPECT_EQ(mesh.Uvs()[0], (engine::Vector2{uv.x, uv.YMax()}));
    EXPECT_EQ(mesh.Uvs()[2], (engine::Vector2{uv.XMax(), uv.y}));
    EXPECT_EQ(mesh.Bounds(), (engine::Rect{0, 0, 16, 16}));

    // The setter brings the mesh colours up to date by itself; no refreshMesh call stands between
    // it and the loop.
    scene.sprite->SetTintColor({1, 0, 0, 0.5f});
    for (const engine::Color& color : mesh.Colors()) {
        EXPECT_EQ(color, (engine::Color{1, 0, 0, 0.5f}));
    }
}

TEST(SpriteMeshTest, FrameChangesRenewOnlyTextureCoordinates) {
    SpriteScene scene;
    engine::Mesh& mesh = *scene.object->GetComponent<engine::MeshFilter>()->GetMesh();
    // Mark the positions and colours; a frame change must leave the marks in place.
    auto vertices = mesh.Vertices();
    // The layout gives each vertex a z of 0, so a 7 that survives proves the positions were not
    // rebuilt.
    vertices[0].z = 7;
    mesh.SetVertices(vertices);
    auto colors = mesh.Colors();
    colors[0].g = 0.25f;
    mesh.SetColors(colors);
    // GoToFrame renews the texture coordinates at once. Cell 3 starts at 3 * 16 / 256 = 0.1875.
    scene.sprite->GoToFrame(3);
    EXPECT_EQ(mesh.Vertices()[0].z, 7);
    EXPECT_EQ(mesh.Colors()[0].g, 0.25f);
    EXPECT_FLOAT_EQ(mesh.Uvs()[0].x, scene.sheet->rows[0].cells[3].uv.x);

    // Writing the field directly doesn't reach the mesh; the matching dirty flag and a refresh are
    // needed, unlike with SetTintColor.
    scene.sprite->tintColor = {0, 1, 0, 1};
    scene.sprite->vertexColorsAreDirty = true;
    scene.sprite->refreshMesh();
    EXPECT_EQ(mesh.Vertices()[0].z, 7) << "a tint leaves positions alone";
    EXPECT_EQ(mesh.Colors()[0], (engine::Color{0, 1, 0, 1}));

    scene.sprite->flipHorizontal = true;
    // The layout flag renews positions and texture coordinates together. Mirrored, the top left
    // vertex now shows the cell's right edge, 64 / 256 = 0.25.
    scene.sprite->meshIsDirty = true;
    scene.sprite->refreshMesh();
    EXPECT_EQ(mesh.Vertices()[0].z, 0) << "a layout change rebuilds positions";
    EXPECT_FLOAT_EQ(mesh.Uvs()[0].x, scene.sheet->rows[0].cells[3].uv.XMax());
}

TEST(SpriteMeshTest, RowOfAnotherSizeWithoutTheDirtyFlagStillPairsUp) {
    SpriteScene scene;
    // 40 / 16 rounds up to three copies, and three quads of four vertices make 12.
    scene.sprite->SetSize(16, 40);
    engine::Mesh& mesh = *scene.object->GetComponent<engine::MeshFilter>()->GetMesh();
    ASSERT_EQ(mesh.Vertices().size(), 12u);
    scene.sprite->selectRow(1); // 12 x 12 cells: four columns and two lines now
    scene.sprite->refreshMesh();
    // The size stays 16 x 40, so cells of 12 give 2 across and 4 up: 8 quads, 32 vertices. Colours
    // and texture coordinates must grow along with the positions even though meshIsDirty wasn't
    // set, or the arrays would no longer pair up.
    EXPECT_EQ(mesh.Vertices().size(), 32u);
    EXPECT_EQ(mesh.Uvs().size(), mesh.Vertices().size());
    EXPECT_EQ(mesh.Colors().size(), mesh.Vertices().size());
}

TEST(SpriteMeshTest, NothingIsDrawnForAnEmptyAreaOrAnUnknownMode) {
    SpriteScene scene;
    engine::Mesh& mesh = *scene.object->GetComponent<engine::MeshFilter>()->GetMesh();
    // 7 is neither Default nor Grid9. The refresh must empty the mesh instead of leaving the quad
    // drawn by the fixture.
    scene.sprite->mode = static_cast<TazzleSprite::Mode>(7);
    scene.sprite->meshIsDirty = true;
    scene.sprite->refreshMesh();
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_TRUE(mesh.Uvs().empty());
}

TEST(SpriteMeshTest, RectAndPivotOffsetFollowThePivot) {
    SpriteScene scene;
    scene.object->SetPosition({10, 20, 0});
    // Size and pivot are written straight to the fields with no refresh, so GetRect and
    // GetPivotOffset must work from the current fields. Middle gives x = 10 - 7.5 = 2.5 and y = 20
    // - 4.5 = 15.5.
    scene.sprite->pixelSizeX = 15;
    scene.sprite->pixelSizeY = 9;
    scene.sprite->pivotMode = Pivot::Middle;
    EXPECT_EQ(scene.sprite->GetRect(), (engine::Rect{2.5f, 15.5f, 15, 9}));
    scene.sprite->pivotMode = Pivot::Bottom;
    EXPECT_EQ(scene.sprite->GetPivotOffset(), (engine::Vector3{-7.5f, 0, 0}));
    scene.sprite->ZLayer = -5;
    // The z of 9 is there to be overwritten: snapping also sets z from ZLayer.
    scene.object->SetLocalPosition({2.5f, 3.5f, 9});
    scene.sprite->SnapToIntegerPosition();
    EXPECT_EQ(scene.object->LocalPosition(), (engine::Vector3{2, 4, -5})) << "halves go to even";
    scene.object->SetLocalPosition({1.26f, 0.74f, 0});
    // With an argument of 2 positions snap to halves: 1.26 * 2 = 2.52 rounds to 3, giving 1.5, and
    // 0.74 * 2 = 1.48 rounds to 1, giving 0.5.
    scene.sprite->SnapToIntegerPosition(2);
    EXPECT_EQ(scene.object->LocalPosition(), (engine::Vector3{1.5f, 0.5f, -5}));
}

} // namespace
} // namespace rendertest
