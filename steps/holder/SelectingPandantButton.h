#pragma once
// A pendant option: a Select_Button whose presses go to the level manager's pendant entry, and
// whose picture (its first child's image) and id can be set when the panel is filled.
#include "platform/ui/sprite.h"
#include "steps/holder/Select_Button.h"

class SelectingPandantButton : public Select_Button {
    PLAT_COMPONENT(SelectingPandantButton)
public:
    void OnSelectButtonPressed() override { Press(); }
    void AdRewarded() override { Unlock(); }
    void SetRequireAD() override { needAD = true; }
    void SetUp(const plat::SpritePtr& img, int idVal);

protected:
    void CallHook(bool withAd) override;
};
