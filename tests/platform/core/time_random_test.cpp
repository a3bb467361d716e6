/*
 * Checks the frame clock, the fixed physics step and the seeded random source. The time tests
 * advance the fixture's engine by frames or seconds; the random test needs no engine and reseeds
 * the state behind Random's static calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {
namespace {

class TimeTest : public EngineFixture {};

TEST_F(TimeTest, FixedFrameTimeAndScale) {
    RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(kFrameTime));
    Time::SetTimeScale(0.5f);
    RunFrames(60);
    // Sixty half-speed frames add 0.5 s to the first second, while the unscaled clock gains a full
    // one.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(kFrameTime * 0.5));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), float(kFrameTime));
}

TEST_F(TimeTest, PhysicsStepsAreFixedAtTwoHundredthsOfASecond) {
    int steps = 0;
    engine().AddHook(FramePhase::FixedStep, [&] {
        ++steps;
        // Inside this hook deltaTime must read as the step, not the frame; 1 s / 0.02 s gives 50
        // steps.
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    });
    RunSeconds(1.0);
    EXPECT_EQ(steps, 50);
}

TEST(RandomSource, RangesFollowTheConventionAndSeedsRepeat) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "integer ranges exclude max";
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::Seed(99);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

}  // namespace
}  // namespace plat::test
