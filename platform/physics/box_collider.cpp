// Box queries in the box's own frame.
#include "platform/physics/box_collider.h"

namespace plat {

// Answers bounds, ray, closest-point and overlap queries for a box collider. Each one starts from
// worldBox, which is computed anew from the current frame, and the ray and closest-point queries
// work in the box's own axes before turning the result back to world space.
OrientedBox BoxCollider::worldBox() const {
    const Frame f = WorldFrame();
    OrientedBox b;
    b.center = Vec3(f.matrix * Vec4(center_, 1.0f));
    b.rotation = f.rotation;
    b.halfExtents = glm::abs(size_ * f.scale) * 0.5f;
    return b;
}

Bounds BoxCollider::ComputeWorldBounds() const {
    const OrientedBox b = worldBox();
    const glm::mat3 r = glm::mat3_cast(b.rotation);
    // Absolute axes add up each one's reach: a half extent of 1 turned 45 degrees about y reaches
    // 1.414 along x.
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    Bounds out;
    out.center = b.center;
    out.extents = a * b.halfExtents;
    return out;
}

bool BoxCollider::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                          ShapeHit& hit) const {
    const OrientedBox b = worldBox();
    const Quat inv = glm::inverse(b.rotation);
    const Vec3 o = inv * (origin - b.center);
    const Vec3 d = inv * dir;
    float t;
    Vec3 n;
    if (!RayBoxLocal(o, d, b.halfExtents, maxDistance, t, n)) return false;
    if (t <= 0.0f) {
        // Starting inside (or on the surface, heading in) is no hit, as with solid shapes.
        const Vec3 q = glm::abs(o) - b.halfExtents;
        if (q.x < 0.0f && q.y < 0.0f && q.z < 0.0f) return false;
    }
    // Rotation keeps lengths, so t holds in world space too.
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = b.rotation * n;
    return true;
}

Vec3 BoxCollider::ClosestPoint(const Vec3& p) const {
    const OrientedBox b = worldBox();
    const Vec3 local = ToBoxFrame(b, p);
    // A point inside the box comes back unchanged.
    return b.center + b.rotation * glm::clamp(local, -b.halfExtents, b.halfExtents);
}

bool BoxCollider::OverlapsBox(const OrientedBox& box) const { return BoxBoxOverlap(worldBox(), box); }

}  // namespace plat
