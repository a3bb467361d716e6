/*
 * Either selects an option at once or makes it wait for a rewarded ad. Press claims the reward,
 * and OnRewardedAdPaid later leads through AdRewarded to Unlock. gWaitingForAd is shared by all
 * options, so one at a time can wait.
 */
#include "steps/holder/Select_Button.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "presentation/AudioManagerMain.h"
#include "screens/UIManager.h"

namespace {

// The option whose rewarded ad is being shown; the reward unlocks it and no other.
plat::Ref<Select_Button> gWaitingForAd;

}  // namespace

void Select_Button::OnSelectButtonPressed() { Press(); }
void Select_Button::AdRewarded() { Unlock(); }
void Select_Button::SetRequireAD() { needAD = true; }

void Select_Button::CallHook(bool withAd) {
    if (LevelManager* level = LevelManager::instance.get())
        level->OnSelectJarButtonPressed(id, &gameObject(), withAd);
}

void Select_Button::Press() {
    if (needAD) {
        if (RewardedAdRequests* ads = RewardedAdRequests::current.get()) {
            // The option that waited before gives up its claim: after pressing A and then B, a
            // reward opens B only.
            if (Select_Button* before = gWaitingForAd.get(); before && before != this)
                RewardedAdPayer::Release(RewardTypes::selectOption, before);
            RewardedAdPayer::Claim(RewardTypes::selectOption, this);
            gWaitingForAd = this;
            ads->ShowRewardedAd(RewardTypes::selectOption);
        } else {
            // The option stays locked here; true tells the hook that this was a locked press.
            CallHook(true);
        }
    } else {
        CallHook(false);
        if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("pop");
        SelectImage();
    }
    Vibration::Vibrate(35);
}

void Select_Button::Unlock() {
    // Cleared first, so the next press takes the open branch.
    needAD = false;
    CallHook(false);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("pop");
    SelectImage();
    const auto& children = gameObject().children();
    if (children.size() > 1) children[1]->SetActive(false);  // the advertisement badge
}

void Select_Button::SelectImage() {
    UIManager* hud = UIManager::instance.get();
    plat::UiImage* image = gameObject().GetComponent<plat::UiImage>();
    if (!hud || !image) return;
    image->sprite = hud->selectedItemSprite;
    hud->ReturnLastNormalImage(image);
}

void Select_Button::OnRewardedAdPaid(RewardTypes reward) {
    if (reward != RewardTypes::selectOption || gWaitingForAd.get() != this) return;
    // The wait ends before unlocking, so a repeated payment fails the test above.
    gWaitingForAd = nullptr;
    RewardedAdPayer::Release(RewardTypes::selectOption, this);
    AdRewarded();
}

// A destroyed option must not keep its claim.
void Select_Button::OnDestroy() { RewardedAdPayer::Release(RewardTypes::selectOption, this); }
