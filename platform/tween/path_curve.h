#pragma once
// The curve of a path tween: straight segments or a Catmull-Rom spline through the points, with a
// table of arc lengths (`resolution` samples per segment) so that the tween moves at an even speed.
// Catmull-Rom passes exactly through every point; its end tangents come from mirrored points.
// Points and lengths share one buffer, so a curve costs one allocation (none when rebuilt into a
// buffer that is big enough).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"

namespace plat {

enum class PathType : uint8_t { Linear, CatmullRom };

class PathCurve {
  public:
    PathCurve() = default;
    PathCurve(std::span<const Vec3> points, PathType type, int resolution = 10);
    void Build(std::span<const Vec3> points, PathType type, int resolution = 10);
    // In two steps, for a path whose first point is known only later (a tween's start):
    // Prepare takes the points after the first; Finish sets the first and measures the curve.
    void Prepare(std::span<const Vec3> laterPoints, PathType type, int resolution = 10);
    void Finish(Vec3 firstPoint);

    // Position at curve parameter u in [0, segments]; integer u lands exactly on point u.
    Vec3 Evaluate(float u) const;
    // Direction of travel at parameter u (not normalised; zero on a degenerate segment).
    Vec3 Tangent(float u) const;
    // Curve parameter at `share` of the total length (0..1, clamped).
    float ParameterAt(float share) const;
    Vec3 PointAt(float share) const { return Evaluate(ParameterAt(share)); }

    float length() const;
    int pointCount() const { return pointCount_; }
    int segments() const { return pointCount_ < 2 ? 0 : pointCount_ - 1; }
    Vec3 point(int i) const {
        const float* p = data_.data() + 3 * i;
        return {p[0], p[1], p[2]};
    }

  private:
    Vec3 Control(int i) const;  // point i, mirrored past either end
    const float* lengths() const { return data_.data() + 3 * pointCount_; }
    int lengthCount() const { return segments() == 0 ? 0 : segments() * resolution_ + 1; }

    std::vector<float> data_;  // points as x, y, z, then the cumulative length at each sample
    int pointCount_ = 0;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
};

}  // namespace plat
