// The advertisement manager against the local ad simulator: start-up, the load back-off,
// rewarded advertisements that pay, close early or fail to display, the interstitial hook,
// the banner, one manager across scene reloads, and the key and unit ids kept out of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"
#include "services/AdsManager.h"
#include "tests/harness/engine_fixture.h"

namespace {

using plat::AdFormat;

// A paying part of the scene (the end screen, the shop or the HUD in the game): it notes each
// payment and the frame phase it arrived in.
class RecordingPayer : public plat::Behaviour, public RewardedAdPayer {
    PLAT_COMPONENT(RecordingPayer)
public:
    std::vector<RewardTypes> paid;
    std::vector<plat::FramePhase> phases;
    void Awake() override {
        for (RewardTypes r : {RewardTypes::doubleCoins, RewardTypes::floor, RewardTypes::wallpaper,
                              RewardTypes::restartstep})
            RewardedAdPayer::Claim(r, this);
    }
    void OnRewardedAdPaid(RewardTypes reward) override {
        paid.push_back(reward);
        phases.push_back(engine().phase());
    }
};

constexpr const char* kKey = "sdk-key-4f8e2a";
constexpr const char* kRewardedUnit = "unit-rewarded-77";

class AdsManagerTest : public plat::test::EngineFixture {
protected:
    AdsManagerTest() {
        plat::AdSimulatorDef def;
        def.initializeSeconds = 0.1;
        def.loadSeconds = 0.5;
        def.rewardedSeconds = 2.0;
        def.interstitialCloseSeconds = 1.0;
        auto owned = std::make_unique<plat::AdSimulator>(def);
        sim = owned.get();
        engine().Service<plat::PlatformServices>().Use(std::move(owned));
        engine().RegisterScene(0, [this](plat::Engine& e) {
            auto* ads = e.CreateObject("AdsManager")->AddComponent<AdsManager>();
            ads->SdkKey = kKey;
            ads->Android_Inter = "unit-inter-31";
            ads->Android_rewarded = kRewardedUnit;
            ads->Android_banner = "unit-banner-12";
            payer = e.CreateObject("Payer")->AddComponent<RecordingPayer>();
        });
    }

    // Loads the scene and lets the SDK start and the first advertisements load.
    void Start() {
        engine().LoadScene(0);
        RunSeconds(1.0);
    }
    AdsManager& ads() { return *AdsManager::ins.get(); }
    bool RewardedReady() const { return sim->IsReady(AdFormat::Rewarded, kRewardedUnit); }
    // Shows the rewarded advertisement for `reward` and watches it for `seconds` before closing.
    void Watch(RewardTypes reward, double seconds) {
        ads().ShowRewardedAd(reward);
        RunSeconds(seconds);
        sim->ForceClose();
        RunFrames(2);
    }

    plat::AdSimulator* sim = nullptr;
    plat::Ref<RecordingPayer> payer;
};

TEST_F(AdsManagerTest, StartsTheSdkOnceAndKeepsBothFullScreenFormatsLoaded) {
    Start();
    EXPECT_EQ(log.Count("MAX SDK Initialized"), 1);
    EXPECT_EQ(log.Count("Inter.Loading..."), 1);
    EXPECT_EQ(log.Count("rewarded Loading..."), 1);
    EXPECT_EQ(log.Count("Interstitial loaded"), 1);
    EXPECT_EQ(log.Count("Rewarded ad loaded"), 1);
    EXPECT_TRUE(RewardedReady());
    EXPECT_TRUE(sim->IsReady(AdFormat::Interstitial, "unit-inter-31"));
    // The banner is made white at the bottom but waits for its toggle to be shown.
    const plat::AdViewState* banner = sim->View(AdFormat::Banner, "unit-banner-12");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->loaded);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->position, plat::AdViewPosition::BottomCenter);
    ads().ToggleBannerVisibility();
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(log.Count("Show Banner"), 1);
    // The formats nobody sets up are never loaded.
    EXPECT_EQ(log.Count("rewardedInter Loading..."), 0);
    ads().ShowRewardedInterstitialAd();
    EXPECT_EQ(log.Count("rewardedInter Ad not ready..."), 1);
}

