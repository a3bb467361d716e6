/*
 * Builds a curve through points and finds the place at a given share of its length. Prepare stores
 * the later points and sizes the buffer, Finish adds the first point and fills the length table by
 * sampling Evaluate, and only then can ParameterAt turn a share into a parameter for Evaluate or
 * Tangent. Build runs both steps at once.
 */
#include "platform/tween/path_curve.h"

#include <algorithm>
#include <cmath>

namespace plat {

PathCurve::PathCurve(std::span<const Vec3> points, PathType type, int resolution) {
    Build(points, type, resolution);
}

void PathCurve::Build(std::span<const Vec3> points, PathType type, int resolution) {
    if (points.empty()) {
        Prepare({}, type, resolution);
        // Prepare counts a first point even when there is none, so the count goes back to 0, which
        // makes Evaluate return zero.
        pointCount_ = 0;
        data_.clear();
        return;
    }
    Prepare(points.subspan(1), type, resolution);
    Finish(points[0]);
}

void PathCurve::Prepare(std::span<const Vec3> laterPoints, PathType type, int resolution) {
    type_ = type;
    // A straight segment needs no subdivision to measure; a curved one does.
    resolution_ = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000);
    pointCount_ = int(laterPoints.size()) + 1;
    // Three points at resolution 10 take 9 floats for coordinates and 2 * 10 + 1 = 21 for lengths.
    data_.resize(size_t(3 * pointCount_ + lengthCount()));
    float* p = data_.data() + 3;
    for (const Vec3& v : laterPoints) {
        *p++ = v.x;
        *p++ = v.y;
        *p++ = v.z;
    }
}

void PathCurve::Finish(Vec3 first) {
    if (pointCount_ == 0) return;
    data_[0] = first.x;
    data_[1] = first.y;
    data_[2] = first.z;
    int n = segments();
    if (n == 0) return;
    float* out = data_.data() + 3 * pointCount_;
    *out++ = 0.0f;
    Vec3 previous = first;
    float total = 0.0f;
    for (int s = 0; s < n; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            // Evaluate reads the points but not the table, so it can be used while the table is
            // still being filled.
            Vec3 p = Evaluate(float(s) + float(k) / float(resolution_));
            total += glm::length(p - previous);
            *out++ = total;
            previous = p;
        }
    }
}

float PathCurve::length() const {
    return segments() == 0 ? 0.0f : lengths()[lengthCount() - 1];
}

Vec3 PathCurve::Control(int i) const {
    int last = pointCount_ - 1;
    // Mirroring needs at least two points; Evaluate and Tangent both return early when there are
    // fewer.
    if (i < 0) return 2.0f * point(0) - point(1);
    if (i > last) return 2.0f * point(last) - point(last - 1);
    return point(i);
}

Vec3 PathCurve::Evaluate(float u) const {
    if (pointCount_ == 0) return Vec3(0.0f);
    int n = segments();
    if (n == 0 || !(u > 0.0f)) return point(0);
    if (u >= float(n)) return point(n);
    int s = int(u);
    float t = u - float(s);
    if (t == 0.0f) return point(s);
    if (type_ == PathType::Linear) return point(s) * (1.0f - t) + point(s + 1) * t;
    Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vec3 PathCurve::Tangent(float u) const {
    int n = segments();
    if (n == 0) return Vec3(0.0f);
    u = std::clamp(u, 0.0f, float(n));
    // At u = n this stays on the last segment with t = 1, so the end of the curve has a direction
    // too.
    int s = std::min(int(u), n - 1);
    float t = u - float(s);
    if (type_ == PathType::Linear) return point(s + 1) - point(s);
    Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    return 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t);
}

float PathCurve::ParameterAt(float share) const {
    int n = segments();
    if (n == 0) return 0.0f;
    if (!(share > 0.0f)) return 0.0f;
    if (share >= 1.0f) return float(n);
    const float* table = lengths();
    const int count = lengthCount();
    float total = table[count - 1];
    // With all points in one place there is no length to divide, so the share is spread evenly
    // over the segments.
    if (total <= 0.0f) return share * float(n);
    float want = share * total;
    const float* it = std::upper_bound(table, table + count, want);
    int k = int(it - table);  // table[k-1] <= want < table[k]
    // Rounding can bring want up to the total, and then no entry is larger.
    if (k >= count) return float(n);
    // Segments of length 3 and 1 at resolution 1 give the table 0, 3, 4. A share of 0.5 wants
    // length 2, so k is 1 and the parameter is 2/3.
    float a = table[k - 1], b = table[k];
    float within = b > a ? (want - a) / (b - a) : 0.0f;
    return (float(k - 1) + within) / float(resolution_);
}

}  // namespace plat
