// Particles drawn by the OpenGL ES renderer on an offscreen EGL context: each shows in its own
// colour where the camera sees it. Skipped where no EGL device exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "tests/platform/particles/particle_test_support.h"

namespace plat::test {
namespace {

// Real pixels are rendered through OpenGL ES and read back to check where particles appear and in
// what colour. GlAvailable creates one EGL context on first use, keeps it for later tests and
// makes it current on each call, so it has to succeed before a GlRenderer is installed. Each test
// then sets the screen size and backend, places a camera and its systems, runs frames and reads
// the whole screen with ReadPixels. Where no context can be had, the test is skipped with the
// stored reason.
bool GlAvailable(std::string* why) {
    static std::string reason;
    static std::unique_ptr<EglContext> context = EglContext::Create(&reason);
    if (!context) {
        *why = reason;
        return false;
    }
    return context->MakeCurrent();
}

class ParticleGlTest : public ParticleFixture {};

TEST_F(ParticleGlTest, ParticlesShowInTheirColourWhereTheCameraSeesThem) {
    std::string why;
    if (!GlAvailable(&why)) GTEST_SKIP() << "no EGL device for OpenGL ES 3: " << why;
    constexpr int kSize = 96;
    RenderService& render = engine().Service<RenderService>();
    render.SetScreenSize(kSize, kSize);
    render.SetBackend(std::make_unique<GlRenderer>());

    GameObject* camObject = engine().CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* camera = camObject->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Black());

    auto dot = [&](Vec3 at, Color color) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& s) {
            Burst(s, 1);
            s.main.startSize = 1.2f;
            s.SetStartColor(color);
        });
        ps->transform().SetPosition(at);
        ps->Play();
        return ps;
    };
    // The dots are 1.2 wide and centred at -1.5 and 1.5, so their inner edges lie at -0.9 and 0.9.
    // The point at x = 0 is therefore clear background.
    dot(Vec3(-1.5f, 0, 5), Color::Red());
    dot(Vec3(1.5f, 0, 5), Color::Blue());
    RunFrames(2);

    std::vector<Color32> px;
    ASSERT_TRUE(render.backend().ReadPixels({0, 0, kSize, kSize}, px));
    // Cuts the projected point down to a whole pixel and indexes the image row by row: screen
    // point (48, 48) reads px[48 * 96 + 48], which is px[4656].
    auto at = [&](Vec3 world) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return px[size_t(int(s.y)) * kSize + size_t(int(s.x))];
    };
    const Color32 left = at(Vec3(-1.5f, 0, 5));
    const Color32 right = at(Vec3(1.5f, 0, 5));
    const Color32 between = at(Vec3(0, 0, 5));
    EXPECT_GT(left.r, 200) << "red dot";
    EXPECT_LT(left.b, 40);
    EXPECT_GT(right.b, 200) << "blue dot";
    EXPECT_LT(right.r, 40);
    EXPECT_LT(int(between.r) + between.g + between.b, 30) << "background between the dots";
    // The dot's radius is 0.6, so 0.58 from its centre is just inside the edge, where the default
    // texture has nearly faded out.
    const Color32 rim = at(Vec3(-1.5f + 0.58f, 0, 5));
    EXPECT_LT(rim.r, left.r) << "the default dot fades toward its rim";
}

// A celebration burst half a second in: a visual check as well (set FACETTA_SHOT_DIR to keep
// the picture as particles_burst.png).
TEST_F(ParticleGlTest, BurstSpreadsAcrossTheView) {
    std::string why;
    if (!GlAvailable(&why)) GTEST_SKIP() << "no EGL device for OpenGL ES 3: " << why;
    constexpr int kSize = 256;
    RenderService& render = engine().Service<RenderService>();
    render.SetScreenSize(kSize, kSize);
    render.SetBackend(std::make_unique<GlRenderer>());
    GameObject* camObject = engine().CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(250, 228, 214));

    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 160);
        s.shape.type = ParticleShapeType::Sphere;
        s.shape.radius = 0.2f;
        // In the 0.5 s before the capture these speeds carry particles 1 to 2.5 units out from the
        // small sphere, while gravity at 0.6 strength pulls them down by about 0.74.
        s.main.startSpeed = MinMaxFloat(2, 5);
        s.main.startSize = MinMaxFloat(0.15f, 0.45f);
        // The shortest life, 0.8 s, outlasts the half second, so all 160 are alive in the picture.
        // Even that particle is only at 0.625 of its life, before the fade that begins at 0.7.
        s.main.startLifetime = MinMaxFloat(0.8f, 1.4f);
        s.main.gravityModifier = 0.6f;
        s.main.startColor = MinMaxColor(Color::FromBytes(255, 120, 160), Color::FromBytes(255, 215, 90));
        s.colorOverLifetime.enabled = true;
        s.colorOverLifetime.gradient.keys = {{0, Color::White()}, {0.7f, Color::White()},
                                             {1, Color(1, 1, 1, 0)}};
    });
    ps->transform().SetPosition(Vec3(0, 0.5f, 8));
    ps->Play();
    RunSeconds(0.5);

    std::vector<Color32> px;
    ASSERT_TRUE(render.backend().ReadPixels({0, 0, kSize, kSize}, px));
    const Color32 bg = Color::FromBytes(250, 228, 214).ToColor32();
    int changed = 0;
    // A pixel counts as changed when its three channel differences add up to more than 30, so
    // small rounding differences from the background are ignored.
    for (const Color32& c : px)
        changed += std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 30;
    // Of the 65536 pixels more than 1310 and fewer than 32768 must differ, which rules out both a
    // missing burst and a flooded screen.
    EXPECT_GT(changed, kSize * kSize / 50) << "the burst covers a fair part of the view";
    EXPECT_LT(changed, kSize * kSize / 2) << "but not all of it";
    if (const char* dir = std::getenv("FACETTA_SHOT_DIR")) {
        EXPECT_TRUE(WriteScreenshotPng(render.backend(), std::string(dir) + "/particles_burst.png"));
    }
}

}  // namespace
}  // namespace plat::test
