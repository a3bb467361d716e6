/*
 * Turns progress into the back-and-forth of punches and shakes. A punch is computed afresh from t
 * as shrinking half sine waves, while a shake needs its random waypoints drawn once by
 * BuildShakeOffsets and then read by ShakeOffsetAt. OscillationSegments gives the count both are
 * built with, so it has to run first.
 */
#include "platform/tween/oscillation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace plat {

int OscillationSegments(float vibrato, float duration) {
    float n = vibrato * duration;
    // The negated test also sends NaN to the minimum of 2.
    if (!(n > 2.0f)) return 2;
    return int(std::min(n, 10000.0f));
}

float PunchShape(float t, int halfSwings, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f || halfSwings < 1) return 0.0f;
    float x = t * float(halfSwings);
    // Rounding can lift x to halfSwings when t is just below 1.
    int k = std::min(int(x), halfSwings - 1);
    float within = x - float(k);
    float amplitude = float(halfSwings - k) / float(halfSwings);
    float side = (k % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    // With 4 half-swings, elasticity 0.5 and t = 0.375, x is 1.5 and k is 1, so the result is 0.75
    // * -0.5 * 1 = -0.375.
    return amplitude * side * std::sin(kPi * within);
}

namespace {

Vec3 Masked(Vec3 d, Vec3 strength) {
    for (int a = 0; a < 3; ++a)
        if (strength[a] == 0.0f) d[a] = 0.0f;
    return d;
}

// A unit direction in the axes that `strength` lets move.
Vec3 RandomDirection(Vec3 strength) {
    for (int tries = 0; tries < 8; ++tries) {
        Vec3 d = Masked(Random::onUnitSphere(), strength);
        float len = glm::length(d);
        if (len > 1e-3f) return d / len;
    }
    for (int a = 0; a < 3; ++a)
        if (strength[a] != 0.0f) return Vec3(a == 0, a == 1, a == 2);
    return Vec3(0.0f);
}

}  // namespace

void BuildShakeOffsets(std::vector<Vec3>& offsets, int segments, Vec3 strength, float randomness,
                       bool fadeOut) {
    segments = std::max(segments, 2);
    offsets.assign(size_t(segments) + 1, Vec3(0.0f));
    float cone = std::clamp(randomness, 0.0f, 180.0f);
    Vec3 direction = RandomDirection(strength);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Roughly back the other way, up to `cone` degrees off.
            Vec3 back = -direction;
            Vec3 axis = glm::cross(back, RandomDirection(strength));
            // With a single free axis both directions are parallel and give no axis to turn about,
            // so one is drawn from the whole sphere; Masked then brings the result back onto the
            // free axis.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(back, Random::onUnitSphere());
            Vec3 turned = AngleAxis(Random::Range(-cone, cone), axis) * back;
            turned = Masked(turned, strength);
            float len = glm::length(turned);
            direction = len > 1e-3f ? turned / len : back;
        }
        float fade = fadeOut ? 1.0f - float(i) / float(segments) : 1.0f;
        offsets[size_t(i)] = direction * strength * fade;
    }
}

Vec3 ShakeOffsetAt(const std::vector<Vec3>& offsets, float t) {
    if (offsets.size() < 2 || !(t > 0.0f) || t >= 1.0f) return Vec3(0.0f);
    float x = t * float(offsets.size() - 1);
    // Keeps k + 1 inside the vector when x rounds up to the last index.
    size_t k = std::min(size_t(x), offsets.size() - 2);
    float within = x - float(k);
    return offsets[k] * (1.0f - within) + offsets[k + 1] * within;
}

}  // namespace plat
