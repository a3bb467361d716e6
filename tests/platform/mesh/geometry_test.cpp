// Primitive tests: touching counts as overlapping, a hair's breadth apart does not.
#include <gtest/gtest.h>

#include "platform/mesh/geometry.h"

namespace plat {
namespace {

// Sizes are half extents, so 0.5 makes a unit cube. The default rotation is the identity, as glm's
// quaternion constructor takes w first.
OrientedBox Box(glm::vec3 c, glm::vec3 half, glm::quat r = glm::quat(1, 0, 0, 0)) {
    OrientedBox b;
    b.center = c;
    b.halfExtents = half;
    b.rotation = r;
    return b;
}

TEST(Geometry, BoxesOverlapWhenTouchingAndNotWhenApart) {
    const glm::vec3 h(0.5f);
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // Half the diagonal of a unit square: a cube turned by 45 degrees reaches about 0.707 along X,
    // so it touches the other's face at 0.5 + 0.707 = 1.207.
    const float diag = 0.5f * std::sqrt(2.0f);
    // The last case needs the turned box's own axes. Along world X and Y the reaches add up to
    // about 1.125, more than the offset of 1.01, but along the turned X axis the centres are about
    // 1.26 apart.
    struct Case {
        const char* name;
        OrientedBox other;
        bool overlap;
    } cases[] = {
        {"face to face", Box({1.0f, 0, 0}, h), true},
        {"just apart", Box({1.0f + 1e-3f, 0, 0}, h), false},
        {"corner to corner", Box({1, 1, 1}, h), true},
        {"inside", Box({0.1f, 0, 0}, h * 0.1f), true},
        {"turned, edge on face", Box({0.5f + diag, 0, 0}, h, turn), true},
        {"turned, edge apart", Box({0.5f + diag + 1e-3f, 0, 0}, h, turn), false},
        {"turned, apart along its own axis",
         Box({1.0f + 0.01f, 1.0f + 0.01f, 0}, h, glm::angleAxis(0.3f, glm::vec3(0, 0, 1))), false},
    };
    const OrientedBox a = Box({0, 0, 0}, h);
    for (const auto& c : cases) EXPECT_EQ(BoxBoxOverlap(a, c.other), c.overlap) << c.name;
}

TEST(Geometry, TriangleBoxTouchingCases) {
    const glm::vec3 h(0.5f);
    // For the corner cases, the box corner has x + y + z = 1.5. The plane at 1.2 cuts the corner
    // off although the three vertices lie outside, and the plane at 1.6 misses it.
    struct Case {
        const char* name;
        glm::vec3 a, b, c;
        bool overlap;
    } cases[] = {
        {"lying on the top face", {-1, 0.5f, -1}, {0, 0.5f, 1}, {1, 0.5f, -1}, true},
        {"just above", {-1, 0.501f, -1}, {0, 0.501f, 1}, {1, 0.501f, -1}, false},
        {"piercing", {-2, 0, 0}, {2, 0.1f, 0}, {0, 0, 2}, true},
        {"corner touching a vertex", {0.5f, 0.5f, 0.5f}, {2, 2, 0.5f}, {2, 0.5f, 2}, true},
        {"outside across a corner", {1.2f, 0, 0}, {0, 1.2f, 0}, {0, 0, 1.2f}, true},
        {"outside a corner, apart", {1.6f, 0, 0}, {0, 1.6f, 0}, {0, 0, 1.6f}, false},
        {"big triangle around the box", {-10, 0, -10}, {0, 0, 10}, {10, 0, -10}, true},
    };
    // The box is given by its half extents alone, so the triangles are stated in its own frame,
    // centred on the origin.
    for (const auto& c : cases)
        EXPECT_EQ(TriangleBoxOverlap(h, c.a, c.b, c.c), c.overlap) << c.name;
}

TEST(Geometry, SphereBoxAndRayPrimitives) {
    const OrientedBox b = Box({0, 0, 0}, glm::vec3(0.5f));
    EXPECT_TRUE(SphereBoxOverlap({1.0f, 0, 0}, 0.5f, b));
    EXPECT_FALSE(SphereBoxOverlap({1.0f + 1e-3f, 0, 0}, 0.5f, b));
    // The nearest edge point is (0.5, 0.5, 0), at 0.4 * sqrt(2) = 0.566. Each axis taken alone
    // shows a gap of just 0.4, which would wrongly count as touching.
    EXPECT_FALSE(SphereBoxOverlap({0.9f, 0.9f, 0}, 0.5f, b));  // near the edge, not touching

    float t;
    glm::vec3 n;
    ASSERT_TRUE(RayBoxLocal({-3, 0.2f, 0}, {1, 0, 0}, glm::vec3(0.5f), 10, t, n));
    // From x = -3 to the face at -0.5; the normal points back towards the ray's origin.
    EXPECT_FLOAT_EQ(t, 2.5f);
    EXPECT_EQ(n, glm::vec3(-1, 0, 0));
    EXPECT_FALSE(RayBoxLocal({-3, 0.2f, 0}, {1, 0, 0}, glm::vec3(0.5f), 2.0f, t, n));
    ASSERT_TRUE(RaySphere({0, 0, -5}, {0, 0, 1}, {0, 0, 0}, 1.0f, 10.0f, t));
    // The near side of the sphere is at z = -1, four units from the origin of the ray.
    EXPECT_FLOAT_EQ(t, 4.0f);
    EXPECT_FALSE(RaySphere({0, 0, -5}, {0, 0, -1}, {0, 0, 0}, 1.0f, 10.0f, t));

    const glm::vec3 a(0, 0, 0), bb(1, 0, 0), c(0, 1, 0);
    EXPECT_LT(glm::length(ClosestPointOnTriangle({0.2f, 0.2f, 3}, a, bb, c) -
                          glm::vec3(0.2f, 0.2f, 0)),
              1e-6f);
    // Points beyond a corner must snap to that corner, not to the unbounded line or plane.
    EXPECT_EQ(ClosestPointOnTriangle({-1, -1, 0}, a, bb, c), a);
    EXPECT_EQ(ClosestPointOnTriangle({2, -1, 0}, a, bb, c), bb);
}

}  // namespace
}  // namespace plat
