#pragma once
// An element that spins in while it grows: for `duration` seconds after it is enabled, each frame
// turns `image` about z by frame time x (duration - t) x 500 degrees (slowing down) and sets its
// scale to t / duration (from nothing to full size).
#include "platform/sequence/behaviour.h"
#include "platform/ui/rect_transform.h"
#include "presentation/effects/IUiEffect.h"

class UIRotateScale : public plat::Behaviour, public IUiEffect {
    PLAT_COMPONENT(UIRotateScale)
public:
    float duration = 1.5f;
    plat::Ref<plat::RectTransform> image;

    void PauseEffect() override;
    void StartEffect() override;

    void OnEnable() override { StartEffect(); }
    void OnDisable() override { PauseEffect(); }
    void Fields(plat::FieldVisitor& f) override { f("duration", duration)("image", image); }

private:
    plat::Sequence Spin();
    plat::SequenceHandle spin_;
};
