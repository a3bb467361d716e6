// The test advertisement on screen follows the simulator: the card with its countdown while
// an ad shows, the close button when it may be used, the banner strip while it is visible.
#include <gtest/gtest.h>

#include "platform/services/ad_overlay.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_service.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Runs the overlay against an AdSimulator installed in the engine's services. Tests drive the
// simulator directly and advance frames so that the view can follow; the counters come from
// handlers set for rewarded ads only.
class AdOverlayTest : public test::EngineFixture {
protected:
    AdOverlayTest() {
        AdSimulatorDef def;
        // No start-up delay and a load of 0.1 s, so the 0.2 s runs in the tests are enough to have
        // an ad ready.
        def.initializeSeconds = 0.0;
        def.loadSeconds = 0.1;
        auto owned = std::make_unique<AdSimulator>(def);
        // The pointer is taken before ownership moves to the services; it is valid for as long as
        // they keep the simulator.
        sim = owned.get();
        engine().Service<PlatformServices>().Use(std::move(owned));
        view = InstallAdOverlay(engine());
        AdEventHandlers h;
        h.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) { ++rewards; };
        h.hidden = [this](const std::string&, const AdInfo&) { ++hidden; };
        h.clicked = [this](const std::string&, const AdInfo&) { ++clicks; };
        sim->SetHandlers(AdFormat::Rewarded, h);
        sim->Initialize();
        // Lets the start-up finish before a test body makes its first request.
        RunFrames(2);
    }

    AdSimulator* sim;  // owned by the services
    AdOverlayView* view;
    int rewards = 0, hidden = 0, clicks = 0;

    // The renderer and the UI each hold a screen size and need the same one. The two frames let
    // the layout settle before corners are read.
    void UseScreen(Vec2 size) {
        engine().Service<RenderService>().SetScreenSize(int(size.x), int(size.y));
        engine().Service<UiSystem>().SetScreenSize(size);
        RunFrames(2);
    }
    // Whether `object` is the card or one of its parts.
    bool OnCard(const GameObject* object) const {
        for (; object; object = object->parent())
            if (object == view->card()) return true;
        return false;
    }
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
    // Finding the text at position 0 makes this a prefix test, so the number of seconds shown does
    // not matter.
    EXPECT_EQ(countdown->text.rfind("Reward in ", 0), 0u) << countdown->text;
    // Brings the time since Show to 5.5 s, past the end of the countdown. The card stays up
    // afterwards until the button is pressed.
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
    // Runs well past the time at which the reward would have been earned, so a late payment would
    // be caught too.
    RunSeconds(6.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

// A tall phone is taller than the 1080 x 1920 layout: the card must still cover every pixel and
// take every tap, the game's corner buttons (drawn on their own canvas) included.
TEST_F(AdOverlayTest, CardCoversEveryScreenShapeAndTakesTheTapsAboveTheGame) {
    Canvas* game = CreateCanvas(engine(), "GameCorner", 30);
    int gearPresses = 0;
    Button* gear = CreateButton(game->gameObject(), "Gear", "", Vec2(130.0f), Color::White());
    RectTransform& gearRect = *gear->gameObject().GetComponent<RectTransform>();
    // Anchored to the top right corner and set 90 units inwards, the gear moves with the shape of
    // the screen.
    gearRect.SetAnchors(Vec2(1.0f), Vec2(1.0f));
    gearRect.SetAnchoredPosition(Vec2(-90.0f, -90.0f));
    gear->AddListener([&] { ++gearPresses; });
    sim->Load(AdFormat::Rewarded, "test-rewarded");
    RunSeconds(0.2);
    sim->Show(AdFormat::Rewarded, "test-rewarded");
    RunFrames(2);
    ASSERT_TRUE(view->card()->activeSelf());
    auto& events = engine().Service<EventSystem>();
    for (const Vec2 screen : {Vec2(1080, 1920), Vec2(540, 1170), Vec2(1080, 2400), Vec2(390, 844), Vec2(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UseScreen(screen);
        const auto corners = view->card()->GetComponent<RectTransform>()->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right. The card may reach beyond the
        // screen but must not fall short of it.
        EXPECT_LE(corners[0].x, 0.0f);
        EXPECT_LE(corners[0].y, 0.0f);
        EXPECT_GE(corners[2].x, screen.x);
        EXPECT_GE(corners[2].y, screen.y);
        const auto g = gearRect.GetWorldCorners();
        // The middle of the gear is worked out again for each screen, because both its place and
        // its size in pixels can change.
        const Vec2 gearAt((g[0].x + g[2].x) * 0.5f, (g[0].y + g[2].y) * 0.5f);
        // Probes two pixels inside opposite corners, the middle of the top and bottom edges, and
        // the spot where the game's own button lies.
        for (const Vec2 at : {Vec2(2, 2), Vec2(screen.x - 2, screen.y - 2), Vec2(screen.x * 0.5f, screen.y - 3),
                              Vec2(screen.x * 0.5f, 3), gearAt})
            EXPECT_TRUE(OnCard(events.TopElementAt(at))) << "at " << at.x << "," << at.y;
        // Clicks add up over the screens, as the same ad stays open throughout, so each tap is
        // measured against the count just before it. The gear's count must stay at zero for the
        // whole loop.
        const int before = clicks;
        engine().Service<ScriptedInput>().Tap(gearAt);
        RunFrames(3);
        EXPECT_EQ(clicks, before + 1);  // the tap went to the advertisement
        EXPECT_EQ(gearPresses, 0);
    }
}

TEST_F(AdOverlayTest, BannerStripSitsOnTheBottomEdgeOfEveryScreen) {
    sim->CreateView(AdFormat::Banner, "test-banner", AdViewPosition::BottomCenter);
    sim->ShowView(AdFormat::Banner, "test-banner");
    // Creating the view also starts its load, which needs 0.1 s; no separate Load call is made.
    RunSeconds(0.2);
    ASSERT_TRUE(view->banner()->activeSelf());
    for (const Vec2 screen : {Vec2(1080, 1920), Vec2(540, 1170), Vec2(1080, 2400)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UseScreen(screen);
        const auto c = view->banner()->GetComponent<RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(c[0].y, 0.0f, 0.5f);
        EXPECT_LE(c[0].x, 0.0f);
        EXPECT_GE(c[2].x, screen.x);
        // With the bottom at zero, the top corner is the height of the strip: on a 1920 pixel
        // screen it must lie between 96 and about 230.
        EXPECT_GT(c[2].y, 0.05f * screen.y);  // a strip, not a line
        EXPECT_LT(c[2].y, 0.12f * screen.y);
    }
}

TEST_F(AdOverlayTest, BannerStripFollowsTheBannerView) {
    GameObject* strip = view->banner();
    ASSERT_NE(strip, nullptr);
    sim->CreateView(AdFormat::Banner, "test-banner", AdViewPosition::BottomCenter);
    sim->ShowView(AdFormat::Banner, "test-banner");
    // One frame is far shorter than the 0.1 s load, so the view has been asked to show but has
    // nothing to show yet.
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
