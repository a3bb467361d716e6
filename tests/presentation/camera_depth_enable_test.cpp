// The depth-texture switch: its camera (set, or the one on its own object) gets the configured
// mode at the first frame and keeps it; without a camera it says so and leaves every camera alone.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "presentation/effects/CameraDepthEnable.h"
#include "tests/harness/engine_fixture.h"

namespace {

using plat::DepthTextureMode;

class CameraDepthEnableTest : public plat::test::EngineFixture {};

// Each case builds its own switch and camera, takes one frame, and then clears the mode by hand to
// see whether it is written again.
TEST_F(CameraDepthEnableTest, TheCameraGetsTheModeAtTheFirstFrame) {
    struct Case {
        const char* name;
        bool cameraOnOwnObject;  // otherwise on another object, given through `mainCamera`
        DepthTextureMode mode;
    };
    // The third case joins two flags, so the equality check after the frame fails if only one of
    // the bits reaches the camera.
    const Case cases[] = {
        {"own camera, depth", true, DepthTextureMode::Depth},
        {"given camera, depth and normals", false, DepthTextureMode::DepthNormals},
        {"given camera, two flags", false,
         DepthTextureMode(unsigned(DepthTextureMode::Depth) | unsigned(DepthTextureMode::MotionVectors))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::GameObject* switchObject = engine().CreateObject("DepthSwitch");
        plat::GameObject* cameraObject = c.cameraOnOwnObject ? switchObject : engine().CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<plat::Camera>();
        ASSERT_EQ(camera->depthTextureMode(), DepthTextureMode::None) << "a camera starts without one";
        auto* effect = switchObject->AddComponent<CameraDepthEnable>();
        // The mode is assigned after the component has been added. This still counts because the
        // component reads its fields at the first frame and not while it is being added.
        effect->depthTextureMode = c.mode;
        if (!c.cameraOnOwnObject) effect->mainCamera = camera;
        EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::None) << "nothing before the first frame";
        RunFrames(1);
        EXPECT_EQ(camera->depthTextureMode(), c.mode);
        // With the mode back at None, a component that wrote every frame would restore c.mode
        // within the next two frames.
        camera->SetDepthTextureMode(DepthTextureMode::None);
        RunFrames(2);
        EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::None) << "set once, not every frame";
        engine().Destroy(switchObject);
        // A camera on the switch object goes away with it, so only a separate camera object needs
        // its own destroy.
        if (cameraObject != switchObject) engine().Destroy(cameraObject);
        RunFrames(1);
    }
}

TEST_F(CameraDepthEnableTest, WithoutACameraItLogsAndTouchesNoOtherCamera) {
    plat::GameObject* other = engine().CreateObject("Main Camera");
    // The tag makes this the camera a fallback to the scene's main camera would find, so such a
    // fallback would show up as a changed mode.
    other->SetTag("MainCamera");
    auto* mainCamera = other->AddComponent<plat::Camera>();
    plat::GameObject* o = engine().CreateObject("DepthSwitch");
    o->AddComponent<CameraDepthEnable>()->depthTextureMode = DepthTextureMode::Depth;
    // Two frames and a count of exactly one also prove that the warning is not repeated every
    // frame.
    RunFrames(2);
    EXPECT_EQ(mainCamera->depthTextureMode(), DepthTextureMode::None);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "CameraDepthEnable on DepthSwitch has no camera"), 1);
}

TEST_F(CameraDepthEnableTest, AGoneCameraIsNotReached) {
    plat::GameObject* cameraObject = engine().CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<plat::Camera>();
    plat::GameObject* o = engine().CreateObject("DepthSwitch");
    auto* effect = o->AddComponent<CameraDepthEnable>();
    effect->mainCamera = camera;
    effect->depthTextureMode = DepthTextureMode::Depth;
    // The camera goes before any frame has run, so the reference was set but is empty when it is
    // needed. The outcome must match that of a switch that never had a camera. The raw `camera`
    // pointer must not be used from here on.
    engine().Destroy(cameraObject);
    RunFrames(2);
    EXPECT_FALSE(effect->mainCamera);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "CameraDepthEnable on DepthSwitch has no camera"), 1);
}

}  // namespace
