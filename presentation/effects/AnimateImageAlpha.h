#pragma once
// A flash that hides itself: when enabled, in real time, the image goes from clear black to opaque
// white over `timeTo`, back to clear black over `timeTo`, and then the object hides.
#include "platform/sequence/behaviour.h"
#include "platform/ui/image.h"

class AnimateImageAlpha : public plat::Behaviour {
    PLAT_COMPONENT(AnimateImageAlpha)
public:
    float timeTo = 0.5f;
    plat::Ref<plat::UiImage> image;

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("timeTo", timeTo)("image", image); }

private:
    plat::Sequence Flash();
};
