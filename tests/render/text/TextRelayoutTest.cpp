// Laying a text object out again over an earlier layout: the arrays it reuses from the mesh must
// come out exactly as a first layout of the same text would make them, bounds included.
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using texttest::TextScene;

void ExpectSameMesh(const engine::Mesh& relaid, const engine::Mesh& fresh, const std::string& label) {
    EXPECT_EQ(relaid.Vertices(), fresh.Vertices()) << label;
    EXPECT_EQ(relaid.Uvs(), fresh.Uvs()) << label;
    EXPECT_EQ(relaid.Colors(), fresh.Colors()) << label;
    EXPECT_EQ(relaid.Triangles(), fresh.Triangles()) << label;
    EXPECT_EQ(relaid.Bounds(), fresh.Bounds()) << label;
}

TEST(TextRelayoutTest, ALayoutOverAnyEarlierOneEqualsAFreshLayout) {
    struct Case {
        const char* label;
        std::vector<std::string> texts; // laid out in turn on one object; the last is compared
    };
    const std::vector<Case> cases = {
        {"longer to shorter", {"abc defgh ijk lmnop qrstu vwxyz abc", "ab cd"}},
        {"shorter to longer", {"ab", "abc defgh <color=1,0,0>ijk</color> lmnop qrstu"}},
        {"drawn letters to markup only", {"abcdef ghij", "<color=1,2,3></color>"}},
        {"markup only to drawn letters", {"<kerning=3></kerning>", "Wg abc"}},
        {"the same text twice", {"a <color=0,1,0>b</color> c", "a <color=0,1,0>b</color> c"}},
        {"hanging letters below the line", {"abc", "gggg W gg"}},
        {"to an empty text", {"abc def", ""}},
    };
    for (const Case& c : cases) {
        TextScene relaid;
        relaid.text->maxWidth = 30;
        for (const std::string& text : c.texts) {
            relaid.text->SetText(text);
        }
        TextScene fresh;
        fresh.text->maxWidth = 30;
        fresh.text->SetText(c.texts.back());
        ExpectSameMesh(*relaid.text->GetMesh(), *fresh.text->GetMesh(), c.label);
    }
}

TEST(TextRelayoutTest, LaidOutBoundsAreThoseOfEveryVertex) {
    // The layout keeps the bounds as it writes the quads; a walk over all vertices must agree,
    // the zero quads of markup at the origin included.
    for (const std::string text : {"abc", "gg\nW", "<color=1,2,3>ab</color>   c", "\n\n  x", "<split>"}) {
        TextScene scene;
        scene.text->textLeadingSplit = 3;
        scene.text->SetText(text);
        engine::Mesh copy = *scene.text->GetMesh();
        copy.RecalculateBounds();
        EXPECT_EQ(scene.text->GetMesh()->Bounds(), copy.Bounds()) << text;
    }
}

TEST(TextRelayoutTest, ALayoutOverArraysChangedSinceEqualsAFreshLayout) {
    // A layout refills the arrays the mesh hands back and clears only what it did not leave zero
    // itself: arrays that others set, swapped or moved meanwhile must still come out as new.
    const std::string before = "<color=1,0,0>a</color> <click=x>bb</click> cc dd ee ff gg hh";
    const std::string after = "<color=1,0,0>a</color> b";
    const std::vector<std::pair<const char*, std::function<void(engine::Mesh&)>>> meddles = {
        {"colours set",
         [](engine::Mesh& mesh) {
             mesh.SetColors(std::vector<engine::Color>(mesh.Colors().size(), engine::Color{1, 1, 1, 1}));
         }},
        {"vertices swapped",
         [](engine::Mesh& mesh) {
             std::vector<engine::Vector3> other(mesh.Vertices().size(), engine::Vector3{7, 7, 7});
             mesh.SwapVertices(other);
         }},
        {"everything moved out and back",
         [](engine::Mesh& mesh) {
             engine::Mesh taken = std::move(mesh);
             std::vector<int> triangles(taken.Triangles().size(), 5);
             taken.SetTriangles(triangles);
             mesh = std::move(taken);
         }},
    };
    for (const auto& [label, meddle] : meddles) {
        TextScene relaid;
        relaid.text->SetText(before);
        meddle(*relaid.text->GetMesh());
        relaid.text->SetText(after);
        TextScene fresh;
        fresh.text->SetText(after);
        ExpectSameMesh(*relaid.text->GetMesh(), *fresh.text->GetMesh(), label);
    }
}

} // namespace
