// Queries over the registered colliders (a bounds test, then the exact shape test) and the
// fixed-step hook that moves the bodies.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body_solver.h"
#include "platform/physics/rigidbody.h"

namespace plat {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddHook(FramePhase::FixedStep, [this] {
        Step(static_cast<float>(engine_.config().fixedStep));
    });
}

PhysicsWorld::~PhysicsWorld() { engine_.RemoveHook(hookId_); }

void PhysicsWorld::Register(Collider& c) {
    for (const auto& r : colliders_)
        if (r.get() == &c) return;
    colliders_.emplace_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    std::erase_if(colliders_, [&](const Ref<Collider>& r) {
        Collider* p = r.get();
        return !p || p == &c;
    });
}

void PhysicsWorld::Register(Rigidbody& b) {
    for (const auto& r : bodies_)
        if (r.get() == &b) return;
    bodies_.emplace_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) {
        Rigidbody* p = r.get();
        return !p || p == &b;
    });
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) Unregister(*col);
    if (auto* body = dynamic_cast<Rigidbody*>(&c)) Unregister(*body);
}

void PhysicsWorld::OnSceneUnloaded() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r.get(); });
    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r.get(); });
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    for (const auto& r : colliders_)
        if (Collider* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

bool PhysicsWorld::Usable(const Collider& c, LayerMask mask) const {
    if (!c.isActiveAndEnabled()) return false;
    if (c.isTrigger && !queriesHitTriggers) return false;
    return MaskHas(mask, c.gameObject().layer());
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const Vec3 dir = direction / len;
    const Vec3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    float best = maxDistance;
    bool found = false;
    ShapeHit sh;
    for (const auto& r : colliders_) {
        const Collider* c = r.get();
        if (!c || !Usable(*c, mask)) continue;
        const Bounds b = c->worldBounds();
        if (b.IsEmpty()) continue;
        float enter;
        if (!RayAabb(origin, inv, b.min(), b.max(), best, enter)) continue;
        if (!c->Raycast(origin, dir, best, sh)) continue;
        best = sh.distance;
        found = true;
        hit.point = sh.point;
        hit.normal = sh.normal;
        hit.distance = sh.distance;
        hit.collider = Ref<Collider>(const_cast<Collider*>(c));
        hit.triangleIndex = sh.triangleIndex;
        hit.barycentric = sh.barycentric;
        hit.textureCoord = sh.textureCoord;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask mask) const {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 0.0f)) return out;
    const Vec3 dir = direction / len;
    for (const auto& r : colliders_) {
        Collider* c = r.get();
        if (!c || !Usable(*c, mask)) continue;
        ShapeHit sh;
        if (!c->Raycast(origin, dir, maxDistance, sh)) continue;
        RaycastHit h;
        h.point = sh.point;
        h.normal = sh.normal;
        h.distance = sh.distance;
        h.collider = Ref<Collider>(c);
        h.triangleIndex = sh.triangleIndex;
        h.barycentric = sh.barycentric;
        h.textureCoord = sh.textureCoord;
        out.push_back(h);
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, LayerMask mask) const {
    std::vector<Collider*> out;
    OrientedBox box;
    box.center = center;
    box.halfExtents = glm::abs(halfExtents);
    box.rotation = rotation;
    const glm::mat3 r = glm::mat3_cast(rotation);
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    Bounds reach(center, 2.0f * (a * box.halfExtents));
    reach.Expand(1e-5f);
    for (const auto& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !Usable(*c, mask)) continue;
        if (!c->worldBounds().Intersects(reach)) continue;
        if (c->OverlapsBox(box)) out.push_back(c);
    }
    return out;
}

void PhysicsWorld::Step(float dt) {
    std::vector<Rigidbody*> moving;
    for (const auto& r : bodies_) {
        Rigidbody* b = r.get();
        if (!b || !b->isActiveAndEnabled() || b->isKinematic || b->IsSleeping()) continue;
        moving.push_back(b);
    }
    if (moving.empty()) return;
    std::vector<Collider*> bodyColliders, statics;
    for (const auto& r : colliders_) {
        Collider* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->isTrigger) continue;
        Rigidbody* owner = c->attachedRigidbody();
        if (owner && !owner->isKinematic && owner->isActiveAndEnabled())
            bodyColliders.push_back(c);
        else
            statics.push_back(c);
    }
    BodySolver::Step(moving, bodyColliders, statics, gravity, dt);
}

}  // namespace plat
