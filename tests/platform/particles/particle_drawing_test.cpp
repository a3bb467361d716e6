// Particles as the renderer gets them: camera-facing quads and one draw per visible system.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/particle_drawing.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "tests/platform/particles/particle_test_support.h"

namespace plat::test {
namespace {

// These tests check the geometry and draw items the renderer receives for particles. OneParticle
// makes a red, half-transparent, world-space particle and runs the frame that emits it. The
// geometry tests then pass the system and a camera frame to BuildParticleQuads and compare
// corners, while the last test runs whole frames and reads the draw items back from RenderService.
// A transform, material or culling mask has to be set before the frame that is inspected, because
// lastFrame holds what was gathered then.
class ParticleDrawingTest : public ParticleFixture {
protected:
    // One still particle of size 2 at `at` (world space).
    ParticleSystem* OneParticle(Vec3 at, float rotation = 0) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& s) {
            Burst(s, 1);
            s.main.startSize = 2;
            s.main.startRotation = rotation;
            s.main.simulationSpace = ParticleSpace::World;
            s.SetStartColor(Color(1, 0, 0, 0.5f));
        });
        ps->transform().SetPosition(at);
        ps->Play();
        RunFrames(1);
        return ps;
    }
    static bool Has(const DynamicGeometry& g, Vec3 p) {
        return std::any_of(g.vertices.begin(), g.vertices.end(), [&](const DynamicVertex& v) {
            return glm::length(v.position - p) < 1e-4f;
        });
    }
};

TEST_F(ParticleDrawingTest, QuadFacesTheCamera) {
    ParticleSystem* ps = OneParticle(Vec3(1, 2, 5));
    CameraFrame camera;  // at the origin looking along +Z
    DynamicGeometry g;
    // Size 2 reaches 1 to each side of the centre (1, 2, 5), so x runs from 0 to 2 and y from 1 to
    // 3 while depth stays 5.
    BuildParticleQuads(*ps, camera, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    ASSERT_EQ(g.indices.size(), 6u);
    // Lower-left, upper-left, upper-right, lower-right with UVs to match.
    EXPECT_EQ(g.vertices[0].position, Vec3(0, 1, 5));
    EXPECT_EQ(g.vertices[1].position, Vec3(0, 3, 5));
    EXPECT_EQ(g.vertices[2].position, Vec3(2, 3, 5));
    EXPECT_EQ(g.vertices[3].position, Vec3(2, 1, 5));
    EXPECT_EQ(g.vertices[0].uv, Vec2(0, 0));
    EXPECT_EQ(g.vertices[2].uv, Vec2(1, 1));
    EXPECT_EQ(g.vertices[0].color, Vec4(1, 0, 0, 0.5f));

    // A camera turned to look along +X sees the quad in the YZ plane.
    camera.rotation = Euler(0, 90, 0);
    DynamicGeometry side;
    BuildParticleQuads(*ps, camera, side);
    // With the view along +X the quad has no extent in x, so all its corners keep the particle's
    // own x of 1.
    for (const auto& v : side.vertices) EXPECT_NEAR(v.position.x, 1, 1e-5f);
}

TEST_F(ParticleDrawingTest, RotationTurnsTheQuadAboutTheViewAxis) {
    ParticleSystem* ps = OneParticle(Vec3(0, 0, 5), 45);
    DynamicGeometry g;
    BuildParticleQuads(*ps, CameraFrame{}, g);
    // An unturned corner is (1, 1) from the centre, at distance sqrt(2), about 1.414. Has looks
    // for a position anywhere in the list, so these checks do not depend on which corner ends up
    // on which axis.
    const float d = std::sqrt(2.0f);  // corners of a 2x2 square turned 45° lie on the axes
    EXPECT_TRUE(Has(g, Vec3(0, d, 5)));
    EXPECT_TRUE(Has(g, Vec3(0, -d, 5)));
    EXPECT_TRUE(Has(g, Vec3(d, 0, 5)));
    EXPECT_TRUE(Has(g, Vec3(-d, 0, 5)));
}

TEST_F(ParticleDrawingTest, LocalParticlesAreDrawnWhereTheirObjectIs) {
    GameObject* holder = engine().CreateObject("holder");
    holder->transform().SetPosition(Vec3(0, 0, 10));
    ParticleSystem* ps = MakeSystem(
        [](ParticleSystem& s) {
            Burst(s, 1);
            s.main.startSize = 2;
        },
        holder);
    ps->Play();
    RunFrames(1);
    // No frame runs after this move, so the quad must come from the holder's transform at build
    // time. The centre goes to (3, 0, 10) and x spans 2 to 4; a position kept from the emitting
    // frame would span -1 to 1.
    holder->transform().SetPosition(Vec3(3, 0, 10));
    DynamicGeometry g;
    BuildParticleQuads(*ps, CameraFrame{}, g);
    EXPECT_TRUE(Has(g, Vec3(2, -1, 10)));
    EXPECT_TRUE(Has(g, Vec3(4, 1, 10)));
}

TEST_F(ParticleDrawingTest, EveryCameraGetsOneDrawPerVisibleSystem) {
    GameObject* cam = engine().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    ParticleSystem* shown = OneParticle(Vec3(0, 0, 5));
    ParticleSystem* hidden = OneParticle(Vec3(0, 0, 6));
    hidden->gameObject().SetLayer(5);
    // The mask keeps every layer bit except bit 5, the layer just given to the hidden system.
    camera->SetCullingMask(~(1u << 5));
    ParticleSystem* empty = MakeSystem([](ParticleSystem& s) { Burst(s, 0); });
    (void)empty;
    auto custom = Material::Create(ShaderKind::Particle);
    custom->SetAdditive(true);
    shown->rendering.material = custom;
    RunFrames(1);

    const RenderFrame& frame = engine().Service<RenderService>().lastFrame();
    ASSERT_EQ(frame.views.size(), 1u);
    int particleDraws = 0;
    for (const DrawItem& item : frame.views[0].items) {
        // Both pointers are tested before the shader is read, as an item may carry no dynamic
        // geometry or no material.
        if (!item.dynamic || !item.material || item.material->shader() != ShaderKind::Particle)
            continue;
        ++particleDraws;
        EXPECT_EQ(item.material, custom);
        EXPECT_EQ(item.dynamic->vertices.size(), 4u);
        EXPECT_FALSE(item.castShadows);
    }
    EXPECT_EQ(particleDraws, 1) << "the hidden layer and the empty system draw nothing";

    // A null material must make the system fall back to the shared default rather than drop out of
    // the frame.
    shown->rendering.material = nullptr;
    RunFrames(1);
    const RenderFrame& next = engine().Service<RenderService>().lastFrame();
    bool sawDefault = false;
    for (const DrawItem& item : next.views[0].items)
        sawDefault |= item.material == DefaultParticleMaterial();
    EXPECT_TRUE(sawDefault);
    ASSERT_TRUE(DefaultParticleMaterial()->mainTexture());
    EXPECT_LT(DefaultParticleMaterial()->mainTexture()->GetPixel(0, 0).a, 0.01f) << "soft rim";
    EXPECT_GT(DefaultParticleMaterial()->mainTexture()->GetPixel(32, 32).a, 0.9f) << "solid centre";
}

}  // namespace
}  // namespace plat::test
