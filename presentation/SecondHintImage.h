#pragma once
// A second hint hand that runs on its own when enabled: fades in at the left, swings left and
// right until it has made three back-and-forth trips (counted for the component's lifetime),
// fades out and hides its object.
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"

namespace plat {
class UiImage;
}

class SecondHintImage : public plat::Behaviour {
    PLAT_COMPONENT(SecondHintImage)
public:
    plat::Ref<plat::UiImage> targetImgRect;
    int counts = 0;

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence Animate();
    void SetLook(plat::Color color, float scale);
};
