#pragma once
// One slot of the pick-more frame: a plus icon that pulses green while the slot is in turn, the
// picked item's picture once it is filled, and its own button (taken at the first frame).
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"

namespace plat {
class Button;
class UiImage;
}  // namespace plat
class PickMoreFlowersFrame;

class PickFowerButton : public plat::Behaviour {
    PLAT_COMPONENT(PickFowerButton)
public:
    plat::Ref<PickMoreFlowersFrame> PickMoreFlowersFrame_;  // its frame
    plat::Ref<plat::UiImage> plusIcon, flowerImage;
    plat::Ref<plat::Behaviour> pulsingEffect;  // an IUiEffect
    plat::Ref<plat::Button> mybutton;

    void OnPickButtonPressed();
    void ActivatePulseEffect();
    void DeactivatePulseEffect();
    void DisableButton();
    void SetFlowerImageColor(const plat::SpritePtr& sprite, plat::Color col);
    void ChangebuttonImage(const plat::SpritePtr& value);

    void Start() override;
    void Fields(plat::FieldVisitor& f) override;
};
