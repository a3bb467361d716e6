// Registration with the world and the shared world-frame helper.
#include "platform/physics/collider.h"

#include <cstring>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace plat {

// Ties a collider to the physics world while it is enabled and keeps its world box from being
// worked out on every call. worldBounds() goes back to the concrete collider's
// ComputeWorldBounds() when the object's matrix, the revision raised by ShapeChanged() or the mesh
// key differs from the cached copy. A collider that does not follow a mesh uses key 0.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { engine().Service<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { engine().Service<PhysicsWorld>().Unregister(*this); }

Bounds Collider::worldBounds() const {
    const Mat4& m = transform().localToWorld();
    const std::uint64_t meshKey = followsMesh_ ? MeshKey() : 0;
    // The matrix is compared byte for byte, so a zero that changes sign costs a recompute, not a
    // wrong box.
    if (!cache_.valid || cache_.revision != shapeRevision_ || cache_.meshKey != meshKey ||
        std::memcmp(&cache_.matrix, &m, sizeof(Mat4)) != 0) {
        cache_.bounds = ComputeWorldBounds();
        cache_.matrix = m;
        cache_.revision = shapeRevision_;
        cache_.meshKey = meshKey;
        cache_.valid = true;
    }
    return cache_.bounds;
}

Collider::Frame Collider::WorldFrame() const {
    Frame f;
    f.matrix = transform().localToWorld();
    f.position = Vec3(f.matrix[3]);
    f.scale = Vec3(glm::length(Vec3(f.matrix[0])), glm::length(Vec3(f.matrix[1])),
                   glm::length(Vec3(f.matrix[2])));
    f.rotation = transform().rotation();
    return f;
}

}  // namespace plat
