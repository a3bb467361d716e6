/*
 * Checks how keyframe lists are sampled and how clips are built from them. SampleKeys is run on
 * float, vector and rotation keys at times before, between and after the keys, with the
 * interpolation mode as an argument. The clip tests chain builder calls and then read back the
 * tracks, events and length. None of it needs an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/keyframes.h"
#include "platform/core/log.h"

namespace plat::test {
namespace {

// Unevenly spaced keys on one straight line of slope 10, so Linear must give ten times the time
// anywhere between the ends.
const std::vector<FloatKey> kRamp = {{0, 0}, {1, 10}, {3, 30}};

struct FloatCase {
    Interpolation mode;
    float time;
    float expected;
};

TEST(Keyframes, FloatSamplingByMode) {
    // Outside the keys the end values hold: -1 gives 0 and 9 gives 30. Linear at 2 is half-way
    // from key 1 to key 3, 10 + 0.5 * 20 = 20. Step keeps the last key reached, so 0.99 still
    // gives 0 and 1 gives 10.
    const FloatCase cases[] = {
        {Interpolation::Linear, -1, 0},    {Interpolation::Linear, 0, 0},
        {Interpolation::Linear, 0.5f, 5},  {Interpolation::Linear, 2, 20},
        {Interpolation::Linear, 9, 30},    {Interpolation::Step, 0.99f, 0},
        {Interpolation::Step, 1, 10},      {Interpolation::Step, 2.5f, 10},
        {Interpolation::Smooth, 0, 0},     {Interpolation::Smooth, 1, 10},
        {Interpolation::Smooth, 3, 30},    {Interpolation::Smooth, 4, 30},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SampleKeys(kRamp, c.time, c.mode), c.expected, 1e-4f)
            << "mode " << int(c.mode) << " at " << c.time;
}

TEST(Keyframes, SmoothIsFlatAtTheEndsAndFollowsTheSlopeInside) {
    // A straight ramp keeps a straight slope in its middle key but eases in and out at the ends.
    const std::vector<FloatKey> ramp = {{0, 0}, {1, 1}, {2, 2}};
    // On this ramp Linear would return the time itself, so a smaller value shows a slow start.
    EXPECT_LT(SampleKeys(ramp, 0.1f, Interpolation::Smooth), 0.1f) << "eases out of the first key";
    EXPECT_GT(SampleKeys(ramp, 1.9f, Interpolation::Smooth), 1.9f) << "eases into the last key";
    // The slope is measured across the middle key, over 0.02 s. Its neighbours give (2 - 0) / (2 -
    // 0) = 1.
    const float d = SampleKeys(ramp, 1.01f, Interpolation::Smooth) -
                    SampleKeys(ramp, 0.99f, Interpolation::Smooth);
    EXPECT_NEAR(d / 0.02f, 1.0f, 1e-2f) << "slope through the middle key is the neighbours'";
}

TEST(Keyframes, EmptyAndSingleKeyLists) {
    // An empty list samples to zero, and a single key gives its value at any time, even before the
    // key.
    EXPECT_EQ(SampleKeys(std::vector<FloatKey>{}, 1, Interpolation::Linear), 0);
    EXPECT_EQ(SampleKeys(std::vector<Vec3Key>{{2, Vec3(1, 2, 3)}}, 0, Interpolation::Smooth),
              Vec3(1, 2, 3));
}

TEST(Keyframes, RotationTakesTheShortWay) {
    // 350° and 10° about Y are 20° apart; the half-way rotation is 0°, not 180°.
    const std::vector<QuatKey> keys = {{0, Euler(0, 350, 0)}, {1, Euler(0, 10, 0)}};
    for (Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
        const Quat mid = SampleKeys(keys, 0.5f, mode);
        EXPECT_LT(Angle(mid, IdentityQuat()), 0.01f) << "mode " << int(mode);
    }
    // Keys written with opposite signs are the same rotation.
    const std::vector<QuatKey> flipped = {{0, Euler(0, 0, 0)}, {1, -Euler(0, 90, 0)}};
    // Blended as written, the negated key would lead the long way round; 45° shows that the signs
    // are matched first.
    EXPECT_NEAR(Angle(SampleKeys(flipped, 0.5f, Interpolation::Linear), Euler(0, 45, 0)), 0, 0.01f);
}

TEST(AnimationClipBuild, KeysAreSortedAndLengthFollowsThem) {
    auto clip = AnimationClip::Create("c");
    // The keys and events are given out of order on purpose. With no length set, the latest time
    // counts, here the event at 1.5 and not the key at 0.8.
    clip->Position("a", {{0.8f, Vec3(8)}, {0.2f, Vec3(2)}}).Event(1.5f, "late").Event(0.1f, "early");
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    ASSERT_EQ(clip->tracks().size(), 1u);
    EXPECT_FLOAT_EQ(clip->tracks()[0].vec3Keys[0].time, 0.2f);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].name, "early");
    clip->SetLength(2);
    EXPECT_FLOAT_EQ(clip->length(), 2);
}

TEST(AnimationClipBuild, TracksWithoutKeysOrSetterAreLeftOut) {
    LogCapture log;
    auto clip = AnimationClip::Create("c");
    // The first track has no keys; the second has a key but a property with empty functions. Each
    // is dropped with its own warning.
    clip->Position("a", {}).Float("a", FloatProperty{"alpha", {}, {}}, {{0, 1}});
    EXPECT_TRUE(clip->tracks().empty());
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace plat::test
