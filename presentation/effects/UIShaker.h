#pragma once
// A wobble in real time about the z axis: from 0 to `fromAngle` over a quarter of the duration,
// over to `toAngle` in half, back to 0 in the last quarter, then `delay` seconds of rest, again
// and again. Pausing (or disabling) stops the loop last started and straightens the element.
#include "platform/sequence/behaviour.h"
#include "presentation/effects/IUiEffect.h"

class UIShaker : public plat::Behaviour, public IUiEffect {
    PLAT_COMPONENT(UIShaker)
public:
    float duration = 0.6f;
    float delay = 1.0f;
    float fromAngle = -12.0f;
    float toAngle = 12.0f;
    bool startAutomaticly = false;

    void PauseEffect() override;
    void StartEffect() override;

    void OnEnable() override;
    void OnDisable() override { PauseEffect(); }
    void Fields(plat::FieldVisitor& f) override {
        f("duration", duration)("delay", delay)("fromAngle", fromAngle)("toAngle", toAngle)("startAutomaticly",
                                                                                            startAutomaticly);
    }

private:
    plat::Sequence Loop();
    plat::SequenceHandle loop_;
};
