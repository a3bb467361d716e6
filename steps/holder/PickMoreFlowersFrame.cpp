/*
 * Moves a turn counter along a row of slots. ActivateFirstEffect starts the pulse; each
 * ActivateNextFrame fills the current slot and pulses the next, so with three slots the calls
 * return false, false, true.
 */
#include "steps/holder/PickMoreFlowersFrame.h"

#include "platform/core/log.h"
#include "steps/holder/PickFowerButton.h"

namespace {
// Null both for an index outside the row and for an empty entry; an empty entry still uses up its
// turn.
PickFowerButton* At(const std::vector<plat::Ref<PickFowerButton>>& buttons, int i) {
    return i >= 0 && size_t(i) < buttons.size() ? buttons[size_t(i)].get() : nullptr;
}
}  // namespace

void PickMoreFlowersFrame::ActivateFirstEffect() {
    if (PickFowerButton* b = At(pickButtons, currentActiveFrame)) b->ActivatePulseEffect();
}

bool PickMoreFlowersFrame::ActivateNextFrame(const plat::SpritePtr& flowerImage, plat::Color flowerColor) {
    if (currentActiveFrame < 0 || size_t(currentActiveFrame) >= pickButtons.size()) {
        plat::LogWarning("PickMoreFlowersFrame: every slot is already filled");
        return true;
    }
    if (PickFowerButton* b = At(pickButtons, currentActiveFrame)) {
        b->DisableButton();
        b->DeactivatePulseEffect();
        b->SetFlowerImageColor(flowerImage, flowerColor);
        b->ChangebuttonImage(collectedSprite);
    }
    ++currentActiveFrame;
    if (size_t(currentActiveFrame) >= pickButtons.size()) return true;
    if (PickFowerButton* next = At(pickButtons, currentActiveFrame)) next->ActivatePulseEffect();
    return false;
}
