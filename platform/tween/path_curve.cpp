#include "platform/tween/path_curve.h"

#include <algorithm>
#include <cmath>

namespace plat {

PathCurve::PathCurve(std::span<const Vec3> points, PathType type, int resolution) {
    Build(points, type, resolution);
}

void PathCurve::Build(std::span<const Vec3> points, PathType type, int resolution) {
    points_.assign(points.begin(), points.end());
    type_ = type;
    // A straight segment needs no subdivision to measure; a curved one does.
    resolution_ = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000);
    lengths_.clear();
    int n = segments();
    if (n == 0) return;
    lengths_.reserve(size_t(n * resolution_ + 1));
    lengths_.push_back(0.0f);
    Vec3 previous = points_[0];
    float total = 0.0f;
    for (int s = 0; s < n; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            Vec3 p = Evaluate(float(s) + float(k) / float(resolution_));
            total += glm::length(p - previous);
            lengths_.push_back(total);
            previous = p;
        }
    }
}

Vec3 PathCurve::Control(int i) const {
    int last = int(points_.size()) - 1;
    if (i < 0) return 2.0f * points_[0] - points_[1];
    if (i > last) return 2.0f * points_[size_t(last)] - points_[size_t(last - 1)];
    return points_[size_t(i)];
}

Vec3 PathCurve::Evaluate(float u) const {
    if (points_.empty()) return Vec3(0.0f);
    int n = segments();
    if (n == 0 || !(u > 0.0f)) return points_[0];
    if (u >= float(n)) return points_.back();
    int s = int(u);
    float t = u - float(s);
    if (t == 0.0f) return points_[size_t(s)];
    if (type_ == PathType::Linear) return points_[size_t(s)] + (points_[size_t(s + 1)] - points_[size_t(s)]) * t;
    Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vec3 PathCurve::Tangent(float u) const {
    int n = segments();
    if (n == 0) return Vec3(0.0f);
    u = std::clamp(u, 0.0f, float(n));
    int s = std::min(int(u), n - 1);
    float t = u - float(s);
    if (type_ == PathType::Linear) return points_[size_t(s + 1)] - points_[size_t(s)];
    Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    return 0.5f * ((-p0 + p2) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t);
}

float PathCurve::ParameterAt(float share) const {
    int n = segments();
    if (n == 0) return 0.0f;
    if (!(share > 0.0f)) return 0.0f;
    if (share >= 1.0f) return float(n);
    float total = lengths_.back();
    if (total <= 0.0f) return share * float(n);
    float want = share * total;
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), want);
    size_t k = size_t(it - lengths_.begin());  // lengths_[k-1] <= want < lengths_[k]
    if (k >= lengths_.size()) return float(n);
    float a = lengths_[k - 1], b = lengths_[k];
    float within = b > a ? (want - a) / (b - a) : 0.0f;
    return (float(k - 1) + within) / float(resolution_);
}

}  // namespace plat
