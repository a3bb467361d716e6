/*
 * StartEffect replaces a spin under way, while PauseEffect leaves the angle and scale as they
 * stand.
 */
#include "presentation/effects/UIRotateScale.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void UIRotateScale::StartEffect() {
    if (!gameObject().activeInHierarchy()) return;
    StopSequence(spin_);
    spin_ = StartSequence(Spin());
}

void UIRotateScale::PauseEffect() {
    StopSequence(spin_);
    spin_ = {};
}

plat::Sequence UIRotateScale::Spin() {
    float t = 0;
    while (t < duration) {
        const float dt = effects::FrameSeconds(false);
        if (plat::RectTransform* r = image.get()) {
            // With a duration of 1.5 the rate falls from 750 degrees a second towards 0.
            r->transform().Rotate(plat::Vec3(0, 0, 1), dt * (duration - t) * 500.0f);
            r->transform().SetLocalScale(plat::Vec3(t / duration));
        }
        t += dt;
        co_await plat::NextFrame();
    }
    // In the loop t stays below duration, so full size is reached only here.
    if (plat::RectTransform* r = image.get()) r->transform().SetLocalScale(plat::Vec3(1.0f));
}
