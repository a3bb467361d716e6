#pragma once
// Spins about `axis` at `speed` degrees a second, in its own axes or the world's.
#include "platform/core/transform.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

class Rotate : public plat::Behaviour {
    PLAT_COMPONENT(Rotate)
public:
    plat::Vec3 axis{0, 1, 0};
    float speed = 150.0f;
    plat::Space space = plat::Space::Self;

    // Eases `speed` to `targetSpeed` over `timeValue` seconds.
    void SetSpeed(float targetSpeed, float timeValue);

    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("axis", axis)("speed", speed)("space", space); }

private:
    plat::Tween speedTween_;
};
