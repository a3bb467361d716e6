// What particles are born with and how they move: colour, shapes, gravity, spaces, lifetime
// curves, seeded repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "tests/platform/particles/particle_test_support.h"

namespace plat::test {
namespace {

// These tests look at single particles to check the values they are born with and how those change
// each frame. Most configure a burst, play it, run one frame so that the burst fires, and read
// particles() directly. That first frame only gives birth: position, age and rotation still hold
// their starting values after it, so motion is measured over the time run afterwards. The last
// tests compare whole velocity lists to show that equal seeds give equal effects, then check the
// scale taken from parent objects.
class ParticleMotionTest : public ParticleFixture {};

TEST_F(ParticleMotionTest, StartColourAppliesToNewParticlesOnly) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 0);
        // The colour is changed at 0.1 s, between the two bursts. By 0.6 s both have fired, so 5
        // particles must still be red and 5 blue; recolouring live ones would leave no red.
        s.emission.bursts = {{0, 5, 5, 1, 0.01f}, {0.5f, 5, 5, 1, 0.01f}};
        s.SetStartColor(Color::Red());
    });
    ps->Play();
    RunSeconds(0.1);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->SetStartColor(Color::Blue());
    EXPECT_EQ(ps->startColor(), Color::Blue());
    RunSeconds(0.5);
    ASSERT_EQ(ps->particleCount(), 10);
    int red = 0, blue = 0;
    for (const Particle& p : ps->particles()) {
        red += p.color == Color::Red();
        blue += p.color == Color::Blue();
    }
    EXPECT_EQ(red, 5);
    EXPECT_EQ(blue, 5);
}

TEST_F(ParticleMotionTest, RandomStartColourLiesBetweenItsEnds) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 100);
        s.main.startColor = MinMaxColor(Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1));
    });
    ps->Play();
    RunFrames(1);
    float lo = 1, hi = 0;
    for (const Particle& p : ps->particles()) {
        // One random factor has to drive all channels together. Green ends at half of red, so red
        // 0.6 must come with green 0.3; a separate draw for each channel would break that ratio.
        EXPECT_NEAR(p.color.g, p.color.r * 0.5f, 1e-5f) << "on the line between the two colours";
        lo = std::min(lo, p.color.r);
        hi = std::max(hi, p.color.r);
    }
    // With 100 draws, some are all but sure to fall in the lowest and highest fifth of the range,
    // so a constant or narrowly spread colour fails here.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

// One row of the shape table. The angle is in degrees, and thickness 1 fills the radius while 0
// puts particles on the surface only.
struct ShapeCase {
    const char* name;
    ParticleShapeType type;
    float radius, angle, thickness;
};

