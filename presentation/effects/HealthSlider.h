#pragma once
// Three stacked bars that follow a value at different speeds: the front bar first, the ones
// behind it later, so a change leaves a trail.
#include "platform/core/game_object.h"
#include "platform/sequence/behaviour.h"

class HealthSlider : public plat::Behaviour {
    PLAT_COMPONENT(HealthSlider)
public:
    plat::Ref<plat::GameObject> mainHealthSlider, secondSlider, thirdSlider;

    // Scales the bars' x to `value` over 0.3, 0.5 and 0.7 s (only while the object is active).
    void ChangeHealthValue(float value);
    // After `delayTime`, for 0.75 s, moves the bars' x scale from `from` to `to`, each at its own
    // rate (t / 0.3, 2t and t / 0.75 of the way, each at most all of it).
    void ChangeHealthValue(float from, float to, float delayTime);

    void Fields(plat::FieldVisitor& f) override {
        f("mainHealthSlider", mainHealthSlider)("secondSlider", secondSlider)("thirdSlider", thirdSlider);
    }

private:
    plat::Sequence Follow(float from, float to, float delayTime);
};
