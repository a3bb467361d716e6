// The local ad mediation: initialise, load after a delay, show with a countdown, pay a
// rewarded ad only when watched to the end, and every failure path with its named code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/main_thread_queue.h"

namespace plat {
namespace {

const std::string kUnit = "unit-rewarded";
const std::string kInter = "unit-inter";

// Drives a simulator by hand, without an engine. Handlers append a short text to `events` when the
// main queue is pumped, so a test reads the exact order of callbacks. The queue is shared beyond a
// single test, which is why it is emptied both before and after each one.
class AdSimulatorTest : public testing::Test {
protected:
    AdSimulatorTest() {
        MainQueue().Clear();
        AdSimulatorDef def;
        // Short, distinct durations that the tests count on: Step(0.25) passes the start-up,
        // Step(1.0) a load.
        def.initializeSeconds = 0.2;
        def.loadSeconds = 1.0;
        def.rewardedSeconds = 5.0;
        def.interstitialCloseSeconds = 3.0;
        sim = std::make_unique<AdSimulator>(def);
        for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner}) sim->SetHandlers(f, Record(f));
        sim->SetInitializedHandler([this] { events.push_back("initialized"); });
    }
    ~AdSimulatorTest() override { MainQueue().Clear(); }

    // Makes handlers that prefix each event with the name of the format. The label is captured by
    // value because the local string is gone when the handlers run.
    AdEventHandlers Record(AdFormat format) {
        const std::string f = format == AdFormat::Rewarded ? "rewarded" : format == AdFormat::Banner ? "banner" : "inter";
        AdEventHandlers h;
        h.loaded = [this, f](const std::string&, const AdInfo&) { events.push_back(f + " loaded"); };
        h.loadFailed = [this, f](const std::string&, const AdError& e) {
            events.push_back(f + " loadFailed " + AdErrorCodeName(e.code));
        };
        h.displayFailed = [this, f](const std::string&, const AdError& e, const AdInfo&) {
            events.push_back(f + " displayFailed " + AdErrorCodeName(e.code));
        };
        h.displayed = [this, f](const std::string&, const AdInfo&) { events.push_back(f + " displayed"); };
        h.clicked = [this, f](const std::string&, const AdInfo&) { events.push_back(f + " clicked"); };
        h.hidden = [this, f](const std::string&, const AdInfo&) { events.push_back(f + " hidden"); };
        h.rewardReceived = [this, f](const std::string&, const AdReward&, const AdInfo&) {
            events.push_back(f + " reward");
        };
        h.revenuePaid = [this, f](const std::string&, const AdInfo&) { events.push_back(f + " revenue"); };
        return h;
    }
    // One frame: the SDK's clock moves, then the queue is pumped.
    void Step(double seconds) {
        sim->Update(seconds);
        MainQueue().Pump();
    }
    // Brings one unit to the loaded state, starting the simulator only if needed, and clears the
    // events so that a test sees just its own. It does not check that the load succeeded.
    void Ready(AdFormat format, const std::string& unit) {
        if (!sim->IsInitialized()) {
            sim->Initialize();
            Step(0.25);
        }
        sim->Load(format, unit);
        Step(1.0);
        events.clear();
    }
    // Returns the events since the last call and empties the list, so each expectation covers one
    // stretch of the test.
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }

    std::unique_ptr<AdSimulator> sim;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AdSimulatorTest, RewardedCycleLoadShowRewardHidden) {
    sim->Initialize();
    Step(0.1);
    EXPECT_FALSE(sim->IsInitialized());
    Step(0.15);
    EXPECT_EQ(Take(), Events{"initialized"});
    sim->Load(AdFormat::Rewarded, kUnit);
    // 0.9 s of the 1.0 s load have passed, so the ad is not ready until the next 0.1 s.
    Step(0.9);
    EXPECT_FALSE(sim->IsReady(AdFormat::Rewarded, kUnit));
    EXPECT_TRUE(Take().empty());
    Step(0.1);
    EXPECT_EQ(Take(), Events{"rewarded loaded"});
    EXPECT_TRUE(sim->IsReady(AdFormat::Rewarded, kUnit));

    sim->Show(AdFormat::Rewarded, kUnit);
    EXPECT_TRUE(events.empty());  // nothing arrives inside Show
    Step(0.0);
    EXPECT_EQ(Take(), (Events{"rewarded displayed", "rewarded revenue"}));
    // Showing uses up the loaded ad; another Show would need another Load.
    EXPECT_FALSE(sim->IsReady(AdFormat::Rewarded, kUnit));
    ASSERT_TRUE(sim->overlay());
    // The step above moved no time, so the full five seconds remain. A rewarded ad may be closed
    // from the start, at the price of the reward.
    EXPECT_DOUBLE_EQ(sim->overlay()->secondsLeft, 5.0);
    EXPECT_TRUE(sim->overlay()->canClose);
    Step(4.0);
    EXPECT_TRUE(Take().empty());
    // Reaches 4 + 1 = 5 s and pays the reward, yet the overlay stays until Close, and "hidden"
    // follows only with the next pump.
    Step(1.0);
    EXPECT_EQ(Take(), Events{"rewarded reward"});
    EXPECT_TRUE(sim->overlay()->rewardEarned);
    EXPECT_TRUE(sim->Close());
    Step(0.0);
    EXPECT_EQ(Take(), Events{"rewarded hidden"});
    EXPECT_FALSE(sim->overlay());
}

