#pragma once
// Timed value animations for the core's few moves (the customer's walk, the door panes, the
// bubble's fold). Each is a sequence: it reads the start value when it begins, eases out (quad)
// toward the end value, lands exactly on it in the first frame whose game time reaches the
// duration, and ends quietly when its target is gone.
// TODO(tween): switch these to the platform tweening facility once it is in the tree.
#include <functional>

#include "platform/math/math.h"
#include "platform/sequence/sequence.h"

namespace motion {

float EaseOutQuad(float t);

// Animates from get() to `to` over `seconds` through `set`; `alive` false ends it at once.
plat::Sequence Vec3To(std::function<bool()> alive, std::function<plat::Vec3()> get,
                      std::function<void(plat::Vec3)> set, plat::Vec3 to, float seconds);

// The same for one float.
plat::Sequence FloatTo(std::function<bool()> alive, std::function<float()> get,
                       std::function<void(float)> set, float to, float seconds);

// A punch: the value swings out toward base + punch and settles back to base over `seconds`
// (one swing, full elasticity).
plat::Sequence PunchVec3(std::function<bool()> alive, std::function<void(plat::Vec3)> set,
                         plat::Vec3 base, plat::Vec3 punch, float seconds);

}  // namespace motion
