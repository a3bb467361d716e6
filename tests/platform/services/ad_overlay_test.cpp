// The test advertisement on screen follows the simulator: the card with its countdown while
// an ad shows, the close button when it may be used, the banner strip while it is visible.
#include <gtest/gtest.h>

#include "platform/services/ad_overlay.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

class AdOverlayTest : public test::EngineFixture {
protected:
    AdOverlayTest() {
        AdSimulatorDef def;
        def.initializeSeconds = 0.0;
        def.loadSeconds = 0.1;
        auto owned = std::make_unique<AdSimulator>(def);
        sim = owned.get();
        engine().Service<PlatformServices>().Use(std::move(owned));
        view = InstallAdOverlay(engine());
        AdEventHandlers h;
        h.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) { ++rewards; };
        h.hidden = [this](const std::string&, const AdInfo&) { ++hidden; };
        sim->SetHandlers(AdFormat::Rewarded, h);
        sim->Initialize();
        RunFrames(2);
    }

    AdSimulator* sim;  // owned by the services
    AdOverlayView* view;
    int rewards = 0, hidden = 0;
};

TEST_F(AdOverlayTest, CardShowsTheCountdownAndClosesThroughItsButton) {
    ASSERT_NE(view, nullptr);
    GameObject* card = view->card();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeSelf());
    sim->Load(AdFormat::Rewarded, "test-rewarded");
    RunSeconds(0.2);
    sim->Show(AdFormat::Rewarded, "test-rewarded");
    RunSeconds(1.0);
    ASSERT_TRUE(card->activeSelf());
    UiText* countdown = view->countdown();
    EXPECT_EQ(countdown->text.rfind("Reward in ", 0), 0u) << countdown->text;
    RunSeconds(4.5);
    EXPECT_EQ(countdown->text, "Reward earned");
    EXPECT_EQ(rewards, 1);
    view->closeButton()->GetComponent<Button>()->Press();
    RunFrames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(card->activeSelf());
}

TEST_F(AdOverlayTest, SkippingARewardedAdEarlyPaysNothing) {
    sim->Load(AdFormat::Rewarded, "test-rewarded");
    RunSeconds(0.2);
    sim->Show(AdFormat::Rewarded, "test-rewarded");
    RunSeconds(1.0);
    ASSERT_TRUE(view->closeButton()->activeSelf());
    EXPECT_EQ(view->closeButton()->GetComponentInChildren<UiText>(true)->text, "Skip (no reward)");
    view->closeButton()->GetComponent<Button>()->Press();
    RunSeconds(6.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdOverlayTest, BannerStripFollowsTheBannerView) {
    GameObject* strip = view->banner();
    ASSERT_NE(strip, nullptr);
    sim->CreateView(AdFormat::Banner, "test-banner", AdViewPosition::BottomCenter);
    sim->ShowView(AdFormat::Banner, "test-banner");
    RunFrames(1);
    EXPECT_FALSE(strip->activeSelf());  // not loaded yet
    RunSeconds(0.2);
    EXPECT_TRUE(strip->activeSelf());
    sim->HideView(AdFormat::Banner, "test-banner");
    RunFrames(1);
    EXPECT_FALSE(strip->activeSelf());
}

}  // namespace
}  // namespace plat
