/*
 * Drives a callback with eased progress, one call per frame.
 */
#include "presentation/effects/EffectTiming.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace effects {

float FrameSeconds(bool realTime) {
    const auto& clock = plat::Engine::Current().clock();
    return realTime ? clock.unscaledDeltaTime : clock.deltaTime;
}

plat::Sequence Animate(float seconds, bool realTime, std::function<void(float)> apply, plat::Ease ease) {
    // Avoids dividing by zero: the end state is applied at once, without waiting a frame.
    if (seconds <= 0) {
        apply(1.0f);
        co_return;
    }
    float t = 0;
    apply(0.0f);
    while (t < seconds) {
        co_await plat::NextFrame();
        t += FrameSeconds(realTime);
        // The cap keeps a long last frame from overshooting 1.
        apply(plat::EaseValue(ease, std::min(1.0f, t / seconds)));
    }
}

}  // namespace effects
