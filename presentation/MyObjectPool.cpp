/*
 * Makes hidden copies of templates up front and lends them out in rotation, so that spawning
 * creates nothing new. Awake claims the single slot and may make the rings; every spawn method
 * then goes through Take, which rotates a ring and shows the object. TakePlaced adds the position,
 * and the callers add rotation, parent, reset or particles on top. Nothing is handed back by the
 * borrower: an object simply comes round again, or ResetPool hides them all.
 */
#include "presentation/MyObjectPool.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"

plat::InstanceSlot<MyObjectPool> MyObjectPool::instance;

void MyObjectPool::Awake() {
    if (!instance.Claim(this)) {
        engine().Destroy(&gameObject());
        // A duplicate leaves before MakePools, otherwise it would fill itself with copies just to
        // be destroyed.
        return;
    }
    if (makeBoolsAuto) MakePools();
}

void MyObjectPool::MakePoolsCall() { MakePools(); }

void MyObjectPool::MakePools() {
    // Copies of an earlier making go with their rings.
    for (auto& [tag, ring] : poolDictionary)
        for (auto& ref : ring)
            if (plat::GameObject* o = ref.get()) engine().Destroy(o);
    poolDictionary.clear();
    // Stays false when a repeated tag ends the making early, so true means the whole list was gone
    // through.
    creatingObjectsDone = false;
    for (const Pool& pool : pools) {
        // Must come before the operator[] below, which would itself create the entry.
        if (poolDictionary.count(pool.indexTag)) {
            // A configuration error: the making stops here, the pools made so far stay usable.
            plat::LogError("MyObjectPool: two pools have the tag " + std::to_string(pool.indexTag) +
                           "; the pools from the second one on are not made");
            return;
        }
        // The ring exists even if the template turns out to be missing; Take then reports an empty
        // pool rather than an unknown tag.
        std::deque<plat::Ref<plat::GameObject>>& ring = poolDictionary[pool.indexTag];
        plat::GameObject* prefab = pool.prefap.get();
        if (!prefab) {
            plat::LogError("MyObjectPool: the pool with tag " + std::to_string(pool.indexTag) + " has no template");
            continue;
        }
        // A size of zero or less makes no copies and leaves the ring empty.
        for (int i = 0; i < pool.size; ++i) {
            plat::GameObject* copy = engine().Instantiate(*prefab, &gameObject());
            copy->SetActive(false);
            ring.push_back(copy);
        }
    }
    creatingObjectsDone = true;
}

void MyObjectPool::ResetPool() {
    for (auto& [tag, ring] : poolDictionary) {
        // Exactly n moves from front to back bring the ring round to its old order: A B C becomes
        // B C A, then C A B, then A B C.
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            plat::Ref<plat::GameObject> ref = ring.front();
            ring.pop_front();
            if (plat::GameObject* o = ref.get()) {
                o->SetActive(false);
                // Undoes the reparenting done by the SpawnFromPool overload that takes a parent.
                o->transform().SetParent(&gameObject());
            }
            // A reference whose object is gone is kept here; Take drops it when it reaches the
            // front.
            ring.push_back(ref);
        }
    }
}

plat::GameObject* MyObjectPool::Take(int id) {
    auto it = poolDictionary.find(id);
    if (it == poolDictionary.end()) {
        plat::LogError("MyObjectPool: no pool with the tag " + std::to_string(id));
        return nullptr;
    }
    std::deque<plat::Ref<plat::GameObject>>& ring = it->second;
    // Copies destroyed by someone else leave the ring.
    while (!ring.empty() && !ring.front().get()) ring.pop_front();
    if (ring.empty()) {
        plat::LogError("MyObjectPool: the pool with the tag " + std::to_string(id) + " is empty");
        return nullptr;
    }
    // With A B C the calls return A, B, C and then A again, even if A is still in use. A pool's
    // size is therefore the number of objects that can be out at once before one is reused.
    plat::Ref<plat::GameObject> head = ring.front();
    ring.pop_front();
    ring.push_back(head);
    plat::GameObject* object = head.get();
    object->SetActive(true);
    return object;
}