TEST_F(AdSimulatorTest, RewardedClosedEarlyPaysNothing) {
    Ready(AdFormat::Rewarded, kUnit);
    sim->Show(AdFormat::Rewarded, kUnit);
    Step(2.0);
    sim->Click();
    sim->ForceClose();
    // Ten more seconds would have covered the rest of the countdown; the list still holds no
    // reward.
    Step(10.0);
    EXPECT_EQ(Take(), (Events{"rewarded displayed", "rewarded revenue", "rewarded clicked", "rewarded hidden"}));
}

TEST_F(AdSimulatorTest, InterstitialCloseButtonWaitsForTheCountdown) {
    Ready(AdFormat::Interstitial, kInter);
    sim->Show(AdFormat::Interstitial, kInter);
    Step(1.0);
    EXPECT_FALSE(sim->overlay()->canClose);
    // A refused Close returns false and has no effect, which is why "hidden" appears once in the
    // final list.
    EXPECT_FALSE(sim->Close());
    // 1 + 2 = 3 s, exactly the interstitial's delay, is enough to enable closing.
    Step(2.0);
    EXPECT_TRUE(sim->overlay()->canClose);
    EXPECT_TRUE(sim->Close());
    Step(0.0);
    EXPECT_EQ(Take(), (Events{"inter displayed", "inter revenue", "inter hidden"}));
}

TEST_F(AdSimulatorTest, InjectedLoadFailuresCarryTheirNamedCodeThenLoadsFill) {
    sim->Initialize();
    Step(0.25);
    Take();
    // Each injected failure is spent on one load, so the third attempt fills. A failed load also
    // leaves the unit free to be requested again.
    sim->FailNextLoads(2, AdErrorCode::NetworkTimeout);
    for (int i = 0; i < 3; ++i) {
        sim->Load(AdFormat::Interstitial, kInter);
        Step(1.0);
    }
    EXPECT_EQ(Take(), (Events{"inter loadFailed NetworkTimeout", "inter loadFailed NetworkTimeout", "inter loaded"}));
}

TEST_F(AdSimulatorTest, NoFillAtZeroFillRate) {
    sim->Initialize();
    Step(0.25);
    Take();
    sim->SetFillRate(0.0);
    sim->Load(AdFormat::Rewarded, kUnit);
    Step(1.0);
    EXPECT_EQ(Take(), Events{"rewarded loadFailed NoFill"});
    EXPECT_FALSE(sim->IsReady(AdFormat::Rewarded, kUnit));
}

TEST_F(AdSimulatorTest, DisplayFailures) {
    sim->Show(AdFormat::Rewarded, kUnit);  // before initialisation
    Step(0.0);
    EXPECT_EQ(Take(), Events{"rewarded displayFailed SdkNotInitialized"});
    sim->Initialize();
    Step(0.25);
    // Discards the "initialized" event, so the next expectation holds the display failure alone.
    Take();
    sim->Show(AdFormat::Rewarded, kUnit);  // nothing loaded
    Step(0.0);
    EXPECT_EQ(Take(), Events{"rewarded displayFailed AdNotReady"});
    Ready(AdFormat::Rewarded, kUnit);
    sim->FailNextShows(1);
    sim->Show(AdFormat::Rewarded, kUnit);
    Step(0.0);
    EXPECT_EQ(Take(), Events{"rewarded displayFailed DisplayFailed"});
    EXPECT_FALSE(sim->IsReady(AdFormat::Rewarded, kUnit));  // the failed ad is used up: load again
    EXPECT_FALSE(sim->overlay());
    // One advertisement at a time.
    Ready(AdFormat::Rewarded, kUnit);
    // Both ads are loaded before either is shown, so the second failure can only come from the
    // first ad being on screen and not from a missing load.
    Ready(AdFormat::Interstitial, kInter);
    sim->Show(AdFormat::Rewarded, kUnit);
    sim->Show(AdFormat::Interstitial, kInter);
    Step(0.0);
    EXPECT_EQ(Take(), (Events{"rewarded displayed", "rewarded revenue", "inter displayFailed FullscreenAdAlreadyShowing"}));
}

