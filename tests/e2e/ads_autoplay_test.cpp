// Test advertisements over the game scene as the binary builds it: the overlay covers the game,
// the autoplay's advertisement part closes each one through real taps on its close button when a
// player could, and a rewarded one watched to the end pays the shop's floor upgrade.
#include <gtest/gtest.h>

#include "app/autoplay_ads.h"
#include "app/autoplay_screen.h"
#include "economy/ShopManager.h"
#include "platform/input/scripted_input.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"
#include "scene/game_scenes.h"
#include "services/AdsManager.h"
#include "tests/e2e/game_services_fixture.h"

namespace {

class AdsAutoplayTest : public game_test::GameServicesFixture {
protected:
    AdsAutoplayTest() {
        scene::RegisterGameScenes(engine());
        engine().LoadScene(0);
        RunSeconds(3.0);  // the SDK starts and both advertisements load
    }
    plat::AdSimulator& Simulator() {
        return dynamic_cast<plat::AdSimulator&>(engine().Service<plat::PlatformServices>().ads());
    }
    // Frames the autoplay part spends on the advertisement before it is gone.
    int PlayThrough() {
        auto& input = engine().Service<plat::ScriptedInput>();
        int frames = 0;
        while (AutoplayAdvertisement(engine(), input) && frames < 60 * 20) {
            RunFrames(1);
            ++frames;
        }
        RunFrames(2);
        return frames;
    }
};

TEST_F(AdsAutoplayTest, TheInterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    ASSERT_TRUE(AdsManager::ins);
    auto* view = engine().FindObjectOfType<plat::AdOverlayView>();
    ASSERT_NE(view, nullptr);
    AdsManager::ins->ShowInterstitial();
    RunFrames(2);
    EXPECT_TRUE(view->card()->activeInHierarchy());
    const int frames = PlayThrough();
    EXPECT_FALSE(Simulator().overlay().has_value());
    EXPECT_FALSE(view->card()->activeInHierarchy());
    EXPECT_GE(frames, 60 * 3 - 5);  // its close button waits three seconds
    EXPECT_LT(frames, 60 * 4);
    EXPECT_EQ(log.Count("Interstitial dismissed"), 1);
}

TEST_F(AdsAutoplayTest, TheCloseButtonIsTappedOnceSoNothingUnderTheAdIsPressed) {
    // The home screen lies under the advertisement; a second tap where the close button was
    // would press what is there (a gallery slot opening the order panel or a kept piece).
    AdsManager::ins->ShowInterstitial();
    RunFrames(2);
    PlayThrough();
    RunFrames(30);
    EXPECT_EQ(log.Count("Interstitial dismissed"), 1);
    EXPECT_EQ(FindActive(engine(), "GoButton"), nullptr);
    EXPECT_EQ(FindActive(engine(), "SellButton"), nullptr);
}

TEST_F(AdsAutoplayTest, ARewardedAdWatchedToTheEndRaisesTheShopFloor) {
    ShopManager* shop = ShopManager::instance.get();
    ASSERT_NE(shop, nullptr);
    const int floor = shop->floorId;
    AdsManager::ins->ShowRewardedAd(RewardTypes::floor);
    const int frames = PlayThrough();
    EXPECT_GE(frames, 60 * 5 - 5);  // the reward takes five seconds of watching
    EXPECT_EQ(log.Count("Rewarded ad received reward"), 1);
    EXPECT_EQ(log.Count("Rewarded ad dismissed"), 1);
    EXPECT_EQ(shop->floorId, floor + 1);
}

}  // namespace
