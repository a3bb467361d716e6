#pragma once
// The curve of a path tween: straight segments or a Catmull-Rom spline through the points, with a
// table of arc lengths (`resolution` samples per segment) so that the tween moves at an even speed.
// Catmull-Rom passes exactly through every point; its end tangents come from mirrored points.
#include <span>
#include <vector>

#include "platform/math/math.h"

namespace plat {

enum class PathType : uint8_t { Linear, CatmullRom };

class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::span<const Vec3> points, PathType type, int resolution = 10);
    // Rebuilds in place (keeps the storage of earlier builds).
    void Build(std::span<const Vec3> points, PathType type, int resolution = 10);

    // Position at curve parameter u in [0, segments]; integer u lands exactly on point u.
    Vec3 Evaluate(float u) const;
    // Direction of travel at parameter u (not normalised; zero on a degenerate segment).
    Vec3 Tangent(float u) const;
    // Curve parameter at `share` of the total length (0..1, clamped).
    float ParameterAt(float share) const;
    Vec3 PointAt(float share) const { return Evaluate(ParameterAt(share)); }

    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    int segments() const { return points_.size() < 2 ? 0 : int(points_.size()) - 1; }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 Control(int i) const;  // point i, mirrored past either end

    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // cumulative length at sample k (sample 0 = 0)
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
};

}  // namespace plat
