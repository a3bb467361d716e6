// The light's box around the camera's view: it holds the whole view out to the shadow distance
// wherever the camera stands, and keeps still while the camera drifts a little (the map of the
// casters at rest is kept only while the box is the same).
#include <gtest/gtest.h>

#include <set>

#include "platform/render/shadow_setup.h"

namespace plat {
namespace {

CameraFrame Camera(Vec3 position) {
    CameraFrame c;
    c.position = position;
    c.rotation = Euler(Vec3(35, 10, 0));
    c.lens.fieldOfView = 60;
    c.lens.nearClip = 0.3f;
    c.lens.farClip = 100;
    c.pixelRect = {0, 0, 540, 1170};
    return c;
}

TEST(ShadowSetup, HoldsTheViewAndKeepsStillWhileTheCameraDrifts) {
    const Vec3 light = glm::normalize(Vec3(0.3f, -1.0f, 0.5f));
    constexpr float kDistance = 12.0f;
    constexpr int kMapSize = 1024;
    std::set<std::vector<float>> boxes;
    constexpr int kSteps = 200;
    constexpr float kStep = 0.002f;  // 0.4 world units in all, a few texels a step at most
    for (int i = 0; i < kSteps; ++i) {
        const CameraFrame camera = Camera({0.4f + kStep * float(i), 1.8f, -3.0f + 0.5f * kStep * float(i)});
        const ShadowSetup s = ComputeShadowSetup(camera, light, kDistance, kMapSize);
        ASSERT_TRUE(s.valid);
        // Every corner of the shadowed part of the view is inside the box, on all three axes.
        for (float d : {camera.lens.nearClip, kDistance})
            for (float vy : {0.0f, 1.0f})
                for (float vx : {0.0f, 1.0f}) {
                    const Vec4 p = s.lightViewProj * Vec4(camera.ViewportToWorldPoint({vx, vy, d}), 1.0f);
                    for (int axis = 0; axis < 3; ++axis) {
                        EXPECT_LE(std::abs(p[axis]), 1.0f + 1e-4f) << "step " << i << ", axis " << axis;
                    }
                }
        const float* m = &s.lightViewProj[0][0];
        boxes.insert(std::vector<float>(m, m + 16));
    }
    // The box moves by whole grid cells of several texels: over a drift of about a twentieth
    // of the box it changes a few times, not at almost every step as whole-texel snapping does.
    EXPECT_LE(boxes.size(), 12u);
    EXPECT_GE(boxes.size(), 2u) << "the box follows the camera";
}

TEST(ShadowSetup, NothingToShadowGivesNoBox) {
    const CameraFrame camera = Camera({0, 1, 0});
    EXPECT_FALSE(ComputeShadowSetup(camera, {0, -1, 0}, 0.1f, 1024).valid) << "within the near plane";
    EXPECT_FALSE(ComputeShadowSetup(camera, {0, 0, 0}, 10.0f, 1024).valid) << "no light direction";
    EXPECT_FALSE(ComputeShadowSetup(camera, {0, -1, 0}, 10.0f, 0).valid) << "no map";
}

}  // namespace
}  // namespace plat
