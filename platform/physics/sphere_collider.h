#pragma once
// A sphere collider: `radius` around `center` (local space); the radius scales with the largest
// axis of the object's scale.
#include "platform/physics/collider.h"

namespace plat {

class SphereCollider : public Collider {
    PLAT_COMPONENT(SphereCollider)
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", center)("radius", radius);
    }
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    Vec3 worldCenter() const;
    float worldRadius() const;
    Bounds ComputeWorldBounds() const override;
    Vec4 ShapeKey(int part) const override { return part == 0 ? Vec4(center, radius) : Vec4(0.0f); }
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                 ShapeHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    bool OverlapsBox(const OrientedBox& box) const override;
};

}  // namespace plat
