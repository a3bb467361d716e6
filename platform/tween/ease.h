#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to the share of the
// change applied. Every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic curves
// overshoot in between. Out-quad is the default of every tween.
#include <cstdint>

namespace plat {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    kCount
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {
float EaseCurve(Ease ease, float t);  // t strictly inside (0, 1)
}

// The eased share for progress t; t is clamped to [0, 1]. The default curve is inline: it runs
// for most tweens every frame.
inline float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::OutQuad) return t * (2.0f - t);
    if (ease == Ease::Linear) return t;
    return detail::EaseCurve(ease, t);
}

// "OutQuad" and so on; "?" for values out of range.
const char* EaseName(Ease ease);

}  // namespace plat
