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
    transform().SetLocalScale(plat::Vec3(1.0f));
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

plat::Sequence UIPulsingEffect::Loop() {
    plat::Transform* t = &transform();
    for (;;) {
        const float top = scaleMultiplier;
        co_await effects::Animate(duration / 2, true, [t, top](float k) { t->SetLocalScale(plat::Vec3(1 + (top - 1) * k)); });
        co_await effects::Animate(duration / 2, true, [t, top](float k) { t->SetLocalScale(plat::Vec3(top + (1 - top) * k)); });
        co_await plat::RealSeconds(delay);
    }
}
