/*
 * StartEffect runs the endless Loop, which awaits one Turn after another so that each leg begins
 * where the last one ended. PauseEffect stops it through loop_ and puts the angle back to 0.
 */
#include "presentation/effects/UIShaker.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

namespace {

plat::Sequence Turn(plat::Transform* t, float from, float to, float seconds) {
    co_await effects::Animate(seconds, true, [t, from, to](float k) { t->SetLocalEulerAngles({0, 0, from + (to - from) * k}); });
}

}  // namespace

void UIShaker::OnEnable() {
    if (startAutomaticly) StartEffect();
}

void UIShaker::StartEffect() {
    if (!gameObject().activeInHierarchy()) return;
    loop_ = StartSequence(Loop());
}

void UIShaker::PauseEffect() {
    StopSequence(loop_);
    loop_ = {};
    transform().SetLocalEulerAngles({0, 0, 0});
}

plat::Sequence UIShaker::Loop() {
    plat::Transform* t = &transform();
    for (;;) {
        // At the default duration the legs take 0.15, 0.3 and 0.15 s; the middle one covers 24
        // degrees against 12, so the average pace is the same.
        co_await Turn(t, 0, fromAngle, duration / 4);
        co_await Turn(t, fromAngle, toAngle, duration / 2);
        co_await Turn(t, toAngle, 0, duration / 4);
        co_await plat::RealSeconds(delay);
    }
}
