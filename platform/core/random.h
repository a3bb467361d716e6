#pragma once
// The one seedable random source of the game. Integers are drawn from [min, max) and floats from
// [min, max]; a range with max <= min gives min. Tests seed it for repeatable runs.
#include <cstdint>

#include "platform/math/math.h"

namespace plat {

struct Random {
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    static Quat rotation();
};

}  // namespace plat
