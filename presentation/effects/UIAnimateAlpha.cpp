/*
 * Runs one endless fade loop between enable and disable, with its handle in loop_ so that either
 * call can stop it.
 */
#include "presentation/effects/UIAnimateAlpha.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "presentation/effects/EffectTiming.h"

void UIAnimateAlpha::OnEnable() {
    StopSequence(loop_);
    loop_ = StartSequence(Loop());
}

void UIAnimateAlpha::OnDisable() {
    StopSequence(loop_);
    loop_ = {};
}

plat::Sequence UIAnimateAlpha::Loop() {
    // Copied when the loop starts, so a change of image takes hold at the next enable.
    plat::Ref<plat::UiImage> target = image;
    auto alpha = [target](float from, float to) {
        return [target, from, to](float k) {
            if (plat::UiImage* img = target.get()) img->color = plat::Color(1, 1, 1, from + (to - from) * k);
        };
    };
    for (;;) {
        // From the second round on the image has just faded out here, so the jump to a new angle
        // does not show.
        if (plat::UiImage* img = target.get())
            img->transform().SetLocalEulerAngles({0, 0, float(plat::Random::Range(0, 360))});
        co_await effects::Animate(plat::Random::Range(1.0f, 3.0f), false, alpha(0, 1));
        co_await effects::Animate(plat::Random::Range(1.0f, 3.0f), false, alpha(1, 0));
    }
}
