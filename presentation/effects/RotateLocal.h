#pragma once
// Turns its local rotation by `speed` degrees a second about `axis`, every frame.
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"

class RotateLocal : public plat::Behaviour {
    PLAT_COMPONENT(RotateLocal)
public:
    plat::Vec3 axis{0, 1, 0};
    float speed = 10.0f;

    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("axis", axis)("speed", speed); }
};
