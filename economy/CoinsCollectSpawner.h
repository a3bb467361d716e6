#pragma once
// A burst of coins for the interface: when its object is shown, copies of the coin picture
// appear one after another at a start point, scatter and spin, then each jumps into the end
// point (the coin counter) while shrinking. It only animates; nobody's balance changes here.
// The object hides itself once the last coin has landed, so showing it again plays a new burst.
#include "platform/core/instance_slot.h"
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "presentation/CoinFlightTiming.h"

namespace plat {
class RectTransform;
}

class CoinsCollectSpawner : public CoinFlightTiming {
    PLAT_COMPONENT(CoinsCollectSpawner)
public:
    // The first spawner made while none is live; the coins read their tuning from it.
    static plat::InstanceSlot<CoinsCollectSpawner> instance;

    plat::Ref<plat::RectTransform> pointStart;  // coins appear at its local position
    plat::Ref<plat::RectTransform> pointEnd;    // coins jump to its world position
    plat::Ref<plat::GameObject> parent;         // parent of the coin copies
    int numberOfCoins = 10;
    float TimeSpwaning = 0.6f;  // seconds over which the coins appear
    float TimeFlying = 1.0f;    // seconds of each coin's jump
    float SpawnDistance = 120;  // scatter radius, in the parent's local units
    bool RandSpeed = true;
    float speedOfCoinRotation = 15;  // degrees per second
    float JumpPower = 0.1f;          // height of the jump arc, in world units
    int numberOfJumps = 1;
    plat::Ref<plat::GameObject> coin;  // the coin template, carrying a Spawner

    plat::Vec3 posStart{0.0f};
    int coinCounter = 0;
    float outCounter = 0;

    // Starts a burst; runs each time the object is shown.
    void SpawnCoins();
    // Makes one coin, and schedules the next while coins are left.
    void Transform_pickup();

    double CoinLifetime() const override { return double(TimeFlying) + double(TimeSpwaning); }

    void Awake() override {
        instance.Claim(this);
        CoinFlightTiming::current.Claim(this);
    }
    void OnEnable() override { SpawnCoins(); }
    void OnDestroy() override {
        instance.Release(this);
        CoinFlightTiming::current.Release(this);
    }
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence HideAfterBurst(double seconds);
    plat::SequenceHandle closing_;
};
