#pragma once
// Spins its object about a local axis while enabled: the polishing tool's head.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class PolishingHeadSpin : public plat::Component {
    PLAT_COMPONENT(PolishingHeadSpin)
public:
    plat::Vec3 axis{0.0f, 1.0f, 0.0f};  // own axes
    float speed = 900;  // degrees per second

    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("axis", axis)("speed", speed); }
};
