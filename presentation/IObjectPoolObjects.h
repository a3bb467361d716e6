#pragma once
// What a pooled object does when the pool hands it out again: forget its last use, or start
// over aimed at a point.
#include "platform/math/math.h"

class IObjectPoolObjects {
public:
    virtual ~IObjectPoolObjects() = default;
    virtual void ResetBeforeRespawn() = 0;
    virtual void ResetBeforeRespawn(plat::Vec3 pos) = 0;
};
