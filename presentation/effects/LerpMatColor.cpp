/*
 * Each enable starts a sequence that fades the material in. The renderer is looked up once and
 * then checked through its Ref at every step, so one that has gone is skipped.
 */
#include "presentation/effects/LerpMatColor.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "presentation/effects/EffectTiming.h"

void LerpMatColor::OnEnable() { StartSequence(Light()); }

plat::Sequence LerpMatColor::Light() {
    plat::Ref<plat::Renderer> renderer = gameObject().GetComponent<plat::Renderer>();
    if (!renderer) co_return;
    co_await effects::Animate(kSeconds, false, [renderer](float k) {
        if (plat::Renderer* r = renderer.get())
            if (auto m = r->material()) m->SetColor(plat::Color::Lerp(plat::Color(0, 0, 0, 0), plat::Color::White(), k));
    }, plat::Ease::Linear);
}
