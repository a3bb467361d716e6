/*
 * Moves three bars' x scale at different speeds, in one of two ways. The one-value form starts a
 * separate tween per bar from its present scale, while the from-to form runs one Follow sequence
 * that sets all three bars itself.
 */
#include "presentation/effects/HealthSlider.h"

#include <algorithm>

#include "platform/tween/tweens.h"
#include "presentation/effects/EffectTiming.h"

namespace {

void SetX(const plat::Ref<plat::GameObject>& bar, float x) {
    if (plat::GameObject* o = bar.get()) {
        plat::Vec3 s = o->transform().localScale();
        s.x = x;
        o->transform().SetLocalScale(s);
    }
}

}  // namespace

void HealthSlider::ChangeHealthValue(float value) {
    if (!gameObject().activeInHierarchy()) return;
    const std::pair<const plat::Ref<plat::GameObject>*, float> bars[] = {
        {&mainHealthSlider, 0.3f}, {&secondSlider, 0.5f}, {&thirdSlider, 0.7f}};
    for (auto [bar, seconds] : bars)
        if (plat::GameObject* o = bar->get()) plat::TweenScaleX(*o, value, seconds);
}

void HealthSlider::ChangeHealthValue(float from, float to, float delayTime) {
    if (!gameObject().activeInHierarchy()) return;
    StartSequence(Follow(from, to, delayTime));
}

plat::Sequence HealthSlider::Follow(float from, float to, float delayTime) {
    co_await plat::Seconds(delayTime);
    float t = 0;
    while (t < 0.75f) {
        // Capping t at 0.75 makes the last pass land the slowest bar exactly on `to`.
        t = std::min(0.75f, t + effects::FrameSeconds(false));
        SetX(mainHealthSlider, from + (to - from) * std::min(1.0f, t / 0.3f));
        // Full at 0.5 s; at t = 0.3 the three bars are 1, 0.6 and 0.4 of the way.
        SetX(secondSlider, from + (to - from) * std::min(1.0f, 2 * t));
        SetX(thirdSlider, from + (to - from) * std::min(1.0f, t / 0.75f));
        if (t >= 0.75f) break;
        co_await plat::NextFrame();
    }
}