// The back-off: consecutive failures wait 2, 4, 8, 16, 32, 64, 64 s; a success starts over.
TEST_F(AdsManagerTest, FailedLoadsRetryAfterADoublingDelayThatStopsAtSixtyFourSeconds) {
    // Each failure hands the next load to a timer; the times of the loads show the delays.
    std::vector<double> loads;
    int sink = plat::AddLogSink([&](plat::LogLevel, std::string_view text) {
        if (text == "rewarded Loading...") loads.push_back(engine().clock().time);
    });
    // Both full-screen formats fail seven times in step; the banner's one load takes the third.
    sim->FailNextLoads(15);
    Start();
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 7 * 0.5 + 2);
    plat::RemoveLogSink(sink);

    const std::vector<int> delays = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(loads.size(), delays.size() + 1);
    for (size_t i = 0; i < delays.size(); ++i) {
        SCOPED_TRACE(i);
        // The load that failed took 0.5 s; then the timer waited the delay.
        EXPECT_NEAR(loads[i + 1] - loads[i], 0.5 + delays[i], 0.05);
    }
    // Each line is written once per format and failure.
    for (auto [seconds, lines] : std::vector<std::pair<int, int>>{{2, 2}, {4, 2}, {8, 2}, {16, 2}, {32, 2}, {64, 4}})
        EXPECT_EQ(log.Count("Load failed: NoFill\nRetrying in " + std::to_string(seconds) + "s..."), lines) << seconds;
    EXPECT_EQ(log.Count("Rewarded ad failed to load with error code: NoFill"), 7);
    EXPECT_EQ(log.Count("Interstitial failed to load with error code: NoFill"), 7);
    EXPECT_EQ(log.Count("Banner ad failed to load with error code: NoFill"), 1);  // and is not retried
    EXPECT_TRUE(RewardedReady());
    EXPECT_EQ(ads().rewardedRetryAttempt, 0);

    // After the success the next failure waits 2 s again.
    sim->FailNextLoads(1);
    Watch(RewardTypes::floor, 0.2);
    RunSeconds(1.0);
    EXPECT_EQ(ads().rewardedRetryAttempt, 1);
    EXPECT_EQ(log.Count("Load failed: NoFill\nRetrying in 2s..."), 3);
    RunSeconds(2.0);
    EXPECT_TRUE(RewardedReady());
}

TEST_F(AdsManagerTest, RetryDelayDoublesFromTwoAndStaysAtSixtyFour) {
    const std::vector<std::pair<int, double>> cases = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {1000, 64}};
    for (auto [failures, seconds] : cases) EXPECT_EQ(AdsManager::RetryDelay(failures), seconds) << failures;
}

// Each reward type runs its payer once, between frames; addCoins pays nobody.
TEST_F(AdsManagerTest, EachRewardWatchedToTheEndPaysItsTypeExactlyOnce) {
    Start();
    for (RewardTypes reward : {RewardTypes::doubleCoins, RewardTypes::floor, RewardTypes::wallpaper,
                               RewardTypes::restartstep, RewardTypes::addCoins}) {
        SCOPED_TRACE(int(reward));
        payer->paid.clear();
        ASSERT_TRUE(RewardedReady());
        Watch(reward, 2.5);
        EXPECT_EQ(ads().rewardType, reward);
        if (reward == RewardTypes::addCoins) EXPECT_TRUE(payer->paid.empty());
        else EXPECT_EQ(payer->paid, std::vector<RewardTypes>{reward});
        RunSeconds(1.0);  // the next one loads
    }
    EXPECT_EQ(log.Count("Rewarded ad received reward"), 5);
    EXPECT_EQ(log.Count("Rewarded ad dismissed"), 5);
    EXPECT_EQ(log.Count("Rewarded ad displayed"), 5);
    for (plat::FramePhase phase : payer->phases) EXPECT_EQ(phase, plat::FramePhase::Input);
}

