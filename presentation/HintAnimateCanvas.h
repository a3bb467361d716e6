#pragma once
// Pulses the opacity of a hint group (1 to 0.6 and back, flashsCount times), then fades it out
// and puts the group's first child back to scale 1 at anchored (25, -50). Runs when enabled if
// startAutamticly is set, or on demand.
#include "platform/sequence/behaviour.h"

namespace plat {
class CanvasGroup;
}

class HintAnimateCanvas : public plat::Behaviour {
    PLAT_COMPONENT(HintAnimateCanvas)
public:
    plat::Ref<plat::CanvasGroup> canvasGroup;
    int flashsCount = 4;
    float flashTime = 0.4f;
    bool startAutamticly = false;

    void StartAnimation();

    void Awake() override;
    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence Pulse();
    plat::SequenceHandle pulse_;
};
