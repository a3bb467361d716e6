#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to the share of the
// change applied. Every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic curves
// overshoot in between. Out-quad is the default of every tween.
#include <cstdint>

namespace plat {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    kCount
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for progress t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

// "OutQuad" and so on; "?" for values out of range.
const char* EaseName(Ease ease);

}  // namespace plat
