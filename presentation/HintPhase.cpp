/*
 * Times a hint phase frame by frame and turns its timer into a 0 to 1 share.
 */
#include "presentation/HintPhase.h"

#include "platform/core/time.h"
#include "platform/math/math.h"

namespace hint {

plat::Sequence Phase(double length, std::function<void(float t)> apply) {
    double t = 0;
    for (;;) {
        apply(float(t));
        co_await plat::NextFrame();
        // Tested before t grows, so the last call has reached the length: 0.2 second frames over
        // 0.3 give 0, 0.2, 0.4.
        if (t >= length) break;
        t += plat::Time::deltaTime();
    }
}

float Factor(float t, float length) { return length > 0 ? plat::Clamp01(t / length) : 1.0f; }

}  // namespace hint
