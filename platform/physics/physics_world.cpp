// Queries over the registered colliders (a bounds test, then the exact shape test) and the
// fixed-step hook that moves the bodies.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body_solver.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace plat {

// Holds the registered colliders and bodies, answers ray and box queries over them, and advances
// the bodies at each fixed step. Raycast() goes through the collider tree, which RefreshTree()
// brings up to date first, while RaycastAll() and OverlapBox() walk the list and ask each collider
// directly. These queries pass candidates through Usable() for the enabled, trigger and layer
// rules. Both lists hold Ref handles, so users of an entry check it for null, and dead entries
// stay until an Unregister() or a scene unload removes them.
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

// The hook captures `this`, so it has to be removed before the world goes, and the engine must
// still exist at that moment.
PhysicsWorld::~PhysicsWorld() { engine_.RemoveHook(hookId_); }

// A second registration is ignored; otherwise RaycastAll() and OverlapBox() would report the
// collider twice.
void PhysicsWorld::Register(Collider& c) {
    for (const auto& r : colliders_)
        if (r.get() == &c) return;
    colliders_.emplace_back(&c);
    treeStale_ = true;
}

// Handles that have gone null are swept out in the same pass. The tree is marked stale even if
// nothing was removed, which costs at most one rebuild.
void PhysicsWorld::Unregister(Collider& c) {
    std::erase_if(colliders_, [&](const Ref<Collider>& r) {
        Collider* p = r.get();
        return !p || p == &c;
    });
    treeStale_ = true;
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
    treeStale_ = true;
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
    // A layer outside 0-31 has no bit, so such an object is missed by every mask, kAllLayers
    // included.
    return MaskHas(mask, c.gameObject().layer());
}

// Rebuilds the tree as a whole when anything it copied may have changed. The two epochs are shared
// by all transforms and all colliders, so one moved object is enough. Many changes between two ray
// casts still cost a single rebuild, since nothing is done until a query asks.
void PhysicsWorld::RefreshTree() const {
    bool stale = treeStale_ || treeTransformEpoch_ != Transform::changeEpoch() ||
                 treeShapeEpoch_ != Collider::shapeEpoch();
    if (!stale) {
        // A mesh may be edited in place, which moves no transform.
        for (int i : tree_.meshEntries()) {
            const ColliderTree::Entry& e = tree_.entries()[static_cast<std::size_t>(i)];
            const auto* m = static_cast<const MeshCollider*>(e.ref.get());
            if (!m || m->MeshKey() != e.meshKey) {
                stale = true;
                break;
            }
        }
    }
    if (!stale) return;
    tree_.Build(colliders_);
    treeStale_ = false;
    treeTransformEpoch_ = Transform::changeEpoch();
    treeShapeEpoch_ = Collider::shapeEpoch();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask) const {
    const float len = glm::length(direction);
    // The negated comparisons refuse NaN as well as a zero direction or a negative distance,
    // because any comparison with NaN is false.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    RefreshTree();
    const Vec3 dir = direction / len;
    // A zero component becomes an infinite reciprocal: direction (0, 0, 1) gives (inf, inf, 1),
    // and RayAabb() receives it in that form.
    const Vec3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    float best = maxDistance;
    int bestEntry = -1;
    ShapeHit sh, bestHit;
    const auto& entries = tree_.entries();
    // `limit` is `best` itself, so each hit shortens the ray for the rest of the walk: after a hit
    // at 8, a box entered at 9 is no longer opened.
    tree_.VisitRay(origin, inv, best, [&](int i, float& limit) {
        const ColliderTree::Entry& e = entries[static_cast<std::size_t>(i)];
        const Collider* c = e.ref.get();
        // Filtering here and not in the build means that a different mask, or a changed isTrigger
        // or queriesHitTriggers, needs no new tree.
        if (!c || !Usable(*c, mask)) return;
        if (!ColliderTree::RaycastEntry(e, origin, dir, limit, sh)) return;
        limit = sh.distance;
        bestHit = sh;
        bestEntry = i;
    });
    if (bestEntry < 0) return false;
    const ColliderTree::Entry& e = entries[static_cast<std::size_t>(bestEntry)];
    hit.point = bestHit.point;
    hit.normal = bestHit.normal;
    hit.distance = bestHit.distance;
    hit.collider = e.ref;
    hit.triangleIndex = bestHit.triangleIndex;
    // `sh` is shared by all candidates, and the box and sphere tests leave its barycentric alone,
    // so a box hit could carry the weights of an earlier mesh hit. Its triangleIndex of -1 clears
    // them.
    hit.barycentric = bestHit.triangleIndex >= 0 ? bestHit.barycentric : Vec3(0.0f);
    hit.textureCoord = Vec2(0.0f);
    if (e.kind == ColliderKind::Mesh) {
        const auto mesh = static_cast<const MeshCollider*>(e.ref.get())->sharedMesh();
        if (mesh) hit.textureCoord = HitTextureCoord(*mesh, bestHit.triangleIndex, bestHit.barycentric);
    }
    return true;
}

// Gives at most one hit per collider, its nearest, sorted by distance; hits at equal distance come
// in no fixed order. It reads the colliders' current state and neither needs nor refreshes the
// tree.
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
    // With absolute matrix entries, a * halfExtents is the half size of the upright box around the
    // turned one: (2, 1, 1) turned 45 degrees about z gives about (2.12, 2.12, 1). Bounds is given
    // the full size, hence the factor 2.
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    Bounds reach(center, 2.0f * (a * box.halfExtents));
    // The small margin keeps shapes that only touch the box from being lost to rounding before the
    // exact test.
    reach.Expand(1e-5f);
    for (const auto& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !Usable(*c, mask)) continue;
        if (!c->worldBounds().Intersects(reach)) continue;
        if (c->OverlapsBox(box)) out.push_back(c);
    }
    return out;
}

// Sorts bodies and colliders for one solver step. The raw pointers gathered here serve this call
// only and are collected again at the next step.
void PhysicsWorld::Step(float dt) {
    std::vector<Rigidbody*> moving;
    for (const auto& r : bodies_) {
        Rigidbody* b = r.get();
        if (!b || !b->isActiveAndEnabled() || b->isKinematic || b->IsSleeping()) continue;
        moving.push_back(b);
    }
    // With nothing to move, the walk over the colliders and their parent lookups is skipped.
    if (moving.empty()) return;
    std::vector<Collider*> bodyColliders, statics;
    for (const auto& r : colliders_) {
        Collider* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->isTrigger) continue;
        Rigidbody* owner = c->attachedRigidbody();
        // Sleep is not asked about here, so a sleeping body's colliders still count as body
        // colliders although the body is not in `moving`. Colliders of a kinematic or disabled
        // body go with the statics, like those with no body.
        if (owner && !owner->isKinematic && owner->isActiveAndEnabled())
            bodyColliders.push_back(c);
        else
            statics.push_back(c);
    }
    BodySolver::Step(moving, bodyColliders, statics, gravity, dt);
}

}  // namespace plat
