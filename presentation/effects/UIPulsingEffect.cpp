/*
 * StartEffect, called by hand or from OnEnable, runs the endless Loop and keeps its handle for
 * PauseEffect. ChangeDuration only writes fields, which Loop reads as each cycle begins.
 */
#include "presentation/effects/UIPulsingEffect.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void UIPulsingEffect::OnEnable() {
    if (startAutomaticly) StartEffect();
}

void UIPulsingEffect::StartEffect() {
    if (!gameObject().activeInHierarchy()) return;
    loop_ = StartSequence(Loop());
}

void UIPulsingEffect::PauseEffect() {
    StopSequence(loop_);
    loop_ = {};
    // Stopping leaves the scale where the last step put it, so it is set back by hand.
    transform().SetLocalScale(plat::Vec3(1.0f));
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

plat::Sequence UIPulsingEffect::Loop() {
    plat::Transform* t = &transform();
    for (;;) {
        // A cycle keeps the timing it started with; a change takes over at the next one.
        const float top = scaleMultiplier, half = duration / 2, rest = delay;
        // With a top of 1.15, k = 0.5 gives 1 + 0.15 x 0.5 = 1.075.
        co_await effects::Animate(half, true, [t, top](float k) { t->SetLocalScale(plat::Vec3(1 + (top - 1) * k)); });
        co_await effects::Animate(half, true, [t, top](float k) { t->SetLocalScale(plat::Vec3(top + (1 - top) * k)); });
        co_await plat::RealSeconds(rest);
    }
}
