#pragma once
// A box collider: `size` around `center`, both in the object's local space.
#include "platform/physics/collider.h"

namespace plat {

class BoxCollider : public Collider {
    PLAT_COMPONENT(BoxCollider)
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("center", center)("size", size);
    }
    ColliderKind kind() const override { return ColliderKind::Box; }
    // The box in world space (scale folded into the half extents).
    OrientedBox worldBox() const;
    Bounds ComputeWorldBounds() const override;
    Vec4 ShapeKey(int part) const override { return part == 0 ? Vec4(center, 0.0f) : Vec4(size, 0.0f); }
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                 ShapeHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    bool OverlapsBox(const OrientedBox& box) const override;
};

}  // namespace plat
