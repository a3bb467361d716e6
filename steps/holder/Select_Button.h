#pragma once
// An option button that may be locked behind a rewarded advertisement (needAD). Pressing an
// open option hands it to the level manager, plays "pop" and makes its picture the selected
// one (the HUD moves its selection marker onto it); pressing a locked one asks the
// advertisement manager for a rewarded ad that unlocks it, or, with no manager in the scene,
// hands the locked press to the level manager (which shows the no-advertisement notice for
// pendants and stickers). Every press vibrates 35 ms. The option kinds differ only in the level
// manager's hook they call.
#include <cstdint>

#include "platform/sequence/behaviour.h"
#include "screens/HudPartners.h"

namespace plat {
class UiImage;
}

class Select_Button : public plat::Behaviour, public RewardedAdPayer {
    PLAT_COMPONENT(Select_Button)
public:
    std::int32_t id = 0;
    bool needAD = false;

    virtual void OnSelectButtonPressed();
    // The advertisement was watched: the option opens, is selected, and its badge goes.
    virtual void AdRewarded();
    virtual void SetRequireAD();

    void OnRewardedAdPaid(RewardTypes reward) override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override { f("id", id)("needAD", needAD); }

protected:
    // The level manager's entry for this kind of option.
    virtual void CallHook(bool withAd);
    void Press();
    void Unlock();
    void SelectImage();
};
