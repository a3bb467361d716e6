/*
 * Creates coin copies one at a time through a chain of delayed calls and hides its own object when
 * the burst should be over. SpawnCoins resets the counters and makes the first coin at once;
 * Transform_pickup then schedules itself until coinCounter reaches 0. A new burst may start during
 * an old one, because the pending call and the pending hide are both cancelled.
 */
#include "economy/CoinsCollectSpawner.h"

#include <vector>

#include "economy/Spawner.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

plat::InstanceSlot<CoinsCollectSpawner> CoinsCollectSpawner::instance;

void CoinsCollectSpawner::SpawnCoins() {
    // A count above 0 is also needed later, where the spawn interval is divided by it.
    if (!pointStart || !coin || numberOfCoins <= 0) {
        plat::LogWarning("Coin burst on " + gameObject().name() + " has no start point, coin or count");
        return;
    }
    coinCounter = numberOfCoins;
    outCounter = float(numberOfCoins);
    posStart = pointStart->transform().localPosition();
    CancelInvoke("Transform_pickup");
    Transform_pickup();
    // A hide left from an earlier burst would switch the object off in the middle of this one.
    // With the default times the new hide comes after 0.6 + 1.0 + 0.5 = 2.1 s.
    StopSequence(closing_);
    closing_ = StartSequence(HideAfterBurst(double(TimeSpwaning) + double(TimeFlying) + 0.5));
}

void CoinsCollectSpawner::Transform_pickup() {
    if (!coin || coinCounter <= 0) return;
    plat::GameObject* under = parent ? parent.get() : &gameObject();
    plat::GameObject* copy = engine().Instantiate(*coin, under);
    // Set before the copy is activated, so the coin already has its owner by then.
    if (auto* coinSpawner = copy->GetComponent<Spawner>()) coinSpawner->owner = this;
    copy->SetActive(true);
    plat::Transform& t = copy->transform();
    t.SetLocalEulerAngles(plat::Vec3(0.0f));
    t.SetLocalScale(plat::Vec3(1.0f));
    t.SetLocalPosition(posStart);

    const plat::Vec3 from = pointStart ? pointStart->transform().localPosition() : posStart;
    const float rx = plat::Random::Range(-SpawnDistance, SpawnDistance);
    const float ry = plat::Random::Range(-SpawnDistance, SpawnDistance);
    const std::vector<plat::Vec3> path = {from, from + plat::Vec3(rx, ry, 0)};
    plat::PathDef def;
    def.type = plat::PathType::Linear;
    def.resolution = 20;
    plat::TweenPathLocal(*copy, path, 1.0f, def);

    --coinCounter;
    // outCounter keeps the full count while coinCounter falls, so the gap stays even: 0.6 / 10 =
    // 0.06 s by default.
    if (coinCounter > 0)
        Invoke("Transform_pickup", double(TimeSpwaning) / double(outCounter), [this] { Transform_pickup(); });
}

plat::Sequence CoinsCollectSpawner::HideAfterBurst(double seconds) {
    co_await plat::Seconds(seconds);
    gameObject().SetActive(false);
}

void CoinsCollectSpawner::Fields(plat::FieldVisitor& f) {
    f("pointStart", pointStart)("pointEnd", pointEnd)("parent", parent)("numberOfCoins", numberOfCoins)(
        "TimeSpwaning", TimeSpwaning)("TimeFlying", TimeFlying)("SpawnDistance", SpawnDistance)(
        "RandSpeed", RandSpeed)("speedOfCoinRotation", speedOfCoinRotation)("JumpPower", JumpPower)(
        "numberOfJumps", numberOfJumps)("coin", coin)("posStart", posStart)("coinCounter", coinCounter)(
        "outCounter", outCounter);
}
