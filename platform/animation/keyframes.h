#pragma once
// Keyframed values: a sorted list of (time, value) keys sampled at any time with step, linear or
// smooth interpolation. Smooth is a cubic Hermite curve through every key whose slopes come from
// the neighbouring keys (flat at the first and last key). Rotations blend the short way round.
// Sampling never allocates; before the first key it holds the first value, after the last the last.
#include <vector>

#include "platform/math/math.h"

namespace plat {

enum class Interpolation { Step, Linear, Smooth };

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

using FloatKey = Keyframe<float>;
using Vec3Key = Keyframe<Vec3>;
using QuatKey = Keyframe<Quat>;

// Sorts keys by time (stable, so equal times keep their order) and clamps negative times to 0.
template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys);

float SampleKeys(const std::vector<FloatKey>& keys, float time, Interpolation mode);
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time, Interpolation mode);
Quat SampleKeys(const std::vector<QuatKey>& keys, float time, Interpolation mode);

}  // namespace plat
