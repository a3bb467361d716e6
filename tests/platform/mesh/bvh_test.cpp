// The triangle tree answers exactly what a brute-force loop over the triangles answers.
#include <gtest/gtest.h>

#include <random>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/triangle_bvh.h"

namespace plat {
namespace {

// Reference answer for the tree: tries each triangle in AllTriangles order and keeps the nearest
// hit. That order is also the numbering of triangleIndex, which the comparison relies on. On a
// miss hit is left untouched, and its normal is not filled in even on a success.
bool BruteRaycast(const Mesh& m, const glm::vec3& o, const glm::vec3& d, float maxT,
                  TriangleHit& hit) {
    const auto tris = m.AllTriangles();
    bool any = false;
    for (std::size_t i = 0; i < tris.size(); ++i) {
        float t, u, v;
        // The limit shrinks to the best distance so far; before the first hit hit.distance means
        // nothing, so maxT is used.
        if (RayTriangle(o, d, m.positions[tris[i].a], m.positions[tris[i].b],
                        m.positions[tris[i].c], any ? hit.distance : maxT, t, u, v)) {
            any = true;
            hit.distance = t;
            hit.triangleIndex = static_cast<int>(i);
            // u and v weigh the corners b and c; a takes the rest so that the three sum to 1.
            hit.barycentric = {1 - u - v, u, v};
        }
    }
    return any;
}

TEST(TriangleBvh, RaysMatchABruteForceLoop) {
    const Mesh sphere = MakeSphere(1.0f, 48, 30);
    const TriangleBvh bvh(sphere);
    ASSERT_EQ(bvh.triangleCount(), sphere.TriangleCount());
    // A fixed seed keeps the rays the same from run to run, so a reported ray number can be
    // reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 o = glm::vec3(u(rng), u(rng), u(rng)) * 3.0f;
        const glm::vec3 target = glm::vec3(u(rng), u(rng), u(rng)) * 1.2f;
        const glm::vec3 d = glm::normalize(target - o);
        // Every fifth ray is short, so that the distance limit is tested along with the geometry.
        const float maxT = i % 5 == 0 ? 1.5f : 100.0f;
        TriangleHit a, b;
        const bool ha = bvh.Raycast(o, d, maxT, a);
        const bool hb = BruteRaycast(sphere, o, d, maxT, b);
        ASSERT_EQ(ha, hb) << "ray " << i;
        if (!ha) continue;
        ++hits;
        EXPECT_NEAR(a.distance, b.distance, 1e-5f);
        if (a.triangleIndex != b.triangleIndex) continue;  // a tie on a shared edge
        EXPECT_NEAR(a.barycentric.x, b.barycentric.x, 1e-5f);
        EXPECT_NEAR(a.barycentric.z, b.barycentric.z, 1e-5f);
    }
    // Without this the loop could pass on misses alone and compare no distances.
    EXPECT_GT(hits, 200);
}

TEST(TriangleBvh, HitGivesTriangleBarycentricsAndTextureCoordinate) {
    const Mesh quad = MakeQuad({2, 2});  // uv = (x + 1, y + 1) / 2, facing -Z
    const TriangleBvh bvh(quad);
    TriangleHit hit;
    ASSERT_TRUE(bvh.Raycast({0.5f, -0.25f, -5}, {0, 0, 1}, 10.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    // (0.5, -0.25) lies in the second triangle (0, 2, 3): below the diagonal.
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1.0f, 1e-6f);
    const glm::vec2 uv = HitTextureCoord(quad, hit.triangleIndex, hit.barycentric);
    // By the mapping above, u = (0.5 + 1) / 2 = 0.75 and v = (-0.25 + 1) / 2 = 0.375.
    EXPECT_NEAR(uv.x, 0.75f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.375f, 1e-6f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-6f);
    EXPECT_FALSE(bvh.Raycast({0.5f, -0.25f, -5}, {0, 0, 1}, 4.9f, hit)) << "beyond max distance";
    EXPECT_FALSE(bvh.Raycast({0.5f, -0.25f, -5}, {0, 0, -1}, 10.0f, hit)) << "pointing away";
    EXPECT_FALSE(bvh.Raycast({3, 0, -5}, {0, 0, 1}, 10.0f, hit)) << "beside the quad";
}

TEST(TriangleBvh, ClosestPointMatchesBruteForce) {
    const Mesh torus = MakeTorus(1.0f, 0.3f, 24, 12);
    const TriangleBvh bvh(torus);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p(u(rng), u(rng), u(rng));
        float best = 1e30f;
        for (const auto& t : bvh.triangles())
            best = std::min(best, glm::length(ClosestPointOnTriangle(p, t.a, t.b, t.c) - p));
        // Distances are compared rather than points, because two points of the torus can be
        // equally near to p.
        EXPECT_NEAR(glm::length(bvh.ClosestPoint(p) - p), best, 1e-5f);
    }
}

TEST(TriangleBvh, EmptyMeshAnswersNothing) {
    const TriangleBvh bvh{Mesh{}};
    TriangleHit hit;
    EXPECT_FALSE(bvh.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    // With no triangles the query point itself comes back, so a distance of 0 does not prove there
    // is a surface.
    EXPECT_EQ(bvh.ClosestPoint({1, 2, 3}), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace plat