plat::GameObject* MyObjectPool::TakePlaced(int id, plat::Vec3 position) {
    // The object is already active when its position is set.
    plat::GameObject* o = Take(id);
    if (o) o->transform().SetPosition(position);
    return o;
}

// Gives nullptr after logging, and the callers then skip only the reset: the object stays shown
// and placed.
IObjectPoolObjects* MyObjectPool::Resetable(plat::GameObject& object) {
    auto* r = object.GetComponent<IObjectPoolObjects>();
    if (!r) plat::LogError("MyObjectPool: " + object.name() + " has nothing to reset");
    return r;
}

void MyObjectPool::SpawnFromPool(int id, plat::Vec3 position) { TakePlaced(id, position); }

void MyObjectPool::SpawnFromPool(int id, plat::Vec3 position, plat::Quat rotation) {
    if (plat::GameObject* o = TakePlaced(id, position)) o->transform().SetRotation(rotation);
}

void MyObjectPool::SpawnFromPool(int id, plat::Vec3 position, plat::Transform* parent) {
    // The position is written while the object still has its former parent.
    if (plat::GameObject* o = TakePlaced(id, position)) o->transform().SetParent(parent);
}

plat::GameObject* MyObjectPool::SpawnFromPoolAndReturn(int id, plat::Vec3 position) {
    return TakePlaced(id, position);
}

plat::GameObject* MyObjectPool::SpawnFromPoolAndReturn(int id, plat::Vec3 position, plat::Quat rotation) {
    plat::GameObject* o = TakePlaced(id, position);
    if (o) o->transform().SetRotation(rotation);
    return o;
}

void MyObjectPool::SpawnResetableFromPool(int id, plat::Vec3 position) {
    if (plat::GameObject* o = TakePlaced(id, position))
        if (IObjectPoolObjects* r = Resetable(*o)) r->ResetBeforeRespawn();
}

void MyObjectPool::SpawnResetableFromPool(int id, plat::Vec3 position, plat::Quat rotation) {
    if (plat::GameObject* o = TakePlaced(id, position)) {
        if (IObjectPoolObjects* r = Resetable(*o)) r->ResetBeforeRespawn();
        // Set after the reset, so a rotation written by ResetBeforeRespawn does not replace the
        // one asked for.
        o->transform().SetRotation(rotation);
    }
}

void MyObjectPool::SpawnResetableFromPool(int id, plat::Vec3 position, plat::Vec3 target) {
    // The object starts at position, while target goes only to its reset.
    if (plat::GameObject* o = TakePlaced(id, position))
        if (IObjectPoolObjects* r = Resetable(*o)) r->ResetBeforeRespawn(target);
}

void MyObjectPool::SpawnResetableFromPool(int id, plat::Vec3 position, plat::Quat rotation, plat::Vec3 target) {
    if (plat::GameObject* o = TakePlaced(id, position)) {
        if (IObjectPoolObjects* r = Resetable(*o)) r->ResetBeforeRespawn(target);
        // As in the overload without a target, the caller's rotation has the last word.
        o->transform().SetRotation(rotation);
    }
}

void MyObjectPool::SpawnParticleFromPool(int id, plat::Vec3 position) {
    if (plat::GameObject* o = TakePlaced(id, position)) {
        // Without an effect the object is still shown at the position; only the playing is left
        // out.
        if (auto* particles = o->GetComponent<plat::ParticleSystem>()) particles->Play();
        else plat::LogError("MyObjectPool: " + o->name() + " has no particle effect");
    }
}

// Despite the name nothing goes back into the pool: this hands out the next object, with its
// position left as it was.
plat::GameObject* MyObjectPool::ReturnFromPool(int id) { return Take(id); }

void MyObjectPool::Fields(plat::FieldVisitor& f) {
    f("makeBoolsAuto", makeBoolsAuto)("pools", pools)("creatingObjectsDone", creatingObjectsDone);
}
