#pragma once
// What the interface asks of components that other parts of the game build: the camera rig's
// look-around switch, the advertisement manager's rewarded advertisement, the daily rewards'
// opening, the result photo and the advertisement-gated option panel. Each of those components
// derives from its role here (the singletons claim `current` when they are created), so the
// interface works, and is tested, without knowing anything else of them.
#include <cstdint>
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"
#include "presentation/CameraRigSwipes.h"  // the camera rig's look-around switch

// What a rewarded advertisement pays for.
enum class RewardTypes : std::int32_t {
    addCoins = 0,
    doubleCoins = 1,
    floor = 2,
    wallpaper = 3,
    restartstep = 4,
    selectOption = 5  // an option of the holder controls locked behind an advertisement
};

// The advertisement manager: shows the loaded rewarded advertisement and, once the player has
// watched it to the end, pays `reward` through the RewardedAdPayer that holds that reward.
// Nothing is reported back: with no advertisement ready nothing happens and nobody is paid.
class RewardedAdRequests : public plat::Behaviour {
public:
    static plat::InstanceSlot<RewardedAdRequests> current;
    virtual void ShowRewardedAd(RewardTypes reward) = 0;
    // The end screen's plain next-level button (going on without the bonus): a chance for an
    // interstitial. Returns at once; the level goes on whether or not one is shown.
    virtual void ShowInterstitial() {}
};

// The part that pays for a rewarded advertisement: the end screen (doubleCoins), the shop (floor,
// wallpaper) and the HUD (restartstep). It claims its reward types when it is created, and the
// advertisement manager calls whoever holds a type when the reward arrives, so a reward that
// lands after a scene reload pays through the new scene's part. A payer whose object is gone
// reads as absent. `Claim` takes the component itself, which must also derive from this class:
//     void Awake() override { RewardedAdPayer::Claim(RewardTypes::floor, this); ... }
class RewardedAdPayer {
public:
    virtual ~RewardedAdPayer() = default;
    virtual void OnRewardedAdPaid(RewardTypes reward) = 0;

    // Takes `reward` when no live payer holds it; true when `self` holds it afterwards.
    template <class T>
    static bool Claim(RewardTypes reward, T* self) {
        return ClaimFor(reward, static_cast<plat::Object*>(self), static_cast<RewardedAdPayer*>(self));
    }
    // Gives `reward` up if `self` holds it.
    static void Release(RewardTypes reward, const RewardedAdPayer* self);
    // The live payer of `reward`, or nullptr.
    static RewardedAdPayer* For(RewardTypes reward);
    // Runs the payer of `reward` once; false (and nothing runs) when no live part holds it.
    static bool Pay(RewardTypes reward);

private:
    static bool ClaimFor(RewardTypes reward, plat::Object* owner, RewardedAdPayer* payer);
};

// The daily-reward calendar, opened by the home screen's gift button.
class DailyRewardsOpener : public plat::Behaviour {
public:
    static plat::InstanceSlot<DailyRewardsOpener> current;
    virtual void OnOpenButtonPressed() = 0;
};

// The result photo of the end screen: the customer's avatar and the percentage count-up.
class ResultPhotoView : public plat::Behaviour {
public:
    virtual void SetSprite(const std::string& picture) = 0;
    virtual void SetAvatarName(const std::string&) {}  // the photo shows no name
    virtual void SetPercentageValue(int count) = 0;
};

// The advertisement-gated option panel of the holder controls.
class RequireAdPanelView : public plat::Behaviour {
public:
    virtual void SetHeaderText(const std::string& value) = 0;
};
