/*
 * Runs one there-and-back colour flash in real time each time the object is enabled, then
 * deactivates the object.
 */
#include "presentation/effects/AnimateImageAlpha.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void AnimateImageAlpha::OnEnable() { StartSequence(Flash()); }

plat::Sequence AnimateImageAlpha::Flash() {
    plat::Ref<plat::UiImage> target = image;
    auto blend = [target](plat::Color from, plat::Color to) {
        return [target, from, to](float k) {
            if (plat::UiImage* img = target.get()) img->color = plat::Color::Lerp(from, to, k);
        };
    };
    const plat::Color clearBlack(0, 0, 0, 0), white = plat::Color::White();
    co_await effects::Animate(timeTo, true, blend(clearBlack, white));
    co_await effects::Animate(timeTo, true, blend(white, clearBlack));
    // Deactivating comes last and readies the next flash, since OnEnable runs again only once the
    // object is reactivated.
    gameObject().SetActive(false);
}
