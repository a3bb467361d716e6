/*
 * Samples EaseValue across the time range and compares the results with the rules the curves must
 * keep and with worked values. Two tests walk the Ease values as integers from zero up to kCount,
 * so a curve added before kCount is covered without further work. The helpers exempt some curves
 * from the stricter rules: a new curve that bounces or leaves the range from 0 to 1 has to be
 * added to the matching one.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

// These curves fall back on their way up, so they are spared the rising check but must still stay
// in range.
bool Bounces(Ease e) {
    return e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce;
}

bool Overshoots(Ease e) {
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack ||
           e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < int(Ease::kCount); ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(EaseName(e));
        // Exact comparison on purpose: the ends may not carry even a rounding error, and times
        // outside 0 to 1 give the end values.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    }
}

TEST(Ease, CurvesWithoutOvershootStayInRangeAndRiseUnlessTheyBounce) {
    for (int i = 0; i < int(Ease::kCount); ++i) {
        Ease e = Ease(i);
        if (Overshoots(e)) continue;
        SCOPED_TRACE(EaseName(e));
        float previous = 0.0f;
        for (int k = 1; k <= 1000; ++k) {
            float v = EaseValue(e, float(k) / 1000.0f);
            if (!Bounces(e)) {
                EXPECT_GE(v, previous - 1e-6f) << "at " << k;
            }
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1.0f + 1e-6f);
            previous = v;
        }
    }
}

TEST(Ease, BackAndElasticCurvesOvershoot) {
    // Gives the lowest and highest value over 999 inner samples. Starting from 0 and 1 means a
    // curve that stays in range yields exactly that pair.
    auto range = [](Ease e) {
        float lo = 0, hi = 1;
        for (int k = 1; k < 1000; ++k) {
            float v = EaseValue(e, float(k) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair(lo, hi);
    };
    EXPECT_LT(range(Ease::InBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(range(Ease::InElastic).first, -0.1f);
}

struct Known {
    Ease ease;
    float t;
    float value;
};

TEST(Ease, KnownValues) {
    // The numbers follow from the formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5, or
    // 0.234375.
    const Known cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Known& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
    }
}

TEST(Ease, InOutCurvesAreSymmetric) {
    const Ease inOut[] = {Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutSine,  Ease::InOutExpo,
                          Ease::InOutCirc,  Ease::InOutBack,  Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(EaseName(e));
        // The second half mirrors the first: InOutQuad gives 0.02 at 0.1 and 0.98 at 0.9, which
        // add up to 1.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f})
            EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace plat
