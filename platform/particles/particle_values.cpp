// Particle value types; see particle_values.h.
#include "platform/particles/particle_values.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Supplies the random draws and the over-life lookups behind particle settings. The other draws
// all reach Next, which advances the one state word, so the same seed and the same order of calls
// repeat the same values. The gradient and curve lookups hold no state and need keys in ascending
// time.
uint64_t ParticleRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come up.
float ParticleRandom::Unit() { return float(Next() >> 40) / float((1u << 24) - 1); }

int ParticleRandom::Range(int lo, int hiInclusive) {
    if (hiInclusive <= lo) return lo;
    // Widening to 64 bits avoids overflow; 2 to 5 gives span 4.
    const uint64_t span = uint64_t(int64_t(hiInclusive) - int64_t(lo)) + 1;
    return int(int64_t(lo) + int64_t(Next() % span));
}

Vec3 ParticleRandom::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec2 ParticleRandom::InsideUnitCircle() {
    const float a = Range(0.0f, 2.0f * kPi);
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5.
    const float r = std::sqrt(Unit());
    return {r * std::cos(a), r * std::sin(a)};
}

Color MinMaxColor::Pick(ParticleRandom& r) const {
    if (min == max) return min;
    return Color::Lerp(min, max, r.Unit());
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at one time make a hard step.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color,
                               span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

float LifetimeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Halfway between values 1 and 3 gives 2.
            const float s = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * s;
        }
    }
    return keys.back().value;
}

}  // namespace plat
