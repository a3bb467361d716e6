#pragma once
// One coin of a CoinsCollectSpawner burst: spins about its z axis from its first frame and,
// one second after it appeared, jumps into the spawner's end point while shrinking to nothing.
// The copy removes itself once the jump has landed.
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"

class CoinsCollectSpawner;

class Spawner : public plat::Behaviour {
    PLAT_COMPONENT(Spawner)
public:
    // The burst this coin belongs to; empty: the spawner instance (the first one made).
    plat::Ref<CoinsCollectSpawner> owner;
    float speed = 15;
    float Time2 = 1;
    float JumpPower = 0.1f;
    int numberOfJumps = 1;
    plat::Vec3 PointEnd{0.0f};
    plat::Vec3 euler{0.0f};

    // The jump into the end point.
    void transform_pickup();

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;
};
