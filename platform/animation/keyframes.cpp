// Sampling of keyframe lists; see keyframes.h.
#include "platform/animation/keyframes.h"

#include <algorithm>

namespace plat {
namespace {

// Index i of the segment [keys[i], keys[i+1]] holding `time`, and the fraction s inside it.
// Returns false when `time` lies outside the keys (the caller then holds an end value).
template <class T>
bool FindSegment(const std::vector<Keyframe<T>>& keys, float time, size_t& i, float& s) {
    // Both ends are excluded, so the search below finds neither the first key nor the end of the
    // list, and i and i + 1 are valid. The keys must be sorted by time.
    if (keys.size() < 2 || time <= keys.front().time || time >= keys.back().time) return false;
    // Finds the first key later than time. With keys at 0, 1, 1 and 2, time 1 gives i = 2: of two
    // keys at the same time the later one wins, which allows a sudden jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
    i = size_t(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    s = span > 0 ? (time - keys[i].time) / span : 1.0f;
    return true;
}

// Needs at least one key; the callers deal with empty lists before they get here.
template <class T>
const T& EndValue(const std::vector<Keyframe<T>>& keys, float time) {
    return time <= keys.front().time ? keys.front().value : keys.back().value;
}

// Slope at key k from its neighbours (finite difference); flat at the ends.
template <class V>
V Slope(const V& prev, const V& next, float tPrev, float tNext) {
    // Values 2 and 6 at times 1 and 3 give a slope of 2 per second. Neighbours at the same time
    // give a flat slope instead of a division by 0.
    const float span = tNext - tPrev;
    return span > 0 ? (next - prev) / span : V(0);
}

// Cubic curve from p0 at s = 0 to p1 at s = 1. The slopes are per second, so they are multiplied
// by the segment length dt to fit s. With flat slopes, 0 to 10 gives 1.5625 at s = 0.25, where a
// straight line gives 2.5.
template <class V>
V Hermite(const V& p0, const V& m0, const V& p1, const V& m1, float dt, float s) {
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return p0 * h00 + m0 * (h10 * dt) + p1 * h01 + m1 * (h11 * dt);
}

// Shared by floats and vectors: V supports +, -, * float, / float and V(0).
template <class V>
V SampleLinearSpace(const std::vector<Keyframe<V>>& keys, float time, Interpolation mode) {
    if (keys.empty()) return V(0);
    size_t i;
    float s;
    if (!FindSegment(keys, time, i, s)) return EndValue(keys, time);
    const V& a = keys[i].value;
    const V& b = keys[i + 1].value;
    switch (mode) {
        case Interpolation::Step: return a;
        case Interpolation::Linear: return a + (b - a) * s;
        case Interpolation::Smooth: break;
    }
    const size_t n = keys.size();
    // The slope at a key is worked out from the same two neighbours in the segments on either side
    // of it, so the speed does not jump there. The first and last keys are flat, which eases the
    // curve in and out.
    const V m0 = i == 0 ? V(0) : Slope(keys[i - 1].value, b, keys[i - 1].time, keys[i + 1].time);
    const V m1 = i + 2 >= n ? V(0) : Slope(a, keys[i + 2].value, keys[i].time, keys[i + 2].time);
    return Hermite(a, m0, b, m1, keys[i + 1].time - keys[i].time, s);
}

Vec4 AsVec4(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Picks whichever of q and -q lies nearer the reference. Both are the same rotation, but mixing
// signs would send the curve the long way round.
Vec4 Aligned(const Quat& q, const Vec4& reference) {
    Vec4 v = AsVec4(q);
    return glm::dot(v, reference) < 0 ? -v : v;
}

}  // namespace

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    // Negative times become 0 before sorting. The sort is stable because the order of keys with
    // equal times decides which one FindSegment uses.
    for (auto& k : keys) k.time = std::max(0.0f, k.time);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}
// The template body is visible only here, so each key type in use has to be instantiated
// explicitly.
template void SortKeys(std::vector<FloatKey>&);
template void SortKeys(std::vector<Vec3Key>&);
template void SortKeys(std::vector<QuatKey>&);

float SampleKeys(const std::vector<FloatKey>& keys, float time, Interpolation mode) {
    return SampleLinearSpace(keys, time, mode);
}

Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time, Interpolation mode) {
    return SampleLinearSpace(keys, time, mode);
}

// Results are normalised, so keys need not have unit length. No keys gives the identity rotation.
Quat SampleKeys(const std::vector<QuatKey>& keys, float time, Interpolation mode) {
    if (keys.empty()) return IdentityQuat();
    size_t i;
    float s;
    if (!FindSegment(keys, time, i, s)) return glm::normalize(EndValue(keys, time));
    const Quat& a = keys[i].value;
    const Quat& b = keys[i + 1].value;
    switch (mode) {
        case Interpolation::Step: return glm::normalize(a);
        case Interpolation::Linear: return SlerpUnclamped(glm::normalize(a), glm::normalize(b), s);
        case Interpolation::Smooth: break;
    }
    // A Hermite curve over the four components, every key on a's side of the sphere.
    const Vec4 pa = AsVec4(a);
    const Vec4 pb = Aligned(b, pa);
    const size_t n = keys.size();
    // The key before is aligned to pa and the key after to pb, so each slope compares neighbours
    // that lie on matching sides.
    const Vec4 m0 = i == 0 ? Vec4(0)
                           : Slope(Aligned(keys[i - 1].value, pa), pb, keys[i - 1].time,
                                   keys[i + 1].time);
    const Vec4 m1 = i + 2 >= n ? Vec4(0)
                               : Slope(pa, Aligned(keys[i + 2].value, pb), keys[i].time,
                                       keys[i + 2].time);
    Vec4 v = Hermite(pa, m0, pb, m1, keys[i + 1].time - keys[i].time, s);
    const float len = glm::length(v);
    // A curve passing close to 0 has no usable direction, so the rotation of the segment's first
    // key is held.
    if (len < 1e-6f) return glm::normalize(a);
    v /= len;
    return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace plat