TEST_F(ParticleMotionTest, ShapesPlaceAndAimParticles) {
    const ShapeCase cases[] = {
        {"point", ParticleShapeType::Point, 0, 0, 1},
        {"sphere", ParticleShapeType::Sphere, 2, 0, 1},
        {"sphere shell", ParticleShapeType::Sphere, 2, 0, 0},
        {"cone from a point", ParticleShapeType::Cone, 0, 30, 1},
        {"cone from a disc", ParticleShapeType::Cone, 1, 30, 1},
    };
    for (const auto& c : cases) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& s) {
            Burst(s, 300);
            s.main.startSpeed = 1;
            s.shape.type = c.type;
            s.shape.radius = c.radius;
            s.shape.angle = c.angle;
            s.shape.radiusThickness = c.thickness;
        });
        ps->Play();
        RunFrames(1);
        ASSERT_EQ(ps->particleCount(), 300) << c.name;
        int backwards = 0;
        for (const Particle& p : ps->particles()) {
            // The start speed of 1 keeps the velocity non-zero, which normalize needs.
            const Vec3 dir = glm::normalize(p.velocity);
            EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f) << c.name;
            backwards += dir.z < 0;
            switch (c.type) {
                case ParticleShapeType::Point:
                    EXPECT_LT(glm::length(p.position), 1e-5f) << c.name;
                    break;
                case ParticleShapeType::Sphere: {
                    const float r = glm::length(p.position);
                    EXPECT_LE(r, c.radius + 1e-4f) << c.name;
                    if (c.thickness == 0) {
                        EXPECT_NEAR(r, c.radius, 1e-4f) << c.name;
                    }
                    // Sphere particles fly away from the centre, so direction and position must
                    // not point against each other. The small negative limit absorbs rounding.
                    EXPECT_GT(glm::dot(dir, p.position), -1e-4f) << c.name << ": outward";
                    break;
                }
                case ParticleShapeType::Cone:
                    // Each direction stays within the cone's angle of forward, and the birth point
                    // lies on the flat base disc at z = 0, or at the origin when the radius is 0.
                    EXPECT_LE(Angle(dir, kForward), c.angle + 0.01f) << c.name;
                    EXPECT_NEAR(p.position.z, 0, 1e-5f) << c.name;
                    EXPECT_LE(glm::length(Vec2(p.position)), c.radius + 1e-4f) << c.name;
                    break;
            }
        }
        if (c.type == ParticleShapeType::Cone)
            EXPECT_EQ(backwards, 0) << c.name;
        else
            EXPECT_GT(backwards, 90) << c.name << ": every direction";
        engine().Destroy(&ps->gameObject());
        RunFrames(1);
    }
}

TEST_F(ParticleMotionTest, GravityPullsDown) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 1);
        s.main.gravityModifier = 1;
        s.main.simulationSpace = ParticleSpace::World;
    });
    ps->Play();
    // The frame that emits the particle is run separately, so that the following second is all
    // falling time.
    RunFrames(1);
    RunSeconds(1);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    // The exact fall after 1 s is 4.905. Stepping at 60 frames a second misses that by about 0.08,
    // which the tolerance of 0.15 covers.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.position.x, 0, 1e-6f);
}

TEST_F(ParticleMotionTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& s) {
            Burst(s, 1);
            s.main.simulationSpace = space;
        });
        ps->transform().SetPosition(Vec3(1, 0, 0));
        ps->Play();
        RunFrames(1);
        // The emitter moves after the birth at x = 1. A local particle is carried along to 5,
        // while a world-space one keeps the place where it was born.
        ps->transform().SetPosition(Vec3(5, 0, 0));
        RunFrames(1);
        const Vec3 at = ps->WorldPosition(ps->particles().at(0));
        EXPECT_NEAR(at.x, space == ParticleSpace::Local ? 5 : 1, 1e-5f);
        engine().Destroy(&ps->gameObject());
        RunFrames(1);
    }
}

TEST_F(ParticleMotionTest, WorldSpaceEmitsAlongTheObjectsAxes) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 20);
        s.main.startSpeed = 2;
        s.shape.type = ParticleShapeType::Cone;
        // Zero angle and zero radius narrow the cone to a single line, so every particle must
        // leave exactly along the object's forward axis.
        s.shape.angle = 0;
        s.shape.radius = 0;
        s.main.simulationSpace = ParticleSpace::World;
    });
    ps->transform().SetEulerAngles(Vec3(0, 90, 0));  // forward is now +X
    ps->Play();
    RunFrames(1);
    for (const Particle& p : ps->particles()) {
        // World-space particles store velocity in world axes, so the turned emitter gives the full
        // speed of 2 on x and nothing on z.
        EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
        EXPECT_NEAR(p.velocity.z, 0, 1e-4f);
    }
}

