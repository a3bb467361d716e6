/*
 * Checks PathCurve in its two ways of being read. Evaluate and Tangent take a point index with a
 * fraction, while PointAt takes a share of the total length, which is what gives an even pace.
 */
#include "platform/tween/path_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

const std::vector<Vec3> kZigZag = {{0, 0, 0}, {2, 1, 0}, {4, -1, 0}, {6, 0, 3}, {5, 5, 5}};

TEST(PathCurve, CatmullRomPassesExactlyThroughEveryPoint) {
    PathCurve c(kZigZag, PathType::CatmullRom, 10);
    ASSERT_EQ(c.segments(), 4);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(c.Evaluate(float(k)), kZigZag[size_t(k)]) << k;
}

TEST(PathCurve, CatmullRomIsSmoothAcrossPoints) {
    PathCurve c(kZigZag, PathType::CatmullRom, 10);
    for (int k = 1; k < 4; ++k) {
        // Looks just before and just after each inner point; the two end points have a curve on
        // one side only.
        Vec3 before = c.Tangent(float(k) - 1e-4f), after = c.Tangent(float(k) + 1e-4f);
        EXPECT_NEAR(glm::length(before - after), 0.0f, 0.01f) << k;
        // And it bends: the middle of a segment is off the straight line.
    }
    Vec3 mid = c.Evaluate(1.5f);
    Vec3 chord = 0.5f * (kZigZag[1] + kZigZag[2]);
    EXPECT_GT(glm::length(mid - chord), 0.05f);
}

TEST(PathCurve, ShareOfLengthMovesAtAnEvenPace) {
    const std::vector<Vec3> corner = {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};  // lengths 1 and 3
    PathCurve c(corner, PathType::Linear);
    EXPECT_FLOAT_EQ(c.length(), 4.0f);
    EXPECT_EQ(c.PointAt(0.0f), corner[0]);
    EXPECT_EQ(c.PointAt(1.0f), corner[2]);
    // The total is 4, so a share of 0.25 is 1 unit along and falls on the corner, and 0.5 is 2
    // units along, one unit up the second leg.
    EXPECT_NEAR(glm::length(c.PointAt(0.25f) - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(c.PointAt(0.5f) - Vec3(1, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(c.PointAt(0.125f) - Vec3(0.5f, 0, 0)), 0.0f, 1e-5f);

    PathCurve curved(kZigZag, PathType::CatmullRom, 50);
    // Equal shares of length give equal steps along the curve (to the sampling's accuracy).
    float step = curved.length() / 100.0f;
    for (int k = 0; k < 100; ++k) {
        float d =
            glm::length(curved.PointAt(float(k + 1) / 100.0f) - curved.PointAt(float(k) / 100.0f));
        EXPECT_NEAR(d, step, step * 0.05f) << k;
    }
}

TEST(PathCurve, DegenerateInputsGiveSafeValues) {
    PathCurve empty(std::vector<Vec3>{}, PathType::CatmullRom);
    EXPECT_EQ(empty.PointAt(0.5f), Vec3(0.0f));
    EXPECT_EQ(empty.length(), 0.0f);
    const std::vector<Vec3> one = {{1, 2, 3}};
    PathCurve single(one, PathType::CatmullRom);
    EXPECT_EQ(single.PointAt(0.7f), one[0]);
    // Two equal points make a path of zero length, where a share of the length cannot be found by
    // dividing; the point itself is expected.
    const std::vector<Vec3> same = {{1, 1, 1}, {1, 1, 1}};
    PathCurve still(same, PathType::Linear);
    EXPECT_EQ(still.PointAt(0.5f), same[0]);
}

}  // namespace
}  // namespace plat