TEST_F(AdsManagerTest, ClosedEarlyOrFailingToDisplayPaysNothingAndLoadsAnotherAtOnce) {
    Start();
    Watch(RewardTypes::wallpaper, 1.0);  // left before the reward
    EXPECT_TRUE(payer->paid.empty());
    EXPECT_EQ(log.Count("Rewarded ad dismissed"), 1);
    EXPECT_EQ(log.Count("rewarded Loading..."), 2);
    RunSeconds(1.0);
    ASSERT_TRUE(RewardedReady());

    sim->FailNextShows(1);
    ads().ShowRewardedAd(RewardTypes::floor);
    RunFrames(2);
    EXPECT_EQ(log.Count("Rewarded ad failed to display with error code: DisplayFailed"), 1);
    EXPECT_EQ(log.Count("rewarded Loading..."), 3);
    EXPECT_EQ(ads().rewardedRetryAttempt, 0);
    RunSeconds(3.0);
    EXPECT_TRUE(payer->paid.empty());
    EXPECT_FALSE(sim->overlay().has_value());
    EXPECT_TRUE(RewardedReady());
}

TEST_F(AdsManagerTest, ARequestWithNothingLoadedShowsNothingAndKeepsThePendingReward) {
    engine().LoadScene(0);
    RunFrames(1);  // the SDK is still starting
    ads().ShowRewardedAd(RewardTypes::floor);
    EXPECT_EQ(log.Count("rewarded Ad not ready..."), 1);
    EXPECT_EQ(ads().rewardType, RewardTypes::addCoins);
    RunSeconds(1.0);
    ASSERT_TRUE(RewardedReady());

    // A second press while the first advertisement is on screen finds nothing ready; the
    // reward pays for the one actually shown.
    ads().ShowRewardedAd(RewardTypes::wallpaper);
    RunFrames(1);
    ads().ShowRewardedAd(RewardTypes::restartstep);
    EXPECT_EQ(log.Count("rewarded Ad not ready..."), 2);
    RunSeconds(2.5);
    sim->Close();
    RunFrames(2);
    EXPECT_EQ(payer->paid, std::vector<RewardTypes>{RewardTypes::wallpaper});
}

TEST_F(AdsManagerTest, OneManagerSurvivesReloadsAndPaysTheNewScenesPart) {
    Start();
    AdsManager* first = &ads();
    ads().ShowRewardedAd(RewardTypes::doubleCoins);
    RunSeconds(0.5);
    engine().LoadScene(0);  // the level ends while the advertisement is still on screen
    RunFrames(2);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(RewardedAdRequests::current.get(), first);
    EXPECT_EQ(engine().FindObjectsOfType<AdsManager>().size(), 1u);
    RunSeconds(2.0);
    sim->Close();
    RunFrames(2);
    ASSERT_TRUE(payer);
    EXPECT_EQ(payer->paid, std::vector<RewardTypes>{RewardTypes::doubleCoins});
    EXPECT_EQ(log.Count("MAX SDK Initialized"), 1);
    EXPECT_EQ(log.Count("rewarded Loading..."), 2);
}

TEST_F(AdsManagerTest, TheInterstitialHookShowsTheLoadedOneAndReloadsWhenItCloses) {
    Start();
    ads().ShowInterstitial();
    RunFrames(1);
    auto overlay = sim->overlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->format, AdFormat::Interstitial);
    EXPECT_FALSE(sim->Close());  // the close button waits for the countdown
    RunSeconds(1.1);
    EXPECT_TRUE(sim->Close());
    RunFrames(2);
    EXPECT_EQ(log.Count("Interstitial dismissed"), 1);
    EXPECT_EQ(log.Count("Inter.Loading..."), 2);
    EXPECT_TRUE(payer->paid.empty());
    ads().ShowInterstitial();  // nothing loaded yet: the level goes on
    EXPECT_FALSE(sim->overlay().has_value());
}

TEST_F(AdsManagerTest, TheKeyAndTheUnitIdsNeverReachTheLog) {
    sim->FailNextLoads(2);
    Start();
    RunSeconds(3.0);
    Watch(RewardTypes::floor, 2.5);
    ads().ToggleBannerVisibility();
    sim->ShowMediationDebugger();
    for (const plat::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("unit-"), std::string::npos) << line.text;
    }
}

}  // namespace