TEST_F(ParticleMotionTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 1);
        s.main.startLifetime = 1;
        s.main.startSize = 2;
        s.SetStartColor(Color(1, 0.5f, 1, 1));
        s.colorOverLifetime.enabled = true;
        s.colorOverLifetime.gradient.keys = {{0, Color::White()}, {1, Color(0, 0, 0, 0)}};
        s.sizeOverLifetime.enabled = true;
        s.sizeOverLifetime.curve.keys = {{0, 1}, {1, 0}};
    });
    ps->Play();
    RunFrames(1);
    const Particle& born = ps->particles().at(0);
    // At age 0 both curves stand at full value, so the particle shows its plain start size and
    // colour.
    EXPECT_FLOAT_EQ(born.size, 2);
    EXPECT_EQ(born.color, Color(1, 0.5f, 1, 1));
    // Thirty frames are 0.5 s, half of the 1 s life, where both curves stand at one half. They
    // multiply the start values rather than replace them: size 2 becomes 1 and green 0.5 becomes
    // 0.25.
    RunFrames(30);
    const Particle& mid = ps->particles().at(0);
    EXPECT_NEAR(mid.age, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.size, 1, 1e-3f);
    EXPECT_NEAR(mid.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(mid.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleMotionTest, RotationTurnsAtItsAngularVelocity) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 1);
        s.main.startRotation = 10;
        s.main.angularVelocity = 90;
    });
    ps->Play();
    RunFrames(1);
    RunSeconds(1);
    // 10 degrees at birth plus 90 degrees per second for 1 s gives 100. One extra frame of turning
    // would add 1.5 degrees and fail the check.
    EXPECT_NEAR(ps->particles().at(0).rotation, 100, 0.01f);
}

std::vector<Vec3> Velocities(const ParticleSystem& ps) {
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.velocity);
    return out;
}

// Draws a random speed as well as a random direction for each particle, so a change in the random
// sequence shows up in the velocities.
void Spray(ParticleSystem& s) {
    Burst(s, 20);
    s.main.startSpeed = MinMaxFloat(1, 4);
    s.shape.type = ParticleShapeType::Sphere;
}

TEST_F(ParticleMotionTest, SeededRandomRepeatsTheEffect) {
    // Seeding comes before MakeSystem, so whatever creating and playing the system draws from the
    // shared generator repeats as well.
    Random::Seed(42);
    ParticleSystem* a = MakeSystem(Spray);
    a->Play();
    RunFrames(1);
    const auto first = Velocities(*a);

    Random::Seed(42);
    ParticleSystem* b = MakeSystem(Spray);
    b->Play();
    RunFrames(1);
    EXPECT_EQ(Velocities(*b), first) << "same seed, same effect";

    Random::Seed(43);
    ParticleSystem* c = MakeSystem(Spray);
    c->Play();
    RunFrames(1);
    EXPECT_NE(Velocities(*c), first);
}

TEST_F(ParticleMotionTest, FixedSeedRepeatsOnEveryPlayFromRest) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Spray(s);
        s.useAutoRandomSeed = false;
        s.randomSeed = 7;
    });
    ps->Play();
    RunFrames(1);
    const auto first = Velocities(*ps);
    // The clear brings the system back to rest, and the next Play then starts again from its own
    // fixed seed. The extra draw from the shared generator in between must not alter the result.
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    Random::value();  // the game's own draws do not matter
    ps->Play();
    RunFrames(1);
    EXPECT_EQ(Velocities(*ps), first);
}

TEST_F(ParticleMotionTest, HierarchyScaleShrinksSizes) {
    GameObject* canvas = engine().CreateObject("canvas");
    canvas->transform().SetLocalScale(Vec3(0.01f));
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) { Burst(s, 1); }, canvas);
    EXPECT_FLOAT_EQ(ps->HierarchyScale(), 0.01f);
    // The setting is read at the time of the call: with it off the parent's 0.01 is ignored and
    // the scale is 1, without a frame having to run.
    ps->main.scaleWithHierarchy = false;
    EXPECT_FLOAT_EQ(ps->HierarchyScale(), 1);
}

}  // namespace
}  // namespace plat::test
