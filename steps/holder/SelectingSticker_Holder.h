#pragma once
// A sticker option: a Select_Button whose presses go to the level manager's sticker entry.
#include "steps/holder/Select_Button.h"

class SelectingSticker_Holder : public Select_Button {
    PLAT_COMPONENT(SelectingSticker_Holder)
public:
    void OnSelectButtonPressed() override { Press(); }
    void AdRewarded() override { Unlock(); }
    void SetRequireAD() override { needAD = true; }

protected:
    void CallHook(bool withAd) override;
};
