/*
 * Runs the life of each advertisement format through callbacks registered with the mediation SDK.
 * Start asks the SDK to initialise, and its completion callback sets up the interstitial, rewarded
 * and banner formats. For the full-screen formats a load leads to a ready ad, a show uses it up,
 * and the dismissal or display failure starts the next load; a failed load goes through
 * RetryLater, which waits longer after each failure in a row. A rewarded show records what was
 * asked for in rewardType and rewardOwed_, and the later reward event reads both to pay once.
 * Handlers are set before the first load or view creation of their format, so no early event is
 * missed.
 */
#include "services/AdsManager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"

plat::InstanceSlot<AdsManager> AdsManager::ins;

namespace {

using plat::AdFormat;

std::string CodeName(const plat::AdError& error) { return plat::AdErrorCodeName(error.code); }

}  // namespace

plat::AdMediation& AdsManager::Sdk() { return engine().Service<plat::PlatformServices>().ads(); }

// The clamp bounds both the wait and the shift: 3 failures give 1 << 3 = 8 seconds, 9 failures are
// cut to 6 and give 64, and zero or a negative count gives 1.
double AdsManager::RetryDelay(int failures) {
    const int exponent = std::clamp(failures, 0, 6);
    return double(1 << exponent);
}

// ---------------------------------------------------------------- lifecycle

void AdsManager::Awake() {
    if (!ins.Claim(this)) {
        // A later scene's copy: the one from the first scene keeps running. The debugger button
        // of this scene still opens the SDK's debugger.
        if (AdsManager* live = ins.get()) live->BindDebuggerButton(mediationDebuggerButton.get());
        // Returning right after this keeps the duplicate from being made persistent and from
        // claiming the RewardedAdRequests slot, which stays with the first manager.
        engine().Destroy(&gameObject());
        return;
    }
    // The root is what gets kept, so everything under the same root stays across scene loads along
    // with this object.
    engine().DontDestroyOnLoad(gameObject().root());
    // Other parts ask for advertisements through this interface slot, without needing to know
    // AdsManager itself.
    RewardedAdRequests::current.Claim(this);
}

void AdsManager::OnDestroy() {
    ins.Release(this);
    RewardedAdRequests::current.Release(this);
}

void AdsManager::Start() {
    BindDebuggerButton(mediationDebuggerButton.get());
    plat::AdMediation& sdk = Sdk();
    // The handler and the key must both be in place before Initialize. The handler holds a Ref and
    // checks it when called, because the SDK service can outlive this component.
    sdk.SetInitializedHandler([self = plat::Ref<AdsManager>(this)] {
        if (AdsManager* m = self.get()) m->OnSdkInitialized();
    });
    sdk.SetSdkKey(SdkKey);
    sdk.Initialize();
}

// Awake calls this on the surviving manager with the button of a newer scene, so the listener
// refers to the manager that stays and not to the copy about to be destroyed. A scene without the
// button is accepted.
void AdsManager::BindDebuggerButton(plat::Button* button) {
    if (!button) return;
    button->AddListener([self = plat::Ref<AdsManager>(this)] {
        if (AdsManager* m = self.get()) m->Sdk().ShowMediationDebugger();
    });
}

// The formats wait for this event because each set-up immediately requests an ad or creates a
// view.
void AdsManager::OnSdkInitialized() {
    plat::LogInfo("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// The counter comes in by reference, so each format backs off on its own. It is raised before the
// delay is worked out: a first failure turns 0 into 1 and waits 2 seconds, a second waits 4. The
// format's loaded handler sets it back to 0, so only failures in a row lengthen the wait.
void AdsManager::RetryLater(int& attempt, const plat::AdError& error, const char* formatLine, const char* loadName,
                            void (AdsManager::*load)()) {
    if (attempt < 1000) ++attempt;  // the delay stops growing at 6 failures; the count need not wrap
    const double delay = RetryDelay(attempt);
    plat::LogInfo("Load failed: " + CodeName(error) + "\nRetrying in " + std::to_string(int(delay)) + "s...");
    plat::LogInfo(formatLine + CodeName(error));
    Invoke(loadName, delay, [this, load] { (this->*load)(); });
}

// ---------------------------------------------------------------- interstitial

void AdsManager::InitializeInterstitialAds() {
    plat::AdEventHandlers h;
    auto self = plat::Ref<AdsManager>(this);
    h.loaded = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Interstitial loaded");
        if (AdsManager* m = self.get()) m->interstitialRetryAttempt = 0;
    };
    h.loadFailed = [self](const std::string&, const plat::AdError& error) {
        if (AdsManager* m = self.get())
            m->RetryLater(m->interstitialRetryAttempt, error, "Interstitial failed to load with error code: ",
                          "LoadInterstitial", &AdsManager::LoadInterstitial);
    };
    // A display failure reloads at once, without back-off; if that load fails too, the loadFailed
    // handler takes over with its delay.
    h.displayFailed = [self](const std::string&, const plat::AdError& error, const plat::AdInfo&) {
        plat::LogInfo("Interstitial failed to display with error code: " + CodeName(error));
        if (AdsManager* m = self.get()) m->LoadInterstitial();
    };
    // A shown ad is used up, so the next one is requested as soon as this one closes, to be ready
    // for the next show.
    h.hidden = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Interstitial dismissed");
        if (AdsManager* m = self.get()) m->LoadInterstitial();
    };
    h.revenuePaid = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Interstitial revenue paid"); };
    Sdk().SetHandlers(AdFormat::Interstitial, std::move(h));
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    plat::LogInfo("Inter.Loading...");
    Sdk().Load(AdFormat::Interstitial, Android_Inter);
}

