// The polishing step in the workshop scene, reached through choosing and cutting: Done at the
// first touch, the bar's factor, edge turning, the interface stopping the tool, the polished
// share and its score, the leaving, and the level's satisfaction taking the score.
#include <gtest/gtest.h>

#include <cmath>

#include "core/LevelInterface.h"
#include "customer/SatsficationBar.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/steps/polishing/polishing_scene_fixture.h"

namespace {

using polishingtest::PolishingSceneFixture;

// The angle of the single turn that leads from one rotation to the other, from 0 to 180 degrees.
// The dot product is the cosine of half that angle: for 75 degrees it is 0.793, whose arc cosine
// is 37.5, doubled to 75. Its sign is dropped because q and -q are the same rotation.
float DegreesBetween(plat::Quat a, plat::Quat b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push the dot product of equal rotations just above 1, where acos gives NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
}

class PolishingStepTest : public PolishingSceneFixture {
protected:
    bool DoneShown() { return hud().doneButton->activeInHierarchy(); }
    SatsficationBar& bar() { return *polishing().satsficationBar.get(); }
    // Two pixels inside the right edge at half height: on the screen, but well away from the
    // stone.
    plat::Vec2 FarRight() {
        return {float(camera().pixelWidth()) - 2.0f, float(camera().pixelHeight()) * 0.5f};
    }
};

TEST_F(PolishingStepTest, DoneStaysOffUntilTheToolFirstTouchesTheStoneThenStaysOn) {
    EnterPolishing(2);
    EXPECT_FALSE(DoneShown()) << "the cut's Done went with the hand-over";
    // This must come before the first touch of the stone, since Done stays on from then and could
    // no longer show that turning alone leaves it off.
    HoldFor(FarRight(), 0.2);  // off the stone: turns it, touches nothing
    EXPECT_FALSE(DoneShown());
    EXPECT_FALSE(polishing().doneButtonActivated);
    HoldFor(StoneCentre(), 0.1);
    EXPECT_TRUE(DoneShown());
    RunSeconds(0.5);
    HoldFor(FarRight(), 0.1);
    EXPECT_TRUE(DoneShown()) << "it stays on";
    EXPECT_GT(polishing().cleanedRatio, 0.0f);
}

TEST_F(PolishingStepTest, RubbingVibratesEveryTenthOfASecondWithDustAndTheSpinningTool) {
    EnterPolishing(2);
    // Reaching this step took a cut, so buzzes recorded on the way are dropped before counting.
    ClearVibrations();
    input().Press(StoneCentre());
    RunSeconds(0.5);
    EXPECT_TRUE(polishing().particlesPlaying);
    EXPECT_TRUE(polishing().polishingPArticles->isPlaying());
    EXPECT_TRUE(polishing().polishingTool->rotate->enabled()) << "the head spins";
    // The finger stays down through both halves, so the count below covers one full second of
    // rubbing.
    RunSeconds(0.5);
    input().Release(StoneCentre());
    RunFrames(2);
    // At 60 frames a second the time passes 0.1 s every 7th frame: 8 or 9 in a second.
    int buzz = 0;
    // Only the 50 ms buzzes are counted; a vibration of another length does not disturb the test.
    for (int ms : vibrations()) buzz += ms == 50;
    EXPECT_GE(buzz, 8);
    EXPECT_LE(buzz, 9);
    EXPECT_FALSE(polishing().particlesPlaying) << "the finger is up";
    EXPECT_FALSE(polishing().polishingTool->rotate->enabled());
}

TEST_F(PolishingStepTest, TheBarFactorIsOneForTheFirstSecondsThenByTheCut) {
    struct Case {
        int level;
        bool ideal;
        float factor;
    };
    // Level 1 hands over the ideal shape and level 2 the stone as cut, so the two rounds cover
    // both factors. Each round enters the scene afresh.
    for (const Case c : {Case{1, true, 2.0f}, Case{2, false, 1.2f}}) {
        SCOPED_TRACE(c.level);
        EnterPolishing(c.level);
        ASSERT_EQ(holder().isRealStoneSelected, c.ideal);
        EXPECT_FLOAT_EQ(polishing().cleanRatioFator, 1.0f);
        EXPECT_FALSE(bar().gameObject().activeSelf());
        RunSeconds(1.0);
        EXPECT_FLOAT_EQ(polishing().cleanRatioFator, 1.0f) << "1.25 s after the start";
        // The two waits lie on either side of the 1.25 s mark: 1.0 s is before it, 1.4 s after it.
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(polishing().cleanRatioFator, c.factor);
        EXPECT_TRUE(bar().gameObject().activeSelf());
    }
}

TEST_F(PolishingStepTest, AFingerAtTheFarRightTurnsTheStoneAtItsSpeedAlsoWhilePolishing) {
    EnterPolishing(2);
    const plat::Quat start = diamond().transform().localRotation();
    HoldFor(FarRight(), 0.5);
    // Half a second at 150 degrees a second is 75. A frame at 60 a second turns 2.5 degrees, so
    // the tolerance allows for a frame gained or lost at the ends of the hold.
    EXPECT_NEAR(DegreesBetween(start, diamond().transform().localRotation()), 75.0f, 4.0f)
        << "150 degrees a second";
    EXPECT_FALSE(polishing().doneButtonActivated) << "nothing was touched";

    // Turning reaches into the stone when the edge zone is wide: the finger polishes and turns.
    polishing().screenWidthThrehold = 1.0f;
    // A little to the right of the centre: still on the stone, but clearly on one side of it.
    const plat::Vec2 onStone = StoneCentre() + plat::Vec2(20.0f, 0.0f);
    const plat::Quat before = diamond().transform().localRotation();
    HoldFor(onStone, 0.2);
    EXPECT_TRUE(polishing().doneButtonActivated);
    EXPECT_GT(polishing().cleanedRatio, 0.0f);
    // 0.2 s at the same speed gives 30 degrees, so polishing does not slow the turning.
    EXPECT_NEAR(DegreesBetween(before, diamond().transform().localRotation()), 30.0f, 3.0f);
}

TEST_F(PolishingStepTest, APointerOverAButtonSendsTheToolHomeAndDoesNotPolish) {
    EnterPolishing(2);
    PolishingTool& tool = *polishing().polishingTool.get();
    // Read before any touch, while the tool is still at its resting place.
    const plat::Vec3 rest = tool.transform().position();
    // This rubs 30 pixels above the centre and the later press lands 40 below it, so a press that
    // got through to the stone would work on a different spot.
    HoldFor(StoneCentre() + plat::Vec2(0, 30), 0.2);
    const float polished = polishing().cleanedRatio;
    ASSERT_GT(polished, 0.0f);
    // The tool has to have left its rest first, or finding it there at the end would prove
    // nothing.
    EXPECT_GT(glm::distance(tool.transform().position(), rest), 0.01f);

    // A button laid over the stone: the finger on it works the button, not the stone.
    plat::GameObject& done = *hud().doneButton;
    plat::RectTransform& rect = plat::EnsureRectTransform(done);
    // The middle between two opposite corners; it is worked out anew at each call, so it follows
    // the button as it moves.
    auto middle = [&] {
        const auto c = rect.GetWorldCorners();
        return plat::Vec2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    };
    // Canvas units to pixels: move it once by 100 units and see how far it went.
    const plat::Vec2 was = middle();
    rect.SetAnchoredPosition(rect.anchoredPosition() + plat::Vec2(100, 100));
    const plat::Vec2 perUnit = (middle() - was) / 100.0f;
    const plat::Vec2 onButton = StoneCentre() - plat::Vec2(0, 40);
    // The gap in pixels divided by the pixels per unit gives the units still to go. If 100 units
    // moved the button 50 pixels, perUnit is 0.5 and a gap of 30 pixels needs 60 units. Both the
    // position and middle() are read after the trial move, so that move needs no undoing.
    rect.SetAnchoredPosition(rect.anchoredPosition() + (onButton - middle()) / perUnit);
    RunFrames(1);
    // Makes sure that the interface really is under the finger; otherwise the press would test the
    // bare stone.
    ASSERT_NE(engine().Service<plat::EventSystem>().TopElementAt(onButton), nullptr);
    input().Press(onButton);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(polishing().cleanedRatio, polished);
    EXPECT_FALSE(polishing().particlesPlaying);
    EXPECT_LT(glm::distance(tool.transform().position(), rest), 1e-3f);
    // The press is cancelled, not released, because letting go over the button could count as a
    // tap on Done.
    input().Cancel();
    RunFrames(2);
}

TEST_F(PolishingStepTest, ThePolishedShareAndItsScore) {
    struct Case {
        int level;
        float halfScore;
    };
    // With the bar's factors, half a share makes 0.5 * 2 = 1.0 and 0.5 * 1.2 = 0.6; the expected
    // scores lie 0.05 below these.
    for (const Case c : {Case{1, 0.95f}, Case{2, 0.55f}}) {
        SCOPED_TRACE(c.level);
        EnterPolishing(c.level);
        RunSeconds(1.3);  // the bar's factor is set
        polishing().UpdateProgress();
        EXPECT_FLOAT_EQ(polishing().cleanedRatio, 0.0f) << "untouched cover";
        // The counter gives the share still dusty, the step the share polished, so the two run in
        // opposite directions.
        EXPECT_FLOAT_EQ(counter().Ratio(), 1.0f);
        PaintCountedShare(0.5f);
        polishing().UpdateProgress();
        EXPECT_NEAR(polishing().cleanedRatio, 0.5f, 1e-3f);
        EXPECT_NEAR(polishing().GetCleanedRatio(), c.halfScore, 2e-3f);
        // The helper starts again from the first texel, so this brings the total to 1.0 and does
        // not add to the half already painted.
        PaintCountedShare(1.0f);
        polishing().UpdateProgress();
        EXPECT_FLOAT_EQ(polishing().cleanedRatio, 1.0f);
        // The score ends at exactly 1 on both levels, although both factors are above 1.
        EXPECT_FLOAT_EQ(polishing().GetCleanedRatio(), 1.0f);
    }
}

TEST_F(PolishingStepTest, TheBarNeverGoesDown) {
    EnterPolishing(1);
    RunSeconds(1.3);
    PaintCountedShare(0.4f);
    polishing().UpdateProgress();
    EXPECT_NEAR(polishing().PrevoiusCleanedRatio, 0.4f, 1e-3f);
    // Dust back on the whole cover (as no brush does): the share drops, the bar does not.
    canvas().FillRect({0, 0, canvas().texture().width(), canvas().texture().height()}, {200, 190, 180, 255});
    polishing().UpdateProgress();
    // The opaque dust makes every counted texel differ again, so the current share falls right
    // back to 0 while the best one is kept.
    EXPECT_FLOAT_EQ(polishing().cleanedRatio, 0.0f);
    EXPECT_NEAR(polishing().PrevoiusCleanedRatio, 0.4f, 1e-3f);
    // The bar's picture is given some frames to reach its value.
    RunSeconds(0.3);
    EXPECT_NEAR(bar().sliderImage->fillAmount, 0.8f, 2e-3f) << "0.4 times the ideal cut's 2";
}

TEST_F(PolishingStepTest, DoneTurnsTheStoneBackAndHandsOverKeepingThePolishedLook) {
    EnterPolishing(2);
    const plat::Quat start = diamond().transform().localRotation();
    // 0.4 s at 150 degrees a second turns the stone about 60 degrees, well past the 30 asked for
    // below, so the turn back has something to undo.
    HoldFor(FarRight(), 0.4);
    HoldFor(StoneCentre(), 0.3);
    ASSERT_TRUE(DoneShown());
    ASSERT_GT(DegreesBetween(start, diamond().transform().localRotation()), 30.0f);
    const float polished = polishing().cleanedRatio;
    const plat::Texel before = canvas().texture().GetPixel(0, 0);
    (void)before;
    ClearVibrations();
    hud().OnDoneButtonPressed();
    // These checks run before any further frame: the press itself stops play and hides the tools,
    // and only the turn back and the hand-over take time.
    EXPECT_FALSE(DoneShown());
    EXPECT_FALSE(polishing().playing());
    EXPECT_FALSE(polishing().paintManager->activeSelf());
    EXPECT_FALSE(polishing().polishingTool->gameObject().activeSelf());
    EXPECT_FALSE(bar().gameObject().activeSelf());
    RunSeconds(0.55);
    // At 0.55 s the stone is back in its first position but the step has not changed yet; by 0.85
    // s the next step has begun.
    EXPECT_LT(DegreesBetween(start, diamond().transform().localRotation()), 0.5f);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    RunSeconds(0.3);
    EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
    // From here on the fixture's counter() must not be used, as it dereferences the component that
    // has just gone.
    EXPECT_EQ(cover().GetComponent<plat::ChangeCounter>(), nullptr) << "the counters go";
    EXPECT_NE(cover().GetComponent<plat::PaintableTexture>(), nullptr) << "the polished look stays";
    EXPECT_FLOAT_EQ(polishing().cleanedRatio, polished);
    EXPECT_TRUE(cover().activeInHierarchy());
}

TEST_F(PolishingStepTest, StoppingTwiceLeavesTheStepIdleAndTapDoesNothing) {
    EnterPolishing(2);
    polishing().OnTapToActionPressed();
    EXPECT_TRUE(polishing().playing());
    polishing().OnStepStopPlaying();
    // The second stop finds the step already stopped and must change nothing.
    polishing().OnStepStopPlaying();
    EXPECT_FALSE(polishing().playing());
    // Long enough to pass the 1.25 s at which the bar would have appeared.
    RunSeconds(1.5);
    EXPECT_FALSE(bar().gameObject().activeSelf()) << "the bar's sequence stopped with the step";
    HoldFor(StoneCentre(), 0.2);
    EXPECT_FLOAT_EQ(polishing().cleanedRatio, 0.0f);
    // Stopping alone does not hand over; the level stays at this step.
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
}

// The level's satisfaction takes the polishing score: with the same random draws, a fully
// polished ideal stone scores 0.2 more than an untouched one.
TEST_F(PolishingStepTest, TheLevelsSatisfactionTakesThePolishingScore) {
    EnterPolishing(1);
    RunSeconds(1.3);
    auto satisfaction = [&] {
        // The same seed before each calculation gives the same random draws, so only the polishing
        // can make the two results differ.
        plat::Random::Seed(42);
        level().CalculatePrecentage();
        return level().percentageValue;
    };
    const float untouched = satisfaction();
    PaintCountedShare(1.0f);
    polishing().UpdateProgress();
    ASSERT_FLOAT_EQ(polishing().GetCleanedRatio(), 1.0f);
    const float polished = satisfaction();
    // A full score may hide part of the gain: from 0.85, another 0.2 would stop at 1.0 and show
    // only 0.15. The exact difference is therefore checked only below 1.
    if (polished < 1.0f) EXPECT_NEAR(polished - untouched, 0.2f, 1e-4f);
    else EXPECT_GE(polished - untouched, 0.0f);
    EXPECT_GT(polished, untouched);
}

}  // namespace
