#pragma once
// Fixed rings of hidden copies by tag: made once from each pool's template, then handed out in
// rotation. Asking for an object always takes the one handed out longest ago, in use or not,
// and puts it at the back of its ring. Objects that need a reset carry an IObjectPoolObjects.
#include <deque>
#include <map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/instance_slot.h"
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "presentation/IObjectPoolObjects.h"

class MyObjectPool : public plat::Behaviour {
    PLAT_COMPONENT(MyObjectPool)
public:
    struct Pool {
        int indexTag = 0;
        plat::Ref<plat::GameObject> prefap;
        int size = 0;
        void Fields(plat::FieldVisitor& f) { f("indexTag", indexTag)("prefap", prefap)("size", size); }
    };

    static plat::InstanceSlot<MyObjectPool> instance;

    bool makeBoolsAuto = true;
    std::vector<Pool> pools;
    std::map<int, std::deque<plat::Ref<plat::GameObject>>> poolDictionary;
    bool creatingObjectsDone = false;

    // Each hands out the head of ring `id` (shown), then moves it to the back; nullptr and an
    // error line for a tag no pool has or before the pools are made.
    void SpawnFromPool(int id, plat::Vec3 position);
    void SpawnFromPool(int id, plat::Vec3 position, plat::Quat rotation);
    void SpawnFromPool(int id, plat::Vec3 position, plat::Transform* parent);
    plat::GameObject* SpawnFromPoolAndReturn(int id, plat::Vec3 position);
    plat::GameObject* SpawnFromPoolAndReturn(int id, plat::Vec3 position, plat::Quat rotation);
    void SpawnResetableFromPool(int id, plat::Vec3 position);
    void SpawnResetableFromPool(int id, plat::Vec3 position, plat::Quat rotation);
    void SpawnResetableFromPool(int id, plat::Vec3 position, plat::Vec3 target);
    void SpawnResetableFromPool(int id, plat::Vec3 position, plat::Quat rotation, plat::Vec3 target);
    void SpawnParticleFromPool(int id, plat::Vec3 position);
    plat::GameObject* ReturnFromPool(int id);

    void MakePoolsCall();
    // Hides every object and puts it back under the pool, keeping each ring's order.
    void ResetPool();

    void Awake() override;
    void OnDestroy() override { instance.Release(this); }
    void Fields(plat::FieldVisitor& f) override;

private:
    void MakePools();
    // Shows the head of ring `id`, moves it to the back and returns it.
    plat::GameObject* Take(int id);
    plat::GameObject* TakePlaced(int id, plat::Vec3 position);
    IObjectPoolObjects* Resetable(plat::GameObject& object);
};
