#pragma once
// Value types of particle settings: ranges drawn per particle, colour gradients and size curves
// over a particle's life, bursts, and the small random generator each system owns (seeded from
// plat::Random, so a seeded game repeats its effects without effects disturbing its own draws).
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/color.h"

namespace plat {

// A per-system random source: SplitMix64. Floats in [min, max] like plat::Random.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) : state_(seed) {}
    void Seed(uint64_t seed) { state_ = seed; }
    uint64_t Next();
    float Unit();  // [0, 1]
    float Range(float lo, float hi) { return hi <= lo ? lo : lo + (hi - lo) * Unit(); }
    int Range(int lo, int hiInclusive);
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();

private:
    uint64_t state_;
};

// A value or a range to draw from uniformly.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT: a constant converts
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Pick(ParticleRandom& r) const { return r.Range(min, max); }
};

// A colour, or a random blend between two colours.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT: a constant converts
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Pick(ParticleRandom& r) const;
};

// Colour keys over a particle's life (0 at birth, 1 at death), linear between keys; it
// multiplies the particle's start colour. No keys: white.
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color = Color::White();
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

// A factor over a particle's life, linear between keys. No keys: 1.
struct LifetimeCurve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int minCount = 10, maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
};

}  // namespace plat
