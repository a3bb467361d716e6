#pragma once
// The game's one owner of advertising: starts the ad-mediation SDK, keeps one interstitial and
// one rewarded advertisement loaded (reloading after every show, retrying failed loads after
// 2, 4, ... 64 seconds), creates the banner, and turns a rewarded advertisement's reward into
// what the player asked for through the part that pays for it (RewardedAdPayer). It survives
// scene reloads; a copy made by a later scene destroys itself. Every SDK event arrives between
// frames and is logged with a fixed line. The SDK key and ad-unit ids are settings; none of them
// is ever logged.
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/services/ads.h"
#include "screens/HudPartners.h"

namespace plat {
class Button;
}

class AdsManager : public RewardedAdRequests {
    PLAT_COMPONENT(AdsManager)
public:
    static plat::InstanceSlot<AdsManager> ins;

    std::string SdkKey;
    std::string Android_banner;
    std::string Android_Inter;
    std::string Android_rewarded;
    std::string Android_rewardedInter;
    std::string Android_MRec;
    std::string IOS_banner, IOS_Inter, IOS_rewarded;
    std::string IOS_rewardedInter, IOS_MRec;
    plat::Ref<plat::Button> mediationDebuggerButton;

    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    RewardTypes rewardType = RewardTypes::addCoins;

    // ---- called by other parts and by buttons of the scene
    void ShowRewardedAd(RewardTypes reward) override;
    // Shows the loaded interstitial when the SDK has one ready; otherwise the level just goes on.
    void ShowInterstitial() override;
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    void ShowRewardedInterstitialAd();

    // ---- loads, also run by the back-off timers of the same names
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    // ---- the formats' set-up (the last two are not run at start-up)
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeRewardedInterstitialAds();
    void InitializeMRecAds();

    // Seconds before the next load after `failures` consecutive failed loads: 2^min(6, failures).
    static double RetryDelay(int failures);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::AdMediation& Sdk();
    void OnSdkInitialized();
    // Counts a failed load, logs it and schedules the named load after the back-off.
    void RetryLater(int& attempt, const plat::AdError& error, const char* formatLine, const char* loadName,
                    void (AdsManager::*load)());
    void PayReward();
    void BindDebuggerButton(plat::Button* button);

    bool rewardOwed_ = false;  // a rewarded advertisement was shown and has not paid yet
};
