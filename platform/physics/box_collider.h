#pragma once
// A box collider: `size` around `center`, both in the object's local space.
#include "platform/physics/collider.h"

namespace plat {

class BoxCollider : public Collider {
    PLAT_COMPONENT(BoxCollider)
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void SetCenter(const Vec3& c) {
        center_ = c;
        ShapeChanged();
    }
    void SetSize(const Vec3& s) {
        size_ = s;
        ShapeChanged();
    }

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", center_)("size", size_);
        ShapeChanged();  // a visitor may have written them
    }
    ColliderKind kind() const override { return ColliderKind::Box; }
    // The box in world space (scale folded into the half extents).
    OrientedBox worldBox() const;
    Bounds ComputeWorldBounds() const override;
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                 ShapeHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace plat
