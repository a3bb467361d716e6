// Camera conversions: left-handed projection, world <-> screen <-> viewport round trips, rays
// through screen points, and "the world point under the finger at depth d".
#include <gtest/gtest.h>

#include "platform/render/camera_math.h"

namespace plat {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

CameraFrame MakeCamera(float fov, float width, float height, Vec3 position = {0, 0, 0},
                       Quat rotation = Quat(1, 0, 0, 0)) {
    CameraFrame c;
    c.position = position;
    c.rotation = rotation;
    c.lens.fieldOfView = fov;
    c.lens.nearClip = 0.3f;
    c.lens.farClip = 1000.0f;
    c.pixelRect = {0, 0, width, height};
    return c;
}

TEST(CameraMath, ProjectionIsLeftHandedWithOpenGlDepth) {
    const Mat4 p = PerspectiveLH(90.0f, 1.0f, 1.0f, 100.0f);
    // +Z is in front: the near plane maps to depth -1, the far plane to +1.
    const Vec4 nearClip = p * Vec4(0, 0, 1, 1);
    const Vec4 farClip = p * Vec4(0, 0, 100, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-5f);
    // +X is right and +Y up on the screen; at 90 degrees a point at 45 degrees is on the edge.
    const Vec4 right = p * Vec4(5, 0, 5, 1);
    const Vec4 up = p * Vec4(0, 5, 5, 1);
    EXPECT_NEAR(right.x / right.w, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y / up.w, 1.0f, 1e-5f);
}

TEST(CameraMath, ViewMatrixPutsForwardOnPlusZ) {
    // A camera turned 90 degrees about Y looks along world +X.
    CameraFrame c = MakeCamera(60, 100, 100, {1, 2, 3}, Euler(0, 90, 0));
    ExpectNear(c.forward(), {1, 0, 0});
    const Vec4 v = c.ViewMatrix() * Vec4(1 + 5, 2, 3, 1);
    ExpectNear(Vec3(v), {0, 0, 5});
    // Its right is world -Z (left-handed: right = up x forward).
    const Vec4 r = c.ViewMatrix() * Vec4(1, 2, 3 - 1, 1);
    ExpectNear(Vec3(r), {1, 0, 0});
}

TEST(CameraMath, ScreenOriginIsLowerLeft) {
    CameraFrame c = MakeCamera(60, 200, 100);
    const Vec3 center = c.WorldToScreenPoint({0, 0, 10});
    ExpectNear(center, {100, 50, 10});
    // Up and right in the world are up and right on the screen.
    const Vec3 upRight = c.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 100);
    EXPECT_GT(upRight.y, 50);
    // The top edge of the view at depth d is at y = d * tan(fov / 2).
    const float top = 10.0f * std::tan(30.0f * kDeg2Rad);
    EXPECT_NEAR(c.WorldToScreenPoint({0, top, 10}).y, 100.0f, 1e-3f);
}

struct RoundTripCase {
    float fov;
    float width, height;
    Vec3 position;
    Vec3 euler;
};

class CameraRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldScreenWorldAndRays) {
    const RoundTripCase& k = GetParam();
    CameraFrame c = MakeCamera(k.fov, k.width, k.height, k.position, Euler(k.euler));
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1.5f, -0.5f, 7), Vec3(-2, 1, 12), Vec3(0.2f, 0.3f, 1)}) {
        const Vec3 world = k.position + Euler(k.euler) * local;
        const Vec3 screen = c.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);  // z is the depth along the forward axis
        ExpectNear(c.ScreenToWorldPoint(screen), world, 2e-3f);
        // The ray through the screen point passes through the world point.
        const Ray ray = c.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Vec3 toPoint = world - ray.origin;
        ExpectNear(glm::normalize(toPoint), ray.direction, 1e-3f);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - k.position, c.forward()), c.lens.nearClip, 1e-4f);
        // Viewport points agree with screen points.
        const Vec3 viewport = c.WorldToViewportPoint(world);
        ExpectNear(c.ViewportToScreenPoint(viewport), screen, 1e-2f);
        ExpectNear(c.ViewportToWorldPoint(viewport), world, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FieldsOfViewAndSizes, CameraRoundTrip,
    testing::Values(RoundTripCase{60, 1080, 1920, {0, 1, -10}, {0, 0, 0}},
                    RoundTripCase{20, 540, 1170, {3, 2, 1}, {45, 180, 0}},
                    RoundTripCase{90, 1920, 1080, {-4, 0, 2}, {-10, 30, 5}},
                    RoundTripCase{35, 64, 64, {0, 5, 0}, {90, 0, 0}}));

TEST(CameraMath, DepthPointLiesOnTheForwardAxisDistance) {
    CameraFrame c = MakeCamera(41, 1080, 1920, {0, 3, -4}, Euler(30, 20, 0));
    // "The world point under the finger at depth d": its distance along forward is d, and it
    // projects back onto the finger.
    const Vec2 finger{700, 400};
    for (float d : {0.5f, 2.0f, 10.0f}) {
        const Vec3 p = c.ScreenToWorldPoint({finger, d});
        EXPECT_NEAR(glm::dot(p - c.position, c.forward()), d, 1e-4f);
        const Vec3 back = c.WorldToScreenPoint(p);
        EXPECT_NEAR(back.x, finger.x, 1e-2f);
        EXPECT_NEAR(back.y, finger.y, 1e-2f);
    }
    // The screen centre at depth d is exactly d along forward.
    ExpectNear(c.ScreenToWorldPoint({540, 960, 3}), c.position + c.forward() * 3.0f);
}

TEST(CameraMath, PixelRectOffsetsScreenPoints) {
    CameraFrame c = MakeCamera(60, 100, 50);
    c.pixelRect = {20, 10, 100, 50};
    ExpectNear(c.WorldToScreenPoint({0, 0, 4}), {70, 35, 4});
    ExpectNear(c.ScreenToViewportPoint({20, 10, 1}), {0, 0, 1});
}

TEST(CameraMath, OrthographicRaysAreParallel) {
    CameraFrame c = MakeCamera(60, 100, 100, {0, 0, -10});
    c.lens.orthographic = true;
    c.lens.orthographicSize = 5;
    const Ray a = c.ScreenPointToRay({0, 0}), b = c.ScreenPointToRay({100, 100});
    ExpectNear(a.direction, {0, 0, 1});
    ExpectNear(b.direction, {0, 0, 1});
    ExpectNear(a.origin, {-5, -5, -10 + 0.3f});
    ExpectNear(c.WorldToScreenPoint({5, 5, 3}), {100, 100, 13});
}

}  // namespace
}  // namespace plat
