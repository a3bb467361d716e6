#pragma once
// The physics world of an engine (Engine::Service<PhysicsWorld>()): the enabled colliders, the
// queries on them (ray casts, box overlaps, closest points) and the bodies it steps at every
// fixed step (0.02 s) of the frame.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_tree.h"
#include "platform/physics/layer_mask.h"

namespace plat {

class Rigidbody;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    int triangleIndex = -1;       // mesh colliders only
    Vec3 barycentric{0.0f};       // mesh colliders only
    Vec2 textureCoord{0.0f};      // mesh colliders only

    Transform* transform() const;  // of the collider's object, or null
    Rigidbody* rigidbody() const;
};

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Nearest hit of the ray (direction need not be unit) within maxDistance on colliders whose
    // object layer is in `mask`. Triggers are hit too (as queriesHitTriggers says).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = kAllLayers) const;
    // Any ray type with origin and direction members (the renderer's screen rays).
    template <class R>
    bool Raycast(const R& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = kAllLayers) const {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, mask);
    }
    // Every collider hit by the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance, LayerMask mask = kAllLayers) const;
    // Colliders touching or inside the oriented box (halfExtents, rotation) on `mask`.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& rotation = Quat(1, 0, 0, 0),
                                      LayerMask mask = kAllLayers) const;
    // The point on `collider` nearest to p (p itself when inside a solid collider).
    static Vec3 ClosestPoint(const Vec3& p, const Collider& collider) {
        return collider.ClosestPoint(p);
    }

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    // One simulation step of dt seconds (the engine runs it at every fixed step).
    void Step(float dt);

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    // Enabled colliders in registration order (test and tooling view).
    std::vector<Collider*> colliders() const;

    void OnComponentDestroyed(Component& c) override;
    void OnSceneUnloaded() override;

private:
    bool Usable(const Collider& c, LayerMask mask) const;
    // Rebuilds the ray tree when a transform, a shape, a mesh or the collider set changed.
    void RefreshTree() const;

    Engine& engine_;
    int hookId_ = 0;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    mutable ColliderTree tree_;
    mutable bool treeStale_ = true;
    mutable std::uint64_t treeTransformEpoch_ = 0, treeShapeEpoch_ = 0;
};

}  // namespace plat
