// The camera rig: views with their light, -1 durations, the tilt clamp on the signed pitch,
// swipes that accumulate below the threshold, interface touches ignored, missing views.
#include <gtest/gtest.h>

#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraRig.h"
#include "tests/harness/engine_fixture.h"

namespace {

class CameraRigTest : public plat::test::EngineFixture {
protected:
    CameraRigTest() {
        camObject = engine().CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        cam = camObject->AddComponent<plat::Camera>();
        light = engine().CreateObject("Light");
        rig = engine().CreateObject("Rig")->AddComponent<CameraRig>();
        rig->mainCam = cam;
        rig->mainLight = light;
    }
    plat::GameObject* Place(plat::Vec3 p, plat::Vec3 euler) {
        plat::GameObject* o = engine().CreateObject("Place");
        o->transform().SetPosition(p);
        o->transform().SetEulerAngles(euler);
        return o;
    }
    float Pitch() {
        const float x = camObject->transform().eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    plat::ScriptedInput& input() { return engine().Service<plat::ScriptedInput>(); }

    plat::GameObject* camObject;
    plat::Camera* cam;
    plat::GameObject* light;
    CameraRig* rig;
};

TEST_F(CameraRigTest, GoToViewMovesCameraAndLightOverTheTime) {
    rig->cameraShopLocations.push_back(
        {CamView::tablePos1, Place({1, 2, 3}, {30, 90, 0}), Place({0, 5, 0}, {50, 10, 0})});
    rig->GoToview(CamView::tablePos1, -1);  // moveTime 0.75
    RunSeconds(0.5);
    EXPECT_GT(glm::distance(camObject->transform().position(), plat::Vec3(1, 2, 3)), 0.001f);
    RunSeconds(0.3);
    EXPECT_LT(glm::distance(camObject->transform().position(), plat::Vec3(1, 2, 3)), 1e-4f);
    EXPECT_LT(plat::Angle(camObject->transform().rotation(), plat::Euler(30, 90, 0)), 0.01f);
    EXPECT_LT(glm::distance(light->transform().position(), plat::Vec3(0, 5, 0)), 1e-4f);
    EXPECT_LT(plat::Angle(light->transform().rotation(), plat::Euler(50, 10, 0)), 0.01f);
    EXPECT_EQ(rig->GetPos(CamView::tablePos1), plat::Vec3(1, 2, 3));
}

TEST_F(CameraRigTest, MissingViewIsIgnoredWithAWarning) {
    camObject->transform().SetPosition({4, 4, 4});
    rig->GoToview(CamView::boxPos, 1);
    RunSeconds(1.1);
    EXPECT_EQ(camObject->transform().position(), plat::Vec3(4, 4, 4));
    EXPECT_EQ(log.CountContaining("no placement for view boxPos"), 1);
}

TEST_F(CameraRigTest, GotoFovWithMinusOneTakesMoveTime) {
    cam->SetFieldOfView(60);
    rig->GotoFOV(50, -1);
    RunSeconds(0.7);
    EXPECT_GT(cam->fieldOfView(), 50.01f);
    RunSeconds(0.1);
    EXPECT_NEAR(cam->fieldOfView(), 50.0f, 1e-4f);
}

TEST_F(CameraRigTest, TiltIsClampedOnTheSignedPitch) {
    struct Case {
        float startPitch;
        float dy;  // finger movement up (+) or down (-) per drag
        float bound;
    };
    // From 350 (-10) tilting up ends at -15; from 10 tilting down ends at 15.
    for (const Case c : {Case{350, 200, -15}, Case{10, -200, 15}}) {
        camObject->transform().SetEulerAngles({c.startPitch, 30, 0});
        input().Drag({{500, 800}, {500, 800 + c.dy}}, 1.0);
        RunSeconds(1.2);
        EXPECT_NEAR(Pitch(), c.bound, 1e-3f) << c.startPitch;
        EXPECT_NEAR(camObject->transform().eulerAngles().y, 30.0f, 1e-3f);
    }
    // A few frames of tilt move by frame time x speed: 50 degrees per second.
    camObject->transform().SetEulerAngles({0, 0, 0});
    input().Drag({{500, 800}, {500, 900}}, 0.1);  // 6 moves
    RunSeconds(0.2);
    EXPECT_NEAR(Pitch(), -6 * 50.0f / 60.0f, 0.05f);
}

TEST_F(CameraRigTest, SmallMovesAccumulateAndDiagonalsDoNothing) {
    camObject->transform().SetEulerAngles({0, 0, 0});
    // 0.5 px a frame: the first move is below the threshold, the second makes 1.0 - still
    // not more than it; the third passes, so one turn in three frames.
    input().Drag({{500, 800}, {501.5f, 800}}, 0.05);
    RunSeconds(0.15);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 150.0f / 60.0f, 0.01f);
    // A diagonal with |dx| = |dy| never turns or tilts, however far it goes.
    camObject->transform().SetEulerAngles({0, 0, 0});
    input().Drag({{500, 800}, {800, 1100}}, 0.5);
    RunSeconds(0.6);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Pitch(), 0.0f, 1e-4f);
    // Switched off, swipes do nothing.
    rig->canRotate = false;
    input().Drag({{500, 800}, {800, 800}}, 0.3);
    RunSeconds(0.4);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 0.0f, 1e-4f);
}

// The threshold is a distance on the 1080 x 1920 reference screen: on a screen twice as large
// the same finger movement is twice as many pixels, so twice as many are needed to turn.
TEST_F(CameraRigTest, TheSwipeThresholdScalesWithTheScreen) {
    engine().Service<plat::RenderService>().SetScreenSize(2160, 3840);
    camObject->transform().SetEulerAngles({0, 0, 0});
    // 0.5 px a frame for six frames: 2.5 px pass the 2 px threshold once (at 1 px, twice).
    input().Drag({{500, 800}, {503, 800}}, 0.1);
    RunSeconds(0.2);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 150.0f / 60.0f, 0.01f);
}

TEST_F(CameraRigTest, FollowCameraKeepsItsOffset) {
    plat::GameObject* target = engine().CreateObject("Target");
    plat::GameObject* follower = engine().CreateObject("Follower");
    follower->transform().SetPosition({0, 2, -3});
    auto* follow = follower->AddComponent<CameraFollow>();
    follow->SetTarget(target);
    RunFrames(1);  // the first frame takes the offset
    target->transform().SetPosition({5, 0, 0});
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(follower->transform().position(), plat::Vec3(5, 2, -3)), 0.01f);
}

}  // namespace
