// 2D edge geometry.
#include "platform/physics/edge_collider_2d.h"

#include <limits>

namespace plat {

// Places the polyline's points in the world afresh on each call, adding the offset before the
// object's transform, and measures distance to it in x and y alone.
std::vector<Vec3> EdgeCollider2D::WorldPoints() const {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec2& p : points) out.push_back(transform().TransformPoint(Vec3(p + offset, 0.0f)));
    return out;
}

float EdgeCollider2D::Distance2D(const Vec2& q) const {
    const auto pts = WorldPoints();
    if (pts.empty()) return std::numeric_limits<float>::infinity();
    float best = glm::length(Vec2(pts[0]) - q);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a(pts[i - 1]), b(pts[i]);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment: a = (0, 0), b = (4, 0), q = (6, 0)
        // turns 1.5 into 1, giving distance 2.
        const float t = len2 > 0.0f ? glm::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(a + ab * t - q));
    }
    return best;
}

}  // namespace plat
