#pragma once
// A glint that comes and goes: while enabled, over and over, the image turns to a random whole
// angle about z, fades in from clear to white over a random 1 to 3 seconds and out again over
// another random 1 to 3 seconds.
#include "platform/sequence/behaviour.h"
#include "platform/ui/image.h"

class UIAnimateAlpha : public plat::Behaviour {
    PLAT_COMPONENT(UIAnimateAlpha)
public:
    plat::Ref<plat::UiImage> image;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override { f("image", image); }

private:
    plat::Sequence Loop();
    plat::SequenceHandle loop_;
};
