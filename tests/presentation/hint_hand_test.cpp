// The hint hand's primitives and their timing, stopping and restarting, the single instance,
// the second hand's three trips and the pulsing hint group.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "presentation/HintAnimateCanvas.h"
#include "presentation/SecondHintImage.h"
#include "presentation/SwipeHintImage.h"
#include "tests/harness/engine_fixture.h"

namespace {

class HintHandTest : public plat::test::EngineFixture {
protected:
    HintHandTest() {
        plat::GameObject* cam = engine().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<plat::Camera>();
        canvas = &plat::CreateCanvas(engine(), "Canvas")->gameObject();
        plat::GameObject& o = plat::CreateElement(*canvas, "Hint", {100, 100})->gameObject();
        o.AddComponent<plat::CanvasGroup>();
        o.AddComponent<HintAnimateCanvas>();
        hand = plat::CreateImage(o, "Hand", {80, 80}, nullptr);
        arrows = &plat::CreateElement(*canvas, "Arrows", {10, 10})->gameObject();
        hint = o.AddComponent<SwipeHintImage>();
        hint->targetImgRect = hand;
        hint->horizontalArrows = arrows;
        RunFrames(1);
    }
    plat::Vec2 At() { return hint->HandAnchoredPosition(); }

    plat::GameObject* canvas;
    plat::UiImage* hand;
    plat::GameObject* arrows;
    SwipeHintImage* hint;
};

TEST_F(HintHandTest, SwipeDownTiming) {
    hint->SwipeDown(-80);
    EXPECT_TRUE(hint->HandShown());
    // Appear 0.3 s (19 frames counting t = 0), then the travel starts at (−80, 200).
    RunFrames(19);
    EXPECT_NEAR(At().x, -80.0f, 1e-3f);
    EXPECT_NEAR(At().y, 200.0f, 1e-3f);
    EXPECT_NEAR(hand->color.a, 0.75f, 1e-3f);
    RunFrames(45);  // 0.75 s later it is at the bottom
    EXPECT_NEAR(At().y, -200.0f, 1e-3f);
    RunFrames(23);  // fading out and growing
    EXPECT_LT(hand->color.a, 0.75f);
    EXPECT_GT(hand->transform().localScale().x, 1.2f);
    // The cycle repeats every 1.55 s plus one frame per phase: back at the top, travel again.
    RunFrames(96 - 19 - 45 - 23 + 19);
    EXPECT_NEAR(At().y, 200.0f, 1e-3f);
    RunFrames(45);
    EXPECT_NEAR(At().y, -200.0f, 1e-3f);
}

TEST_F(HintHandTest, FlashHandFlashesTwentyTimesAndEndsTransparent) {
    hint->FlashHand();
    EXPECT_EQ(At(), plat::Vec2(0.0f));
    int rises = 0;
    float last = hand->color.a;
    bool rising = false;
    int frames = 0;
    while (hint->Running() && frames < 60 * 60) {
        RunFrames(1);
        ++frames;
        const float a = hand->color.a;
        if (a > last + 1e-5f && !rising) ++rises;
        if (a > last + 1e-5f) rising = true;
        if (a < last - 1e-5f) rising = false;
        last = a;
    }
    EXPECT_EQ(rises, 20);
    EXPECT_NEAR(frames / 60.0 / 20.0, 1.15, 0.05);  // about 1.15 s per flash
    EXPECT_NEAR(hand->color.a, 0.0f, 1e-5f);
}

TEST_F(HintHandTest, StopDuringASwingHidesAndASwingRestartsAtOnce) {
    hint->SwipeLeftRight(-150);
    hint->SetHorizontalArrowsState(true);
    EXPECT_EQ(At(), plat::Vec2(125, -150));
    RunSeconds(0.8);
    hint->StopHand();
    EXPECT_FALSE(hint->HandShown());
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_TRUE(hint->moveBetween);  // stopping leaves it
    const plat::Vec2 stopped = At();
    RunSeconds(0.5);
    EXPECT_EQ(At(), stopped);
    hint->SwipeLeftRight(-150);
    EXPECT_TRUE(hint->HandShown());
    EXPECT_EQ(At(), plat::Vec2(125, -150));
    RunSeconds(0.3 + 1.0 + 0.05);  // appear, then a second of travel to the left end
    EXPECT_NEAR(At().x, -125.0f, 5.0f);
    // EndMovment ends the swing and hides the hand.
    hint->EndMovment();
    EXPECT_FALSE(hint->moveBetween);
    EXPECT_FALSE(hint->HandShown());
}

TEST_F(HintHandTest, ChangeHandPosDuringASwipeKeepsTheSwipeGoing) {
    hint->SwipeUp(0);
    RunSeconds(0.4);
    hint->ChangeHandPos(plat::Vec3(0, 0, 5));
    const plat::Vec3 screen = plat::Camera::main()->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(hint->transform().position().x, screen.x, 1e-2f);
    EXPECT_NEAR(hint->transform().position().y, screen.y, 1e-2f);
    EXPECT_TRUE(hint->Running());
    const float y = At().y;
    RunFrames(2);
    EXPECT_NE(At().y, y);  // the swipe goes on from its next frame
}

TEST_F(HintHandTest, ASecondHandLogsAndLeavesTheInstance) {
    plat::GameObject& other = plat::CreateElement(*canvas, "Other", {10, 10})->gameObject();
    other.AddComponent<SwipeHintImage>();
    EXPECT_EQ(log.CountContaining("hint error"), 1);
    EXPECT_EQ(SwipeHintImage::instance.get(), hint);
}

TEST_F(HintHandTest, SecondHandMakesThreeTripsThenHides) {
    plat::GameObject& o = plat::CreateElement(*canvas, "Second", {10, 10})->gameObject();
    o.SetActive(false);
    plat::UiImage* image = plat::CreateImage(o, "Img", {10, 10}, nullptr);
    auto* second = o.AddComponent<SecondHintImage>();
    second->targetImgRect = image;
    o.SetActive(true);
    EXPECT_EQ(plat::EnsureRectTransform(o).anchoredPosition(), plat::Vec2(-175, -500));
    float furthest = -1000;
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        furthest = std::max(furthest, plat::EnsureRectTransform(o).anchoredPosition().x);
    }
    EXPECT_NEAR(furthest, 175.0f, 1e-3f);
    RunSeconds(5.4);  // three trips of 2 s after the appear, then the 0.3 s fade
    EXPECT_EQ(second->counts, 3);
    EXPECT_FALSE(o.activeSelf());
    // Enabled again it fades in and out where it is put, without moving.
    o.SetActive(true);
    RunSeconds(0.35);
    EXPECT_EQ(plat::EnsureRectTransform(o).anchoredPosition(), plat::Vec2(-175, -500));
    RunSeconds(0.4);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(HintHandTest, PulseThenFadeOut) {
    auto* pulse = hint->hintAnimateCanvas.get();
    ASSERT_NE(pulse, nullptr);
    auto* group = hint->gameObject().GetComponent<plat::CanvasGroup>();
    pulse->StartAnimation();
    RunSeconds(0.4);
    EXPECT_NEAR(group->alpha, 0.6f, 0.02f);
    RunSeconds(0.4);
    EXPECT_NEAR(group->alpha, 1.0f, 0.02f);
    RunSeconds(4 * 0.8 - 0.8 + 0.7 + 0.1);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(plat::EnsureRectTransform(*hand->gameObject().parent()->children().front()).anchoredPosition(),
              plat::Vec2(25, -50));
}

}  // namespace

namespace {

class HintPathTest : public HintHandTest {};

TEST_F(HintPathTest, APathWalksThePointsInTurnAndStopsCleanly) {
    hint->SwipeBetweenPoints({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(At(), plat::Vec2(0, 0));
    RunSeconds(0.3 + 0.3);  // appear, then most of the window toward (100, 0)
    EXPECT_GT(At().x, 60.0f);
    EXPECT_NEAR(At().y, 0.0f, 1e-3f);
    RunSeconds(0.3);  // toward (100, 100)
    EXPECT_GT(At().y, 60.0f);
    RunSeconds(0.35);  // after the last point it goes on with points[1]
    EXPECT_LT(At().y, 40.0f);
    hint->StopHand();
    const plat::Vec2 stopped = At();
    RunSeconds(0.4);  // no move started by the path keeps going
    EXPECT_EQ(At(), stopped);
    EXPECT_FALSE(hint->HandShown());
}

}  // namespace
