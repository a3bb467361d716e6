#include "economy/Spawner.h"

#include "core/Vibration.h"
#include "economy/CoinsCollectSpawner.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

void Spawner::Start() {
    // Several bursts may live in one scene (the end screen's, the calendar's): a coin follows the
    // one that made it.
    CoinsCollectSpawner* spawner = owner ? owner.get() : CoinsCollectSpawner::instance.get();
    if (!spawner) return;  // a stray coin with no burst to belong to just sits still
    speed = spawner->speedOfCoinRotation;
    JumpPower = spawner->JumpPower;
    numberOfJumps = spawner->numberOfJumps;
    if (spawner->RandSpeed)
        speed = plat::Random::Range(-spawner->speedOfCoinRotation, spawner->speedOfCoinRotation);
    euler = transform().localEulerAngles();
    PointEnd = spawner->pointEnd ? spawner->pointEnd->transform().position() : transform().position();
    Time2 = spawner->TimeFlying;
    Invoke("transform_pickup", 1.0, [this] { transform_pickup(); });
}

void Spawner::Update() {
    euler.z += speed * plat::Time::deltaTime();
    transform().SetLocalEulerAngles(euler);
}

void Spawner::transform_pickup() {
    plat::GameObject& self = gameObject();
    plat::TweenJump(self, PointEnd, JumpPower, numberOfJumps, Time2)
        .OnComplete([&self] { plat::Destroy(&self); });
    plat::TweenScale(self, 0.0f, Time2);
    Vibration::Vibrate(25);
}

void Spawner::Fields(plat::FieldVisitor& f) {
    f("owner", owner)("speed", speed)("Time2", Time2)("JumpPower", JumpPower)("numberOfJumps", numberOfJumps)(
        "PointEnd", PointEnd)("euler", euler);
}
