#pragma once
// A mesh collider: the object's mesh (or one given here) as a collision surface. Convex mesh
// colliders are solid: a point inside is its own closest point and a box inside overlaps.
// Each mesh gets a triangle tree, built on first use and rebuilt when the mesh changes.
#include <memory>

#include "platform/mesh/mesh.h"
#include "platform/mesh/triangle_bvh.h"
#include "platform/physics/collider.h"

namespace plat {

// What a mesh collider derives from its mesh once: the tree, face planes, unique vertices.
struct MeshShape {
    TriangleBvh bvh;
    std::vector<Plane> faces;     // of non-degenerate triangles (local space)
    std::vector<Vec3> vertices;   // distinct positions
    Vec3 centroid{0.0f};          // of the enclosed volume (of the vertices when not closed)
    float volume = 0.0f;
    const Mesh* source = nullptr;
    std::uint64_t revision = 0;
};
std::shared_ptr<const MeshShape> BuildMeshShape(const Mesh& mesh);

class MeshCollider : public Collider {
    PLAT_COMPONENT(MeshCollider)
public:
    bool convex = false;

    MeshCollider() { followsMesh_ = true; }
    MeshCollider(const MeshCollider&) = default;

    void Fields(FieldVisitor& v) override {
        Collider::Fields(v);
        v("convex", convex);
    }
    // The mesh collided with: the one set here, else the one the object draws.
    std::shared_ptr<const Mesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    ColliderKind kind() const override { return ColliderKind::Mesh; }
    Bounds ComputeWorldBounds() const override;
    std::uint64_t MeshKey() const override;
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                 ShapeHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

    // The derived shape of the current mesh (null without a mesh).
    std::shared_ptr<const MeshShape> shape() const;
    // For convex colliders: whether a world point is inside (or on) the surface.
    bool ContainsPoint(const Vec3& p) const;

private:
    std::shared_ptr<const Mesh> mesh_;
    mutable std::shared_ptr<const MeshShape> shape_;
    mutable std::weak_ptr<const Mesh> shapeMesh_;  // the mesh shape_ was built from
};

}  // namespace plat
