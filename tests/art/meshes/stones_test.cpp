#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art/meshes/cut_metric.h"
#include "art/meshes/stones.h"
#include "mesh_checks.h"
#include "platform/mesh/mesh_slicer.h"

namespace art {
namespace {

// The stone cut by `planes` with the platform slicer (an independent cutter), keeping the
// part behind each plane.
plat::Mesh CutWithSlicer(const plat::Mesh& stone, const std::array<CutPlane, 6>& planes) {
    plat::Mesh piece = stone;
    for (const CutPlane& g : planes) {
        plat::Mesh front, back;
        if (plat::SliceMesh(piece, plat::Plane(g.normal, g.point), front, back)) piece = back;
    }
    return piece;
}

glm::vec3 Rotate(const glm::vec3& v, const glm::vec3& axis, float degrees) {
    return plat::AngleAxis(degrees, axis) * v;
}

class StoneSetTest : public ::testing::TestWithParam<GemKind> {
protected:
    StoneSet set = MakeStoneSet(GetParam(), 7, 0.2f);
};

TEST_P(StoneSetTest, StoneAndIdealAreClosedOutwardSolids) {
    test::ExpectSolid(set.stone);
    test::ExpectSolid(set.ideal);
    EXPECT_NEAR(set.stone.bounds.size().x, 0.2f, 1e-4f);
    EXPECT_LT(set.ideal.bounds.size().x, set.stone.bounds.size().x);
    // The stone is irregular: plenty of facets of differing directions.
    EXPECT_GE(set.stoneSolid.faces().size(), 20u);
}

TEST_P(StoneSetTest, IdealIsTheStoneCutBySixGuides) {
    // Every guide leaves a face on the ideal shape.
    for (int i = 0; i < 6; ++i) {
        bool found = false;
        for (const auto& f : set.idealSolid.faces()) found = found || f.tag == i;
        EXPECT_TRUE(found) << "guide " << i;
        const CutPlane& g = set.guides[static_cast<std::size_t>(i)];
        EXPECT_NEAR(glm::length(g.normal), 1.0f, 1e-5f);
        // The guide's point lies on the ideal's surface.
        EXPECT_NEAR(set.idealSolid.PlaneDistance(glm::dvec3(g.point)), 0.0, 1e-6);
    }
    // Ideal corners lie in the stone and behind every guide.
    for (const auto& v : set.idealSolid.Vertices()) {
        EXPECT_LE(set.stoneSolid.PlaneDistance(v), 1e-7);
        for (const CutPlane& g : set.guides)
            EXPECT_LE(glm::dot(glm::dvec3(g.normal), v - glm::dvec3(g.point)), 1e-6);
    }
    // The slicer's cut along the guides gives the ideal: same volume, same corners.
    const plat::Mesh piece = CutWithSlicer(set.stone, set.guides);
    EXPECT_NEAR(plat::MeshVolume(piece), plat::MeshVolume(set.ideal), plat::MeshVolume(set.ideal) * 1e-4);
    const ConvexSolid pieceSolid = SolidFromConvexMesh(piece);
    // Within the float slicer's precision (0.05% of the stone's width).
    for (const auto& v : pieceSolid.Vertices()) EXPECT_LT(set.idealSolid.Distance(v), 1e-4);
    for (const auto& v : set.idealSolid.Vertices()) EXPECT_LT(pieceSolid.Distance(v), 1e-4);
    EXPECT_LT(CutDeviation(piece, plat::Mat4(1.0f), set.ideal), 0.01);
    EXPECT_TRUE(IsIdealCut(piece, plat::Mat4(1.0f), set.ideal));
}

TEST_P(StoneSetTest, ClumsyCutsFailTheCheck) {
    const glm::vec3 centre(set.idealSolid.Centroid());
    double lowest = 1e9;
    for (std::size_t i = 0; i < 6; ++i) {
        const CutPlane exact = set.guides[i];
        const float reach = glm::dot(exact.normal, exact.point - centre);
        // A guide moved 20% too deep or too shallow, or turned by 15 degrees.
        struct Case {
            std::string what;
            CutPlane plane;
        };
        std::vector<Case> cases = {
            {"deep", {exact.point - exact.normal * (0.2f * reach), exact.normal}},
            {"shallow", {exact.point + exact.normal * (0.2f * reach), exact.normal}},
        };
        const glm::vec3 ref = std::fabs(exact.normal.y) < 0.9f ? plat::kUp : plat::kRight;
        const glm::vec3 a1 = glm::normalize(glm::cross(exact.normal, ref));
        const glm::vec3 a2 = glm::cross(exact.normal, a1);
        for (const glm::vec3& axis : {a1, a2})
            for (float deg : {15.0f, -15.0f})
                cases.push_back({"turned " + std::to_string(deg),
                                 {exact.point, Rotate(exact.normal, axis, deg)}});
        for (const Case& c : cases) {
            std::array<CutPlane, 6> planes = set.guides;
            planes[i] = c.plane;
            const plat::Mesh piece = CutWithSlicer(set.stone, planes);
            const double deviation = CutDeviation(SolidFromConvexMesh(piece), set.idealSolid);
            EXPECT_GT(deviation, kIdealCutThreshold) << "guide " << i << " " << c.what;
            lowest = std::min(lowest, deviation);
        }
    }
    RecordProperty("lowestClumsyDeviation", std::to_string(lowest));
}

TEST_P(StoneSetTest, CutsAlongShrunkGuidesKeepTheShrunkIdealInside) {
    EXPECT_NEAR(CutAlongGuides(set, 1.0f).Volume(), set.idealSolid.Volume(), set.idealSolid.Volume() * 1e-6);
    const ConvexSolid cut = CutAlongGuides(set, 0.9f);
    ConvexSolid shrunk = set.idealSolid;
    shrunk.Transform(glm::scale(glm::dmat4(1.0), glm::dvec3(0.9)));
    // The stone is not shrunk, so the cut holds the shrunk ideal and a little more.
    for (const auto& v : shrunk.Vertices()) EXPECT_LE(cut.PlaneDistance(v), 1e-7);
    EXPECT_GE(cut.Volume(), shrunk.Volume() * (1 - 1e-6));
    EXPECT_LT(cut.Volume(), set.idealSolid.Volume());
    // Cut along the shown guides, the piece matches the cut-along-guides shape.
    std::array<CutPlane, 6> shown = set.guides;
    for (CutPlane& g : shown) g.point *= 0.9f;
    EXPECT_LT(CutDeviation(SolidFromConvexMesh(CutWithSlicer(set.stone, shown)), cut), 0.01);
}

TEST_P(StoneSetTest, SameSeedSameStoneOtherSeedOtherStone) {
    const StoneSet again = MakeStoneSet(GetParam(), 7, 0.2f);
    ASSERT_EQ(again.stone.positions.size(), set.stone.positions.size());
    EXPECT_EQ(again.stone.positions, set.stone.positions);
    EXPECT_EQ(again.ideal.positions, set.ideal.positions);
    const StoneSet other = MakeStoneSet(GetParam(), 8, 0.2f);
    EXPECT_NE(other.stone.positions, set.stone.positions);
}

TEST_P(StoneSetTest, GuideMeshesLieOnTheirPlanes) {
    for (GuidePair pair : {GuidePair::Height, GuidePair::Width, GuidePair::Depth}) {
        const GuideMesh guide = MakeGuideMesh(set, pair, 0.002f);
        ASSERT_FALSE(guide.mesh.positions.empty());
        // The guide's forward axis is the view axis.
        EXPECT_GT(glm::dot(guide.rotation * plat::kForward, GuideViewAxis(pair)), 0.9999f);
        // Each bar point is within the bar's half width of one of the pair's planes.
        for (const glm::vec3& p : guide.mesh.positions) {
            const glm::vec3 s = guide.rotation * p;
            float best = 1e9f;
            for (int k : GuidePairPlanes(pair)) {
                const CutPlane& g = set.guides[static_cast<std::size_t>(k)];
                best = std::min(best, std::fabs(glm::dot(g.normal, s - g.point)));
            }
            EXPECT_LT(best, 0.0011f + 0.002f);
        }
        // Both planes of the pair are seen edge-on along the view axis.
        for (int k : GuidePairPlanes(pair))
            EXPECT_NEAR(glm::dot(set.guides[static_cast<std::size_t>(k)].normal, GuideViewAxis(pair)), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, StoneSetTest, ::testing::ValuesIn(kAllGemKinds),
                         [](const auto& p) { return std::string(GemKindName(p.param)); });

TEST(StoneSets, ManySeedsGiveSoundShapes) {
    for (GemKind kind : kAllGemKinds) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            const StoneSet set = MakeStoneSet(kind, seed, 0.2f);
            ASSERT_TRUE(test::IsClosedAndConsistent(set.stone)) << GemKindName(kind) << " " << seed;
            ASSERT_TRUE(test::IsClosedAndConsistent(set.ideal)) << GemKindName(kind) << " " << seed;
            ASSERT_GT(set.idealSolid.Volume(), set.stoneSolid.Volume() * 0.12);
            ASSERT_LT(set.idealSolid.Volume(), set.stoneSolid.Volume() * 0.8);
        }
    }
}

}  // namespace
}  // namespace art