// When nothing is ready the request is dropped, not queued, and no load is started here: loading
// is driven by the set-up, the event handlers and the retry timer.
void AdsManager::ShowInterstitial() {
    plat::AdMediation& sdk = Sdk();
    if (!sdk.IsReady(AdFormat::Interstitial, Android_Inter)) {
        plat::LogInfo("Inter. Ad not ready...");
        return;
    }
    plat::LogInfo("Inter.Showing...");
    sdk.Show(AdFormat::Interstitial, Android_Inter);
}

// ---------------------------------------------------------------- rewarded

void AdsManager::InitializeRewardedAds() {
    plat::AdEventHandlers h;
    auto self = plat::Ref<AdsManager>(this);
    h.loaded = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded ad loaded");
        if (AdsManager* m = self.get()) m->rewardedRetryAttempt = 0;
    };
    h.loadFailed = [self](const std::string&, const plat::AdError& error) {
        if (AdsManager* m = self.get())
            m->RetryLater(m->rewardedRetryAttempt, error, "Rewarded ad failed to load with error code: ",
                          "LoadRewardedAd", &AdsManager::LoadRewardedAd);
    };
    h.displayFailed = [self](const std::string&, const plat::AdError& error, const plat::AdInfo&) {
        plat::LogInfo("Rewarded ad failed to display with error code: " + CodeName(error));
        if (AdsManager* m = self.get()) {
            m->rewardOwed_ = false;  // nothing was watched: nothing is paid
            m->LoadRewardedAd();
        }
    };
    h.displayed = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Rewarded ad displayed"); };
    h.clicked = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Rewarded ad clicked"); };
    // Dismissal leaves rewardOwed_ alone, so a reward reported after the ad has closed is still
    // paid.
    h.hidden = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded ad dismissed");
        if (AdsManager* m = self.get()) m->LoadRewardedAd();
    };
    // The reward described by the SDK is ignored; what is paid depends on the rewardType stored
    // when the ad was requested.
    h.rewardReceived = [self](const std::string&, const plat::AdReward&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded ad received reward");
        if (AdsManager* m = self.get()) m->PayReward();
    };
    h.revenuePaid = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Rewarded ad revenue paid"); };
    Sdk().SetHandlers(AdFormat::Rewarded, std::move(h));
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    plat::LogInfo("rewarded Loading...");
    Sdk().Load(AdFormat::Rewarded, Android_rewarded);
}

void AdsManager::ShowRewardedAd(RewardTypes reward) {
    plat::AdMediation& sdk = Sdk();
    // This check comes before the two fields are written, so a refused request does not change the
    // reward still owed for an earlier show.
    if (!sdk.IsReady(AdFormat::Rewarded, Android_rewarded)) {
        plat::LogInfo("rewarded Ad not ready...");
        return;
    }
    plat::LogInfo("rewarded Showing...");
    // Both fields are set before Show, so any event that follows finds the request already
    // recorded.
    rewardType = reward;
    rewardOwed_ = true;
    sdk.Show(AdFormat::Rewarded, Android_rewarded);
}

void AdsManager::PayReward() {
    // One show pays once, however often the SDK reports the reward.
    if (!rewardOwed_) return;
    // Cleared before paying, so if the payer requests another ad from inside Pay, the new debt is
    // not wiped out afterwards. It also means a reward that finds no payer is logged and dropped,
    // not kept for a later scene.
    rewardOwed_ = false;
    if (rewardType == RewardTypes::addCoins) return;  // nothing asks for it, nothing pays it
    if (!RewardedAdPayer::Pay(rewardType))
        plat::LogWarning("Rewarded ad: nothing in this scene pays reward " + std::to_string(int(rewardType)));
}

// ---------------------------------------------------------------- banner

void AdsManager::InitializeBannerAds() {
    plat::AdEventHandlers h;
    h.loaded = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Banner ad loaded"); };
    // Unlike the full-screen formats, a failed banner load is only logged here; no retry timer is
    // started and no counter is kept.
    h.loadFailed = [](const std::string&, const plat::AdError& error) {
        plat::LogInfo("Banner ad failed to load with error code: " + CodeName(error));
    };
    h.clicked = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Banner ad clicked"); };
    h.revenuePaid = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Banner ad revenue paid"); };
    plat::AdMediation& sdk = Sdk();
    sdk.SetHandlers(AdFormat::Banner, std::move(h));
    // The view has to exist before its background can be set, since the colour call addresses it
    // by format and ad unit. The four ones make the background opaque white.
    sdk.CreateView(AdFormat::Banner, Android_banner, plat::AdViewPosition::BottomCenter);
    sdk.SetViewBackgroundColor(AdFormat::Banner, Android_banner, plat::AdColor{1, 1, 1, 1});
}

