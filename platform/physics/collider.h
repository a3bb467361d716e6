#pragma once
// Colliders: shapes on a game object that the physics world casts rays against, tests boxes
// against and finds closest points on. Each concrete collider answers its queries in world
// space from its object's current transform (scale included, shear ignored).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/bounds.h"
#include "platform/mesh/geometry.h"

namespace plat {

class Rigidbody;

enum class ColliderKind { Box, Sphere, Mesh };

// A hit on one collider, before the world picks the nearest.
struct ShapeHit {
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    int triangleIndex = -1;
    Vec3 barycentric{0.0f};
    Vec2 textureCoord{0.0f};
};

class Collider : public Component {
public:
    bool isTrigger = false;

    void Fields(FieldVisitor& v) override { v("isTrigger", isTrigger); }

    virtual ColliderKind kind() const = 0;
    // World-space box around the shape; recomputed only when the object's matrix or the
    // shape's settings changed since the last call.
    Bounds worldBounds() const;
    // Nearest hit along origin + t * dir (dir unit) for t in [0, maxDistance]. Rays that start
    // inside a box or sphere do not hit it; mesh colliders are hit from the front only.
    virtual bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                         ShapeHit& hit) const = 0;
    // The point of the shape nearest to p; p itself when it lies inside a solid shape (box,
    // sphere, convex mesh). Surface point for non-convex meshes.
    virtual Vec3 ClosestPoint(const Vec3& p) const = 0;
    // Touching counts as overlapping.
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;

    // The body this collider moves with (on its object or a parent), or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other)
        : Component(other), isTrigger(other.isTrigger), followsMesh_(other.followsMesh_) {}

    virtual Bounds ComputeWorldBounds() const = 0;
    // Concrete colliders call this when a setting the bounds depend on changes.
    void ShapeChanged() {
        ++shapeRevision_;
        ++shapeEpoch_;
    }
public:
    // Grows whenever any collider's shape settings change (caches of shapes compare it).
    static std::uint64_t shapeEpoch() { return shapeEpoch_; }

protected:
    // Mesh colliders also follow their mesh's own revision.
    virtual std::uint64_t MeshKey() const { return 0; }
    bool followsMesh_ = false;

    // The object's world pose split into rotation, scale and position (no shear assumed).
    struct Frame {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Mat4 matrix;
    };
    Frame WorldFrame() const;

private:
    static inline std::uint64_t shapeEpoch_ = 0;
    std::uint64_t shapeRevision_ = 0;
    struct BoundsCache {
        Mat4 matrix{0.0f};
        std::uint64_t revision = 0, meshKey = 0;
        Bounds bounds;
        bool valid = false;
    };
    mutable BoundsCache cache_;
};

}  // namespace plat
