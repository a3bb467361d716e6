/*
 * Shows whether a slot is waiting, in turn or filled. The frame drives it: ActivatePulseEffect
 * when the turn comes, and the disabling, pausing and picture calls when the slot is filled.
 */
#include "steps/holder/PickFowerButton.h"

#include "core/Vibration.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "presentation/effects/IUiEffect.h"
#include "steps/holder/PickMoreFlowersFrame.h"

namespace {
// The effect is stored as a plain Behaviour; an empty reference or one without IUiEffect gives
// null, which callers skip.
IUiEffect* Effect(const plat::Ref<plat::Behaviour>& b) { return dynamic_cast<IUiEffect*>(b.get()); }
const plat::Color kGreen{0.40f, 0.84f, 0.52f, 1};
}  // namespace

void PickFowerButton::Start() {
    if (!mybutton) mybutton = gameObject().GetComponent<plat::Button>();
}

void PickFowerButton::OnPickButtonPressed() { Vibration::Vibrate(40); }

void PickFowerButton::ActivatePulseEffect() {
    if (IUiEffect* e = Effect(pulsingEffect)) e->StartEffect();
    if (plusIcon) plusIcon->color = kGreen;
}

void PickFowerButton::DeactivatePulseEffect() {
    if (IUiEffect* e = Effect(pulsingEffect)) e->PauseEffect();
    if (plusIcon) plusIcon->color = plat::Color::White();
}

void PickFowerButton::DisableButton() {
    // Looked up here as well, because the frame may fill the slot before Start has run.
    if (!mybutton) mybutton = gameObject().GetComponent<plat::Button>();
    if (mybutton) mybutton->SetEnabled(false);
    if (plusIcon) plusIcon->gameObject().SetActive(false);
}

void PickFowerButton::SetFlowerImageColor(const plat::SpritePtr& sprite, plat::Color col) {
    if (!flowerImage) return;
    flowerImage->sprite = sprite;
    flowerImage->color = col;
    // Switched on last, when sprite and colour are already in place.
    flowerImage->gameObject().SetActive(true);
}

void PickFowerButton::ChangebuttonImage(const plat::SpritePtr& value) {
    if (auto* image = gameObject().GetComponent<plat::UiImage>()) image->sprite = value;
}

void PickFowerButton::Fields(plat::FieldVisitor& f) {
    f("PickMoreFlowersFrame", PickMoreFlowersFrame_)("plusIcon", plusIcon)("flowerImage", flowerImage)(
        "pulsingEffect", pulsingEffect)("mybutton", mybutton);
}
