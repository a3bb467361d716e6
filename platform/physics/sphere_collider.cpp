// Sphere queries.
#include "platform/physics/sphere_collider.h"

#include <algorithm>

namespace plat {

Vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(center_); }

// The absolute scale keeps mirrored objects from shrinking or negating the radius: scale (-3,1,2)
// with radius 0.5 gives 1.5.
float SphereCollider::worldRadius() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    return radius_ * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::ComputeWorldBounds() const {
    return Bounds(worldCenter(), Vec3(2.0f * worldRadius()));
}

bool SphereCollider::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                             ShapeHit& hit) const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    const Vec3 m = origin - c;
    // Compares squared lengths to avoid a square root. An origin exactly on the surface is still
    // tested.
    if (glm::dot(m, m) < r * r) return false;  // starting inside
    float t;
    if (!RaySphere(origin, dir, c, r, maxDistance, t)) return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    const Vec3 n = hit.point - c;
    const float len = glm::length(n);
    // A sphere of zero radius has no outward direction at the hit, so the normal faces back along
    // the ray.
    hit.normal = len > 0.0f ? n / len : -dir;
    return true;
}

Vec3 SphereCollider::ClosestPoint(const Vec3& p) const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    const Vec3 d = p - c;
    const float len = glm::length(d);
    // Points inside or on the surface come back unchanged. With a non-negative radius this also
    // covers p at the centre, where r / len would divide by zero.
    return len <= r ? p : c + d * (r / len);
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    return SphereBoxOverlap(worldCenter(), worldRadius(), box);
}

}  // namespace plat