void AdsManager::ToggleBannerVisibility() {
    plat::LogInfo("Show Banner");
    Sdk().ShowView(AdFormat::Banner, Android_banner);
}

// ---------------------------------------------------------------- medium rectangle

void AdsManager::InitializeMRecAds() {
    plat::AdEventHandlers h;
    h.loaded = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("MRec ad loaded"); };
    h.loadFailed = [](const std::string&, const plat::AdError& error) {
        plat::LogInfo("MRec ad failed to load with error code: " + CodeName(error));
    };
    h.clicked = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("MRec ad clicked"); };
    h.revenuePaid = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("MRec ad revenue paid"); };
    plat::AdMediation& sdk = Sdk();
    sdk.SetHandlers(AdFormat::MRec, std::move(h));
    sdk.CreateView(AdFormat::MRec, Android_MRec, plat::AdViewPosition::BottomCenter);
}

void AdsManager::ToggleMRecVisibility() {
    // The flag is this class's own record of visibility, not something read back from the SDK. It
    // starts false, so the first call shows the view and sets it to true, and the second hides it
    // again.
    if (isMRecShowing) Sdk().HideView(AdFormat::MRec, Android_MRec);
    else Sdk().ShowView(AdFormat::MRec, Android_MRec);
    isMRecShowing = !isMRecShowing;
}

// ---------------------------------------------------------------- rewarded interstitial

void AdsManager::InitializeRewardedInterstitialAds() {
    plat::AdEventHandlers h;
    auto self = plat::Ref<AdsManager>(this);
    h.loaded = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded interstitial ad loaded");
        if (AdsManager* m = self.get()) m->rewardedInterstitialRetryAttempt = 0;
    };
    // This format has its own counter and timer name, so its failures do not lengthen the delay of
    // the plain rewarded ad.
    h.loadFailed = [self](const std::string&, const plat::AdError& error) {
        if (AdsManager* m = self.get())
            m->RetryLater(m->rewardedInterstitialRetryAttempt, error,
                          "Rewarded interstitial ad failed to load with error code: ", "LoadRewardedInterstitialAd",
                          &AdsManager::LoadRewardedInterstitialAd);
    };
    h.displayFailed = [self](const std::string&, const plat::AdError& error, const plat::AdInfo&) {
        plat::LogInfo("Rewarded interstitial ad failed to display with error code: " + CodeName(error));
        if (AdsManager* m = self.get()) m->LoadRewardedInterstitialAd();
    };
    h.displayed = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Rewarded interstitial ad displayed"); };
    h.clicked = [](const std::string&, const plat::AdInfo&) { plat::LogInfo("Rewarded interstitial ad clicked"); };
    h.hidden = [self](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded interstitial ad dismissed");
        if (AdsManager* m = self.get()) m->LoadRewardedInterstitialAd();
    };
    h.rewardReceived = [](const std::string&, const plat::AdReward&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded interstitial ad received reward");
    };
    h.revenuePaid = [](const std::string&, const plat::AdInfo&) {
        plat::LogInfo("Rewarded interstitial ad revenue paid");
    };
    Sdk().SetHandlers(AdFormat::RewardedInterstitial, std::move(h));
    LoadRewardedInterstitialAd();
}

void AdsManager::LoadRewardedInterstitialAd() {
    plat::LogInfo("rewardedInter Loading...");
    Sdk().Load(AdFormat::RewardedInterstitial, Android_rewardedInter);
}

void AdsManager::ShowRewardedInterstitialAd() {
    plat::AdMediation& sdk = Sdk();
    if (!sdk.IsReady(AdFormat::RewardedInterstitial, Android_rewardedInter)) {
        plat::LogInfo("rewardedInter Ad not ready...");
        return;
    }
    plat::LogInfo("rewardedInter Showing...");
    sdk.Show(AdFormat::RewardedInterstitial, Android_rewardedInter);
}

// The key and the ad-unit ids are left out: the field list feeds the scene dump, and they are
// settings that are never written out.
void AdsManager::Fields(plat::FieldVisitor& f) {
    // rewardOwed_ is not listed either, so the dump shows which reward was requested last but not
    // whether it is still unpaid.
    f("mediationDebuggerButton", mediationDebuggerButton)("isMRecShowing", isMRecShowing)(
        "interstitialRetryAttempt", interstitialRetryAttempt)("rewardedRetryAttempt", rewardedRetryAttempt)(
        "rewardedInterstitialRetryAttempt", rewardedInterstitialRetryAttempt)("rewardType", rewardType);
}
