/*
 * Draws integers, floats, points and rotations from one shared 64-bit Mersenne Twister, so the
 * same seed and the same order of calls repeat the same results. Drawing a value advances that
 * single state, so an added or removed call shifts what later callers get.
 */
#include "platform/core/random.h"

#include <cmath>
#include <random>

namespace plat {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(12345);
    return gen;
}
// 24 random bits as a float in [0, 1], both ends reachable.
float Unit() { return float(Gen()() >> 40) / float((1u << 24) - 1); }
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Taking the difference in 64 bits keeps it from overflowing: lo = -2000000000 and hi =
    // 2000000000 give a span of 4000000000.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(Gen()() % span));
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * Unit();
}

float Random::value() { return Unit(); }

Vec3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * kPi);
    // Area grows with the square of the radius, so the square root stops points crowding the
    // centre: 0.25 gives radius 0.5.
    float r = std::sqrt(Unit());
    return {r * std::cos(a), r * std::sin(a)};
}

Quat Random::rotation() {
    // Uniform over the sphere of unit quaternions.
    float u1 = Unit(), u2 = Unit() * 2 * kPi, u3 = Unit() * 2 * kPi;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace plat
