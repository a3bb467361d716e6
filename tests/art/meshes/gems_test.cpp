/*
 * Builds gems of every listed kind and checks that each mesh is a closed solid with flat facets,
 * has bounds that follow its proportions and keeps its uv within 0 to 1. The parameterised tests
 * take their kind from the suite instantiated after them, which also puts the kind's name into the
 * test name. A plain test covers the lookups by index and by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/meshes/gems.h"
#include "mesh_checks.h"

namespace art {
namespace {

class GemKindTest : public ::testing::TestWithParam<GemKind> {};

TEST_P(GemKindTest, IsAClosedOutwardFacetedSolid) {
    const plat::Mesh gem = MakeGem(GetParam(), 0.2f);
    test::ExpectSolid(gem);
    // Flat facets: every corner carries its triangle's own normal.
    for (const auto& t : gem.AllTriangles()) {
        // The limit of 0.9999 allows about 0.8 degrees between the two normals. A triangle without
        // area gives NaN here and fails too.
        const glm::vec3 n = glm::normalize(
            plat::TriangleCross(gem.positions[t.a], gem.positions[t.b], gem.positions[t.c]));
        for (std::uint32_t v : {t.a, t.b, t.c}) ASSERT_GT(glm::dot(gem.normals[v], n), 0.9999f);
    }
    EXPECT_LE(gem.TriangleCount(), 400u) << "low poly";
}

TEST_P(GemKindTest, BoundsFollowTheSizeAndProportions) {
    const GemKind kind = GetParam();
    const GemProportions pr = GemProportionsOf(kind);
    for (float size : {0.15f, 0.25f}) {
        const plat::Mesh gem = MakeGem(kind, size);
        // The larger horizontal extent is the size; y = 0 separates crown from girdle.
        EXPECT_NEAR(std::max(gem.bounds.size().x, gem.bounds.size().z), size, size * 1e-4f);
        EXPECT_NEAR(gem.bounds.max().y, pr.crown * size, size * 1e-4f);
        EXPECT_NEAR(gem.bounds.min().y, -(pr.girdle + pr.pavilion) * size, size * 1e-4f);
    }
}

TEST_P(GemKindTest, UvStaysInsideTheAtlas) {
    const plat::Mesh gem = MakeGem(GetParam());
    for (const auto& uv : gem.uv) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, GemKindTest, ::testing::ValuesIn(kAllGemKinds),
                         [](const auto& p) { return std::string(GemKindName(p.param)); });

TEST(GemKinds, NamesAreDistinctAndIndicesWrap) {
    std::set<std::string_view> names;
    for (GemKind k : kAllGemKinds) names.insert(GemKindName(k));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kGemKindCount));
    EXPECT_EQ(GemKindFromIndex(0), GemKind::RoundBrilliant);
    EXPECT_EQ(GemKindFromIndex(kGemKindCount + 2), GemKindFromIndex(2));
    // The % operator alone would leave -1 negative, so this needs a true wrap to the last kind.
    EXPECT_EQ(GemKindFromIndex(-1), GemKindFromIndex(kGemKindCount - 1));
}

}  // namespace
}  // namespace art
