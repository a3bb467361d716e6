#pragma once
// A sphere collider: `radius` around `center` (local space); the radius scales with the largest
// axis of the object's scale.
#include "platform/physics/collider.h"

namespace plat {

class SphereCollider : public Collider {
    PLAT_COMPONENT(SphereCollider)
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(const Vec3& c) {
        center_ = c;
        ShapeChanged();
    }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", center_)("radius", radius_);
        ShapeChanged();
    }
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    Vec3 worldCenter() const;
    float worldRadius() const;
    Bounds ComputeWorldBounds() const override;
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                 ShapeHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace plat
