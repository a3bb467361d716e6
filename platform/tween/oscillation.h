#pragma once
// The shapes of punches and shakes, as functions of the tween's progress t in [0, 1].
// Both are exactly zero at t = 0 and t = 1, so the target ends exactly where it started.
#include <vector>

#include "platform/math/math.h"

namespace plat {

// Half-swings of a punch or waypoints of a shake: `vibrato` per second, at least two.
int OscillationSegments(float vibrato, float duration);

// Share of the punch at t: half-swing k of n (k from 0) peaks at (n - k) / n of the punch,
// toward it on even k and away from it, scaled by `elasticity` (0..1), on odd k.
float PunchShape(float t, int halfSwings, float elasticity);

// Fills `offsets` with segments + 1 shake waypoints: zero at both ends, random offsets between,
// each within `randomness` degrees of the reverse of the one before, scaled per axis by
// `strength` and, with `fadeOut`, shrinking linearly toward the end. Draws from plat::Random.
void BuildShakeOffsets(std::vector<Vec3>& offsets, int segments, Vec3 strength, float randomness,
                       bool fadeOut);
// The offset at t, straight between neighbouring waypoints.
Vec3 ShakeOffsetAt(const std::vector<Vec3>& offsets, float t);

}  // namespace plat
