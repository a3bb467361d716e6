/*
 * Plays a two-way colour flash on an image in game time. Both public effects go through Flash,
 * which keeps a single running sequence in flash_, and Run does the blending.
 */
#include "presentation/effects/DamageImageEffect.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void DamageImageEffect::Awake() {
    if (!myimage) myimage = gameObject().GetComponent<plat::UiImage>();
}

void DamageImageEffect::DamageEffect() { Flash(colorTranspaarent, myColor); }
void DamageImageEffect::GoldEffect() { Flash(colorTranspaarent2, myColor2); }

void DamageImageEffect::Flash(plat::Color clear, plat::Color full) {
    if (!gameObject().activeInHierarchy()) return;
    // The old flash must end first, or two sequences would write the image's colour in the same
    // frames.
    StopSequence(flash_);
    flash_ = StartSequence(Run(clear, full));
}

plat::Sequence DamageImageEffect::Run(plat::Color clear, plat::Color full) {
    plat::Ref<plat::UiImage> target = myimage;
    auto blend = [target](plat::Color from, plat::Color to) {
        return [target, from, to](float k) {
            if (plat::UiImage* img = target.get()) img->color = plat::Color::Lerp(from, to, k);
        };
    };
    co_await effects::Animate(duration, false, blend(clear, full));
    co_await effects::Animate(duration, false, blend(full, clear));
}
