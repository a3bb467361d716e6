// Done starts a hand-over, so it is pressed once: the button switches itself off when pressed,
// and a step takes Done only while it plays. A second tap (or a second press that reaches the
// level) during each step's hand-over must not reach the next step.
#include <gtest/gtest.h>

#include "app/autoplay_screen.h"
#include "tests/steps/polishing/polishing_scene_fixture.h"

namespace {

using polishingtest::PolishingSceneFixture;

class DoneOnceTest : public PolishingSceneFixture {
protected:
    bool DoneShown() { return hud().doneButton->activeInHierarchy(); }
    // Taps Done where it is on the screen now, and again `later` seconds after, at the same place.
    void TapDoneTwice(double later) {
        const plat::Vec2 at = ScreenCentre(*hud().doneButton);
        input().Tap(at);
        RunFrames(3);
        EXPECT_FALSE(DoneShown()) << "a press switches Done off";
        RunSeconds(later);
        input().Tap(at);
        level().OnDoneButtonPressed();  // as if it still reached the level
        RunFrames(3);
    }
};

TEST_F(DoneOnceTest, ChoosingsHandOverIgnoresASecondDone) {
    Load(2);
    StartChoosing();
    DiamondHolder* chosen = DefaultHolder(2);
    Tap(*chosen);
    step().ColorChanged(0);
    ASSERT_TRUE(DoneShown());
    TapDoneTwice(0.8);  // the holder is flying to the table
    RunSeconds(3.0);
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    EXPECT_TRUE(cutting().playing());
    EXPECT_FALSE(holder().paintCover) << "no hand-over happened";
    EXPECT_EQ(cutting().diamondHolder.get(), chosen);
}

TEST_F(DoneOnceTest, CuttingsHandOverIgnoresASecondDone) {
    Enter(2);
    const CutStroke s = CrossStroke(camera(), holder(), 0.0f, -55.0f);
    SwipeAndWait(s.from, s.to);
    ASSERT_TRUE(DoneShown());
    TapDoneTwice(0.4);
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond) << "the hand-over takes a second";
    RunSeconds(1.0);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_TRUE(polishing().playing());
    EXPECT_TRUE(holder().paintCover);
    EXPECT_FALSE(DoneShown()) << "polishing offers Done at its first touch";
    EXPECT_FALSE(hud().joyStickHolder->activeInHierarchy());
}

TEST_F(DoneOnceTest, PolishingsHandOverIgnoresASecondDone) {
    EnterPolishing(2);
    HoldFor(StoneCentre(), 0.2);
    ASSERT_TRUE(DoneShown());
    TapDoneTwice(0.3);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    RunSeconds(0.6);
    EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
    EXPECT_FALSE(level().levelCompletionStarted()) << "one step's end was reported, not two";
}

// A cutting step stopped before its entry has finished does not show the joystick or play.
TEST_F(DoneOnceTest, AStoppedStepsEntryDoesNotStartPlay) {
    Load(2);
    StartChoosing();
    DiamondHolder* chosen = DefaultHolder(2);
    Tap(*chosen);
    step().ColorChanged(0);
    hud().OnDoneButtonPressed();
    RunSeconds(1.0);
    ASSERT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    cutting().OnStepStopPlaying();
    RunSeconds(3.0);
    EXPECT_FALSE(cutting().playing());
    EXPECT_FALSE(hud().joyStickHolder->activeInHierarchy());
}

}  // namespace
