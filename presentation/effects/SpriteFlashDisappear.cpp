/*
 * OnEnable settles which renderer to use and starts Flash, which awaits its blends one after
 * another. Four flashes take 4 x 0.8 s, and with the 0.5 s fade the whole lasts 3.7 s.
 */
#include "presentation/effects/SpriteFlashDisappear.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void SpriteFlashDisappear::OnEnable() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<plat::SpriteRenderer>();
    StartSequence(Flash());
}

plat::Sequence SpriteFlashDisappear::Flash() {
    plat::Ref<plat::SpriteRenderer> target = spriteRenderer;
    // Builds the step function for one blend; everything is captured by value, so the step does
    // not lean on this component's fields.
    auto blend = [target](plat::Color from, plat::Color to) {
        return [target, from, to](float k) {
            if (plat::SpriteRenderer* s = target.get()) s->SetColor(plat::Color::Lerp(from, to, k));
        };
    };
    const plat::Color white = plat::Color::White(), half(1, 1, 1, 0.5f), clearBlack(0, 0, 0, 0);
    for (int i = 0; i < flashesCount; ++i) {
        co_await effects::Animate(0.4f, false, blend(white, half));
        co_await effects::Animate(0.4f, false, blend(half, white));
    }
    co_await effects::Animate(0.5f, false, blend(white, clearBlack));
}
