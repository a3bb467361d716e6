#pragma once
// A pulse in real time: the element grows to `scaleMultiplier` over half the duration, shrinks
// back over the other half, rests `delay` seconds and repeats. Starts by itself when enabled if
// `startAutomaticly`; pausing (or disabling) stops the loop last started and sets the scale to 1.
#include "platform/sequence/behaviour.h"
#include "presentation/effects/IUiEffect.h"

class UIPulsingEffect : public plat::Behaviour, public IUiEffect {
    PLAT_COMPONENT(UIPulsingEffect)
public:
    float duration = 1.0f;
    float delay = 0.0f;
    float scaleMultiplier = 1.15f;
    bool startAutomaticly = false;

    void PauseEffect() override;
    void StartEffect() override;
    void ChangeDuration(float newDuration, float newDelay);

    void OnEnable() override;
    void OnDisable() override { PauseEffect(); }
    void Fields(plat::FieldVisitor& f) override {
        f("duration", duration)("delay", delay)("scaleMultiplier", scaleMultiplier)("startAutomaticly",
                                                                                    startAutomaticly);
    }

private:
    plat::Sequence Loop();
    plat::SequenceHandle loop_;
};