TEST_F(AdSimulatorTest, LoadBeforeInitialisationOrWithoutAUnitFails) {
    sim->Load(AdFormat::Rewarded, kUnit);
    // These refusals arrive without the load delay: a step of zero delivers them.
    Step(0.0);
    sim->Initialize();
    Step(0.25);
    sim->Load(AdFormat::Rewarded, "");
    Step(0.0);
    EXPECT_EQ(Take(), (Events{"rewarded loadFailed SdkNotInitialized", "initialized", "rewarded loadFailed InvalidAdUnitId"}));
}

TEST_F(AdSimulatorTest, LoadingTwiceLoadsOnce) {
    sim->Initialize();
    Step(0.25);
    Take();
    sim->Load(AdFormat::Rewarded, kUnit);
    Step(0.5);
    // Halfway through the first load this request neither restarts nor doubles it, so the ad is
    // ready after 0.5 + 0.5 = 1 s.
    sim->Load(AdFormat::Rewarded, kUnit);
    Step(0.5);
    // The unit is already loaded now; the full second below would be long enough for another load
    // to report.
    sim->Load(AdFormat::Rewarded, kUnit);
    Step(1.0);
    EXPECT_EQ(Take(), Events{"rewarded loaded"});
}

TEST_F(AdSimulatorTest, BannerLoadsShowsHidesAndTakesAColour) {
    sim->Initialize();
    Step(0.25);
    Take();
    // Creating the view starts its load, while visibility is separate: "loaded" arrives with the
    // banner still hidden, until ShowView.
    sim->CreateView(AdFormat::Banner, "unit-banner", AdViewPosition::BottomCenter);
    sim->SetViewBackgroundColor(AdFormat::Banner, "unit-banner", AdColor{1, 1, 1, 1});
    const AdViewState* view = sim->View(AdFormat::Banner, "unit-banner");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->visible);
    Step(1.0);
    EXPECT_EQ(Take(), Events{"banner loaded"});
    sim->ShowView(AdFormat::Banner, "unit-banner");
    EXPECT_TRUE(sim->View(AdFormat::Banner, "unit-banner")->visible);
    EXPECT_FLOAT_EQ(sim->View(AdFormat::Banner, "unit-banner")->background.g, 1.0f);
    sim->HideView(AdFormat::Banner, "unit-banner");
    EXPECT_FALSE(sim->View(AdFormat::Banner, "unit-banner")->visible);
}

TEST_F(AdSimulatorTest, TheKeyIsNeverLogged) {
    // Created before the key is set, so it captures whatever the following calls log.
    LogCapture log;
    const std::string key = "k3y-0123456789abcdefghijklmnopqrstuvwxyz";
    sim->SetSdkKey(key);
    sim->Initialize();
    Step(0.25);
    sim->ShowMediationDebugger();
    EXPECT_TRUE(sim->debuggerOpen());
    // Looks for the key without its first four characters, so a line that left out the prefix
    // would be found as well.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key.substr(4)), std::string::npos) << line.text;
    // Also shows that the capture was recording, since an empty log would pass the loop above.
    EXPECT_EQ(log.CountContaining("mediation debugger"), 1);
}

TEST_F(AdSimulatorTest, EventsOfAGoneSimulatorAreDropped) {
    Ready(AdFormat::Rewarded, kUnit);
    sim->Show(AdFormat::Rewarded, kUnit);
    sim.reset();
    // Makes sure that Show left callbacks in the queue; otherwise the pump below would prove
    // nothing.
    EXPECT_GT(MainQueue().pending(), 0u);
    MainQueue().Pump();  // must not touch the destroyed simulator
    // The list belongs to the fixture and outlives the simulator, so staying empty means that no
    // handler ran.
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace plat
