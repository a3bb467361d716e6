/*
 * Moves values over game time in sequences that wake once a frame, so the length of a move does
 * not depend on the frame rate. Each wait is followed by a liveness test before the setter runs,
 * because the target may have gone meanwhile. FloatTo rides on Vec3To, while the punch has its own
 * curve.
 */
#include "core/Motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace motion {

// Fast first, slow at the end: at t = 0.5 the result is already 1 - 0.5 * 0.5 = 0.75.
float EaseOutQuad(float t) {
    t = plat::Clamp01(t);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

plat::Sequence Vec3To(std::function<bool()> alive, std::function<plat::Vec3()> get,
                      std::function<void(plat::Vec3)> set, plat::Vec3 to, float seconds) {
    if (!alive()) co_return;
    const plat::Vec3 from = get();
    const double start = plat::Time::timeAsDouble();
    for (;;) {
        co_await plat::NextFrame();
        if (!alive()) co_return;
        const double elapsed = plat::Time::timeAsDouble() - start;
        // Testing for a zero duration first keeps the division below from ever seeing one.
        if (seconds <= 0 || elapsed >= seconds - 1e-9) {
            set(to);
            co_return;
        }
        set(plat::Lerp(from, to, EaseOutQuad(float(elapsed / seconds))));
    }
}

plat::Sequence FloatTo(std::function<bool()> alive, std::function<float()> get,
                       std::function<void(float)> set, float to, float seconds) {
    co_await Vec3To(
        std::move(alive), [get] { return plat::Vec3(get(), 0, 0); },
        [set](plat::Vec3 v) { set(v.x); }, plat::Vec3(to, 0, 0), seconds);
}

plat::Sequence PunchVec3(std::function<bool()> alive, std::function<void(plat::Vec3)> set,
                         plat::Vec3 base, plat::Vec3 punch, float seconds) {
    const double start = plat::Time::timeAsDouble();
    for (;;) {
        co_await plat::NextFrame();
        if (!alive()) co_return;
        const float t = float((plat::Time::timeAsDouble() - start) / std::max(seconds, 1e-6f));
        // At half time the offset is sin(90 degrees) * 0.5, half of `punch`; the full punch is
        // never reached.
        if (t >= 1.0f - 1e-6f) {
            set(base);
            co_return;
        }
        set(base + punch * (std::sin(t * plat::kPi) * (1.0f - t)));
    }
}

}  // namespace motion
