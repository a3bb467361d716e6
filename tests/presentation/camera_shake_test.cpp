// The camera shake: every form moves the camera while it runs and puts it back exactly; a new
// shake during one settles where the camera was displaced to; the stop's 0.1 s delay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "presentation/CameraShake.h"
#include "tests/harness/engine_fixture.h"

namespace {

// All three coordinates are non-zero, and the tests compare against them with exact equality. The
// shake therefore has to restore a stored position; adding and subtracting offsets could leave a
// rounding error.
const plat::Vec3 kStart(0.4f, 3.2f, -6.5f);

class CameraShakeTest : public plat::test::EngineFixture {
protected:
    CameraShakeTest() {
        camera = engine().CreateObject("Main Camera");
        camera->AddComponent<plat::Camera>();
        // The position is set before the shake is added and the first frame runs, so kStart is the
        // place the component can remember as its resting position.
        camera->transform().SetPosition(kStart);
        shake = camera->AddComponent<CameraShake>();
        RunFrames(1);
    }
    plat::Vec3 Position() const { return camera->transform().position(); }
    // The largest distance from `from` over `seconds`, frame by frame, in x/y and in z.
    std::pair<float, float> Spread(plat::Vec3 from, double seconds) {
        float xy = 0, z = 0;
        // Frames are counted at 60 per second, and the added 0.5 rounds to the nearest whole
        // frame. For 0.4 s this is int(24.5), so 24 frames, even if the product lands slightly
        // below 24.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            RunFrames(1);
            const plat::Vec3 d = Position() - from;
            xy = std::max({xy, std::abs(d.x), std::abs(d.y)});
            z = std::max(z, std::abs(d.z));
        }
        return {xy, z};
    }

    plat::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, EveryTimedFormShakesAndThenPutsTheCameraBackExactly) {
    struct Case {
        const char* name;
        std::function<void(CameraShake&)> start;
        double seconds;  // how long it runs
    };
    const std::vector<Case> cases = {
        {"ShakeIt", [](CameraShake& s) { s.ShakeIt(); }, 0.5},
        {"WeakShake", [](CameraShake& s) { s.WeakShake(); }, 0.5},
        {"ShakeItDeath", [](CameraShake& s) { s.ShakeItDeath(); }, 0.8},
        {"ShakeItSequence", [](CameraShake& s) { s.ShakeItSequence(); }, 0.5},
    };
    // This gives ShakeItDeath the 0.8 s that its row in the table expects.
    shake->endshakeTime = 0.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(*shake);
        EXPECT_NE(Position(), kStart) << "the first tick runs at once";
        // Watching stops 0.1 s before the shake ends, and the next 0.2 s carry the test 0.1 s past
        // the end. For a 0.5 s form the camera is watched until 0.4 s and must be back at 0.6 s
        // and still there at 0.9 s.
        auto [xy, z] = Spread(kStart, c.seconds - 0.1);
        EXPECT_GT(xy, 0.0f);
        EXPECT_EQ(z, 0.0f) << "only x and y move";
        RunSeconds(0.2);
        EXPECT_EQ(Position(), kStart);
        RunSeconds(0.3);
        EXPECT_EQ(Position(), kStart) << "and stays there";
    }
}

TEST_F(CameraShakeTest, ATickMovesAtMostItsMagnitudeOnEachAxis) {
    shake->shakeMagnetude = 0.05f;
    shake->endshakeMagnetude = 0.1f;
    float normal = 0, end = 0;
    // The ticks are called directly with no frame between them, so each difference is the work of
    // one tick. Positions are compared with the one just before, because nothing puts the camera
    // back inside the loop. The 400 rounds give 800 axis samples per form, enough to expect values
    // near the limit, which the lower bounds check.
    for (int i = 0; i < 400; ++i) {
        const plat::Vec3 before = Position();
        shake->StartCameraShaking();
        const plat::Vec3 d1 = Position() - before;
        shake->StartEndCameraShaking();
        // Taking d1 off leaves only the movement of the second tick.
        const plat::Vec3 d2 = Position() - before - d1;
        normal = std::max({normal, std::abs(d1.x), std::abs(d1.y)});
        end = std::max({end, std::abs(d2.x), std::abs(d2.y)});
    }
    EXPECT_LE(normal, 0.05f + 1e-6f);
    EXPECT_GT(normal, 0.04f);
    EXPECT_LE(end, 0.1f + 1e-6f);
    EXPECT_GT(end, 0.08f);
}

TEST_F(CameraShakeTest, OpenEndedShakeRunsUntilStoppedAndSettlesATenthOfASecondLater) {
    shake->StartShaking();
    RunSeconds(2.0);
    EXPECT_NE(Position(), kStart);
    shake->StopShaking();
    // The two waits fall on either side of the 0.1 s delay: 0.05 s is inside it, 0.15 s is past
    // it.
    RunSeconds(0.05);
    EXPECT_NE(Position(), kStart) << "still shaking inside the 0.1 s";
    RunSeconds(0.1);
    EXPECT_EQ(Position(), kStart);

    // A stop with nothing running still puts the camera at the remembered place.
    camera->transform().SetPosition(kStart + plat::Vec3(1, 0, 0));
    shake->StopShaking();
    RunSeconds(0.15);
    EXPECT_EQ(Position(), kStart);
}

TEST_F(CameraShakeTest, ANewShakeDuringOneSettlesWhereTheCameraHadBeenMovedTo) {
    shake->ShakeIt();
    RunSeconds(0.2);
    // The second ShakeIt takes this displaced position as its new resting place, so kStart is
    // lost. Code that needs the original place must let one shake settle before starting another.
    const plat::Vec3 displaced = Position();
    ASSERT_NE(displaced, kStart);
    shake->ShakeIt();
    RunSeconds(1.0);
    EXPECT_EQ(Position(), displaced);
    EXPECT_EQ(shake->cameraInitialPosition, Position());
}

TEST_F(CameraShakeTest, ASecondShakeOfTheSceneRemovesItsObject) {
    engine().RegisterScene(0, [](plat::Engine& e) {
        e.CreateObject("First")->AddComponent<CameraShake>();
        e.CreateObject("Other")->AddComponent<CameraShake>();
    });
    engine().LoadScene(0);
    RunFrames(2);
    ASSERT_TRUE(CameraShake::instance);
    EXPECT_EQ(CameraShake::instance->gameObject().name(), "First");
    // Finding no object named Other shows that the whole object was removed, not just its second
    // component.
    EXPECT_EQ(engine().Find("Other"), nullptr);
}

}  // namespace
