// The paint cover made when cutting hands over: its look, and texture coordinates in which
// every face of the cut stone owns texels of its own, so that rubbing every face clears the
// count and rubbing one face counts for that face alone.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/render/mesh_renderer.h"
#include "tests/steps/polishing/polishing_scene_fixture.h"

namespace {

using polishingtest::PolishingSceneFixture;

// The cover's faces: its triangles grouped by their plane's normal (the stone is convex).
std::vector<plat::Mesh> FacesOf(const plat::Mesh& cover) {
    // The two lists run in parallel: normals[f] is the plane direction of faces[f].
    std::vector<plat::Mesh> faces;
    std::vector<glm::vec3> normals;
    for (const plat::Mesh::TriangleRef& t : cover.AllTriangles()) {
        const glm::vec3 c = plat::TriangleCross(cover.positions[t.a], cover.positions[t.b],
                                                cover.positions[t.c]);
        // A triangle with next to no area has no usable normal, and normalizing its cross product
        // would divide by about zero.
        if (glm::length(c) < 1e-12f) continue;
        const glm::vec3 n = glm::normalize(c);
        // Ends at the first known normal within 0.001 of this one, about 0.06 degrees, or at
        // normals.size() when the plane is new.
        size_t f = 0;
        while (f < normals.size() && glm::length(normals[f] - n) > 1e-3f) ++f;
        if (f == normals.size()) {
            normals.push_back(n);
            faces.emplace_back();
            // The whole vertex arrays are copied, so the cover's indices stay valid in the face;
            // the faces differ only in their triangle list.
            faces.back().positions = cover.positions;
            faces.back().uv = cover.uv;
            faces.back().subMeshes.assign(1, {});
        }
        faces[f].subMeshes[0].insert(faces[f].subMeshes[0].end(), {t.a, t.b, t.c});
    }
    return faces;
}

class CoverTest : public PolishingSceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CoverTest, EveryFaceOwnsItsTexelsAndPaintingThemAllClearsTheCount) {
    const auto [storedLevel, kind] = GetParam();
    EnterPolishing(storedLevel, kind);
    const plat::Mesh& mesh = *cover().GetComponent<plat::MeshFilter>()->sharedMesh();
    const int w = canvas().texture().width(), h = canvas().texture().height();
    const std::vector<plat::Mesh> faces = FacesOf(mesh);
    // A closed solid with flat faces has at least four; this also keeps the loop below from
    // passing on an empty list.
    ASSERT_GE(faces.size(), 4u);
    // One entry a texel, row by row as y * w + x; -1 means that no face has claimed it yet.
    std::vector<int> owner(size_t(w) * size_t(h), -1);
    ASSERT_EQ(counter().differing(), counter().total()) << "the dust covers every counted texel";
    for (size_t f = 0; f < faces.size(); ++f) {
        // Built at the canvas's own size, so a mask index and an owner index mean the same texel.
        const std::vector<std::uint8_t> mask = plat::BuildUvCoverageMask(faces[f], 0, w, h);
        int own = 0;
        for (size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i]) continue;
            EXPECT_EQ(owner[i], -1) << "faces " << owner[i] << " and " << f << " share a texel";
            owner[i] = int(f);
            ++own;
        }
        EXPECT_GT(own, 0) << "face " << f << " has no texels";
        // Painting this face moves the count by its own texels, no more.
        const int before = counter().differing();
        // The paint goes through the canvas one texel at a time, so nothing outside the mask can
        // change the count.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (mask[size_t(y) * size_t(w) + size_t(x)]) canvas().FillRect({x, y, 1, 1}, {255, 255, 255, 0});
        // A texel already cleared with an earlier face would make the drop too small: with 2000
        // left and 500 of its own, the face must leave exactly 1500.
        EXPECT_EQ(before - counter().differing(), own) << "face " << f;
    }
    EXPECT_LE(counter().Ratio(), 0.001f);
    // No frame has run since the painting, so the step's share is brought up to date by hand.
    polishing().UpdateProgress();
    EXPECT_GE(polishing().cleanedRatio, 0.999f);
}

INSTANTIATE_TEST_SUITE_P(EveryStoneKind, CoverTest,
                         ::testing::Values(std::tuple{1, -1}, std::tuple{2, 0}, std::tuple{2, 1},
                                           std::tuple{2, 2}, std::tuple{2, 3}, std::tuple{2, 4},
                                           std::tuple{2, 5}, std::tuple{2, 6}, std::tuple{2, 7}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so the -1
                             // of the ideal shape needs a word.
                             const int kind = std::get<1>(p.param);
                             return kind < 0 ? std::string("idealShape") : "kind" + std::to_string(kind);
                         });

class CoverLookTest : public PolishingSceneFixture {};

TEST_F(CoverLookTest, TheCoverIsADustyLargerCopyOnThePaintLayerAndTheOldGemIsHidden) {
    Enter(2);
    const CutStroke s = CrossStroke(camera(), holder(), 0.0f, -55.0f);
    SwipeAndWait(s.from, s.to);
    // Taken before Done, because the holder's diamond is read again after the hand-over, as the
    // cover's parent.
    plat::GameObject* oldGem = holder().diamond.get();
    cutting().OnDoneButtonPressed();
    RunSeconds(1.2);
    ASSERT_TRUE(holder().paintCover);
    plat::GameObject& c = cover();
    EXPECT_EQ(c.layer(), 11);
    EXPECT_EQ(c.parent(), holder().diamond.get()) << "the cover turns with the diamond";
    EXPECT_NEAR(c.transform().localScale().x, 1.01f, 1e-5f);
    auto* r = c.GetComponent<plat::MeshRenderer>();
    // The local name hides the fixture's cutting() from here on, hence the this-> in its
    // initializer.
    auto* cutting = &this->cutting();
    ASSERT_TRUE(r->sharedMaterials().front());
    EXPECT_NE(r->sharedMaterials().front(), cutting->paintMaterial) << "painting works on a copy";
    EXPECT_EQ(r->sharedMaterials().front()->shader(), cutting->paintMaterial->shader());
    // The shared dust is untouched by the copy's painting.
    PaintCountedShare(1.0f);
    c.GetComponent<plat::PaintableTexture>()->Flush();
    const plat::TexturePtr shared = cutting->paintMaterial->mainTexture();
    int clear = 0;
    // The polished colour has alpha 0, so paint that leaked into the shared texture would show up
    // as a clear pixel.
    for (const plat::Color32 p : shared->GetPixels32()) clear += p.a == 0;
    EXPECT_EQ(clear, 0);
    ASSERT_NE(oldGem, nullptr);
    EXPECT_FALSE(oldGem->activeInHierarchy()) << "the raw stone's gem would poke through";
}

}  // namespace
