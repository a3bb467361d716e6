#pragma once
// The shop's sliding entrance door: two panes that slide apart to let the customer in and close
// behind them. `startPoint` is where a customer stands before walking in.
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

class GlassDoor : public plat::Behaviour {
    PLAT_COMPONENT(GlassDoor)
public:
    plat::Ref<plat::GameObject> startPoint;
    plat::Ref<plat::GameObject> leftPart;
    plat::Ref<plat::GameObject> rightPart;
    float time = 0.5f;  // seconds of a slide

    // Left pane to local x 6.5, right pane to -6.5.
    void OpenDoor();
    // Left pane to local x 3.55, right pane to -3.55.
    void CloseDoor();

    void Fields(plat::FieldVisitor& f) override;

private:
    void SlidePanes(float leftX, float rightX);
    plat::Tween leftSlide_, rightSlide_;
};
