#pragma once
// A half-line in world space: what a screen point becomes for picking.
#include "platform/math/math.h"

namespace plat {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace plat
