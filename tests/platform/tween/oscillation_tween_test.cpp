/*
 * Checks punches and shakes, which swing a transform value around its start and bring it back. The
 * shape functions are tested first on plain numbers, then whole tweens are stepped frame by frame,
 * where 60 frames make one second. The tween tests watch the offset from the start while the swing
 * runs and then ask for the start value back with exact equality. Shakes draw on the shared Random
 * state, so the tests that depend on a particular sequence seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/tween/oscillation.h"
#include "tests/platform/tween/tween_test_support.h"

namespace plat::test {
namespace {

using Oscillation = TweenTest;

// With six half-swings, number k peaks at time (k + 0.5) / 6 and its height falls by a sixth each
// time: k = 1 is at 0.25 with -5/6.
TEST(PunchShape, SwingsTowardThePunchFirstAndShrinks) {
    const int n = 6;
    EXPECT_EQ(PunchShape(0.0f, n, 1.0f), 0.0f);
    EXPECT_EQ(PunchShape(1.0f, n, 1.0f), 0.0f);
    // Peaks in the middle of each half-swing: 1, -5/6, 4/6, ...
    for (int k = 0; k < n; ++k) {
        float peak = PunchShape((float(k) + 0.5f) / float(n), n, 1.0f);
        float expected = float(n - k) / float(n) * (k % 2 == 0 ? 1.0f : -1.0f);
        EXPECT_NEAR(peak, expected, 1e-5f) << k;
    }
    // No elasticity: never past the start.
    for (int i = 0; i <= 1000; ++i) EXPECT_GE(PunchShape(float(i) / 1000.0f, n, 0.0f), 0.0f);
}

// The count is vibrato times seconds, but at least 2, so that there is one swing out and one back:
// 10 * 0.2 gives 2, while 1 * 1 gives 1 and is raised to 2.
TEST(OscillationShape, SegmentsFollowVibratoPerSecondWithAFloorOfTwo) {
    EXPECT_EQ(OscillationSegments(10, 1.0f), 10);
    EXPECT_EQ(OscillationSegments(10, 0.2f), 2);
    EXPECT_EQ(OscillationSegments(4, 1.0f), 4);
    EXPECT_EQ(OscillationSegments(1, 1.0f), 2);
    EXPECT_EQ(OscillationSegments(0, 5.0f), 2);
}

struct PunchCase {
    const char* name;
    int vibrato;
    // At 1 the value swings past the start to the far side; at 0 it stays on the punch's side.
    float elasticity;
};

TEST_F(Oscillation, PunchPositionOscillatesAndReturnsExactlyToTheStart) {
    for (PunchCase c : {PunchCase{"elastic", 10, 1.0f}, PunchCase{"stiff", 10, 0.0f},
                        PunchCase{"one swing", 1, 1.0f}}) {
        SCOPED_TRACE(c.name);
        GameObject* o = MakeObject();
        // Fractions that floats cannot hold exactly, so adding and removing an offset could leave
        // an error that the exact comparison at the end would show.
        const Vec3 start(0.3f, -1.7f, 2.1f);
        const Vec3 punch(0, 75, 0);
        o->transform().SetLocalPosition(start);
        int done = 0;
        TweenPunchPosition(*o, punch, 1.0f, c.vibrato, c.elasticity).OnComplete([&] { ++done; });
        float highest = 0, lowest = 0;
        int crossings = 0;
        float previous = 0;
        for (int f = 0; f < 60; ++f) {
            RunFrames(1);
            Vec3 off = o->transform().localPosition() - start;
            EXPECT_NEAR(off.x, 0.0f, 1e-4f);
            EXPECT_NEAR(off.z, 0.0f, 1e-4f);
            if (f == 0) {  // toward the punch first
                EXPECT_GT(off.y, 0.0f);
            }
            highest = std::max(highest, off.y);
            lowest = std::min(lowest, off.y);
            // Counts a change of side only between offsets clearly away from zero. Since previous
            // keeps the last such offset, a frame that lands near the start does not hide a
            // crossing: 5, 0.0004, -4 counts as one.
            if ((previous > 1e-3f && off.y < -1e-3f) || (previous < -1e-3f && off.y > 1e-3f))
                ++crossings;
            if (std::fabs(off.y) > 1e-3f) previous = off.y;
        }
        EXPECT_EQ(o->transform().localPosition(), start);
        EXPECT_EQ(done, 1);
        EXPECT_LE(highest, 75.0f + 1e-3f);
        EXPECT_GT(highest, 60.0f);  // the first swing reaches (nearly) the full punch
        if (c.elasticity == 0.0f) {
            EXPECT_GE(lowest, -1e-3f);
            EXPECT_EQ(crossings, 0);
        } else {
            // This holds for a vibrato of 1 as well, because the floor of two half-swings gives it
            // a swing back.
            EXPECT_LT(lowest, -10.0f);
            EXPECT_GE(crossings, 1);
        }
        // Ten half-swings change side nine times; asking for eight leaves room for one that the
        // frames miss.
        if (c.vibrato == 10 && c.elasticity == 1.0f) {
            EXPECT_GE(crossings, 8);
        }
    }
}

TEST_F(Oscillation, PunchScaleAndRotationReturnExactly) {
    GameObject* o = MakeObject();
    o->transform().SetLocalScale(Vec3(0.8f, 1.2f, 1.0f));
    const Quat rot = Euler(10, 20, 30);
    o->transform().SetLocalRotation(rot);
    // The end is compared with the rotation read back here, so the test does not depend on the
    // setter keeping the quaternion bit for bit.
    const Quat stored = o->transform().localRotation();
    // The scale punch ends after 18 frames and the rotation after 30, so the scale must also hold
    // its start value while the other tween is still running.
    TweenPunchScale(*o, Vec3(0.15f), 0.3f, 10, 1.0f);
    TweenPunchRotation(*o, Vec3(0, 0, 20), 0.5f, 10, 1.0f);
    float largestTurn = 0;
    bool grew = false;
    for (int f = 0; f < 30; ++f) {
        RunFrames(1);
        largestTurn = std::max(largestTurn, Angle(o->transform().localRotation(), stored));
        if (o->transform().localScale().x > 0.8f + 0.05f) grew = true;
    }
    EXPECT_TRUE(grew);
    EXPECT_GT(largestTurn, 10.0f);
    EXPECT_LE(largestTurn, 20.01f);
    EXPECT_EQ(o->transform().localScale(), Vec3(0.8f, 1.2f, 1.0f));
    EXPECT_EQ(o->transform().localRotation(), stored);
}

TEST_F(Oscillation, ShakeStaysWithinStrengthAndEndsExactlyAtTheStart) {
    GameObject* o = MakeObject();
    const Vec3 start(5, 6, 7);
    o->transform().SetLocalPosition(start);
    const Vec3 strength(3, 1, 0);  // z never moves
    int done = 0;
    TweenShakePosition(*o, 1.0f, strength, {.vibrato = 10, .randomness = 90, .fadeOut = true})
        .OnComplete([&] { ++done; });
    float early = 0, late = 0;
    bool moved = false;
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        Vec3 off = o->transform().localPosition() - start;
        EXPECT_LE(std::fabs(off.x), strength.x + 1e-4f);
        EXPECT_LE(std::fabs(off.y), strength.y + 1e-4f);
        EXPECT_EQ(off.z, 0.0f);
        if (glm::length(off) > 0.1f) moved = true;
        // Compares the largest offset of the first quarter second with that of frames 49 to 59.
        // The 60th frame is left out, as it is the end and is checked by itself below.
        if (f < 15) early = std::max(early, glm::length(off));
        if (f >= 48 && f < 59) late = std::max(late, glm::length(off));
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(late, early);  // fading out
    EXPECT_EQ(o->transform().localPosition(), start);
    EXPECT_EQ(done, 1);
}

TEST_F(Oscillation, ShakeReversesRoughlyAtEveryWaypoint) {
    Random::Seed(99);
    std::vector<Vec3> offsets;
    BuildShakeOffsets(offsets, 20, Vec3(1), 30.0f, false);
    ASSERT_EQ(offsets.size(), 21u);
    EXPECT_EQ(offsets.front(), Vec3(0.0f));
    EXPECT_EQ(offsets.back(), Vec3(0.0f));
    // Starts at 2 because offset 0 is the zero vector and has no direction to reverse, and stops
    // before the last, which is zero too. Equal strength on the axes and no fade make the expected
    // length 1 throughout.
    for (size_t i = 2; i + 1 < offsets.size(); ++i) {
        // Within 30 degrees of straight back: the angle between them is at least 150.
        EXPECT_GT(Angle(offsets[i], offsets[i - 1]), 150.0f - 0.1f) << i;
        EXPECT_NEAR(glm::length(offsets[i]), 1.0f, 1e-4f);
    }
}

TEST_F(Oscillation, ShakeIsRepeatableWithTheSameSeed) {
    auto run = [&] {
        // Seeding comes before the tween is made, in each run, so that both runs draw the same
        // random numbers.
        Random::Seed(5);
        GameObject* o = MakeObject();
        TweenShakeRotation(*o, 0.5f, Vec3(0, 0, 15));
        std::vector<Quat> seen;
        for (int f = 0; f < 30; ++f) {
            RunFrames(1);
            seen.push_back(o->transform().localRotation());
        }
        EXPECT_EQ(o->transform().localRotation(), IdentityQuat());
        return seen;
    };
    std::vector<Quat> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    // Two runs in which nothing moved would also be equal, so the shake must turn by more than a
    // degree somewhere.
    float largest = 0;
    for (Quat q : a) largest = std::max(largest, Angle(q, IdentityQuat()));
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 15.01f);
}

TEST_F(Oscillation, ShakeScaleWithoutFadeEndsAtTheStart) {
    GameObject* o = MakeObject();
    o->transform().SetLocalScale(Vec3(2));
    TweenShakeScale(*o, 0.4f, Vec3(0.5f), {.fadeOut = false});
    // 24 frames are the full 0.4 seconds. Without a fade the swings do not die down, yet the last
    // step must still land on the start.
    RunFrames(24);
    EXPECT_EQ(o->transform().localScale(), Vec3(2));
}

}  // namespace
}  // namespace plat::test
