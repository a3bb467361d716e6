#pragma once
// A gentle bob: every frame the object moves up by sin(game time x speed) x magnitude, the moves
// adding up into a wave. Each bobbing object picks its own speed at its first frame.
#include "platform/sequence/behaviour.h"

class SinWaveMovment : public plat::Behaviour {
    PLAT_COMPONENT(SinWaveMovment)
public:
    float magnitude = 0.15f;
    float speed = 1.0f;  // replaced at the first frame by a random value in [0.6, 1.1]

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("magnitude", magnitude)("speed", speed); }
};
