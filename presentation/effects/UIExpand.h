#pragma once
// A slow breath: once enabled, the element scales to `toSize` over `duration`, back to the scale
// it had when enabled over `duration`, rests `delay` seconds and starts again.
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"

class UIExpand : public plat::Behaviour {
    PLAT_COMPONENT(UIExpand)
public:
    float duration = 0.6f;
    float delay = 0.4f;
    plat::Vec3 toSize{1.1f};

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("duration", duration)("delay", delay)("toSize", toSize); }

private:
    plat::Sequence Loop(plat::Vec3 rest);
};
