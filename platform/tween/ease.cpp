/*
 * Computes easing curves that map progress t, normally 0 to 1, to an eased fraction, and gives
 * each curve a printable name. One switch holds the formulas, with small helpers for the power and
 * bounce families. Out curves are their In curves turned about the point (0.5, 0.5), and in-out
 * curves join two half-size pieces at t = 0.5. Nothing here clamps t or the result, and the
 * functions keep no changing state.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace plat {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
// Multiplies 10t inside the sine, so one full swing takes 0.3 of the tween; the in-out factor
// below multiplies 20t and gives 0.225.
constexpr float kElastic = 2.0f * kPiF / 3.0f;  // period of the elastic curves
constexpr float kElasticInOut = 2.0f * kPiF / 4.5f;

// Four parabolas with the same steepness, each shifted to its own low point. As n equals d
// squared, neighbouring arcs meet at 1. For t = 0.5 the second arc applies: t becomes about
// -0.0455 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Multiplies n - 1 times, so n must be at least 1; a smaller n would return t itself.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out of a power curve.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) brings this half to 0.5 at the middle, where the other half starts: for n
    // = 3, 4 * 0.125 = 0.5. At t = 0.75 the second half gives 1 - 0.125 * 0.5 = 0.9375.
    if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

float detail::EaseCurve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The same as 1 - (1 - t)^2, multiplied out.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPiF * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPiF * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1.0f) * 0.5f;
        case Ease::InExpo:
            // Gives 2^-10, about 0.001, at t = 0 and exactly 1 at t = 1.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // The circle formulas need t within 0 to 1; here t above 1 would put a negative number
            // under the root.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                       : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InBack:
            // Dips below zero before rising: t = 0.5 gives about -0.088, so callers must accept
            // values outside 0 to 1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            // Both halves reach 0.5 at u = 1 whatever the overshoot constant, because its terms
            // cancel there.
            if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve ends on 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                                  0.5f
                            : std::exp2(-20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the bounce at double speed and half height, the first one reversed: t
            // = 0.25 gives (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::kCount:
            break;
    }
    // Reached for kCount or a value outside the enum, which then behave as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    static const char* const names[] = {
        "Linear",     "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",
        "InOutCubic", "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",  "OutQuint",
        "InOutQuint", "InSine",    "OutSine",    "InOutSine",    "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    // Checks only the number of names; their order must be kept in step with the enum by hand.
    static_assert(sizeof(names) / sizeof(names[0]) == size_t(Ease::kCount));
    // A negative value turns into a huge index here, so the one upper bound check covers it too.
    auto i = size_t(ease);
    return i < size_t(Ease::kCount) ? names[i] : "?";
}

}  // namespace plat
