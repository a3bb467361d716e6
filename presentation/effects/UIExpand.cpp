/*
 * OnEnable reads the current scale and passes it to an endless loop as the scale to return to.
 */
#include "presentation/effects/UIExpand.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void UIExpand::OnEnable() { StartSequence(Loop(transform().localScale())); }

plat::Sequence UIExpand::Loop(plat::Vec3 rest) {
    plat::Transform* t = &transform();
    for (;;) {
        // Read once a round, so a change to toSize in mid-round cannot make the way back start
        // from another scale.
        const plat::Vec3 big = toSize;
        co_await effects::Animate(duration, false, [t, rest, big](float k) { t->SetLocalScale(rest + (big - rest) * k); });
        co_await effects::Animate(duration, false, [t, rest, big](float k) { t->SetLocalScale(big + (rest - big) * k); });
        co_await plat::Seconds(delay);
    }
}
