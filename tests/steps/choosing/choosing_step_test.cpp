// The choosing step in the workshop scene, driven by scripted touches: which holders can be
// chosen on the first level and later, the lock and deselect vibrations, the Done button and
// colour panel, the first-level overlay and hand, panning limits, and the leaving sequence.
#include <gtest/gtest.h>

#include "platform/render/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/SwipeHintImage.h"
#include "steps/holder/ColorsSelectHolder.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

using choosingtest::ChoosingSceneFixture;

// Each test loads the workshop scene at a stored level, starts the choosing step, and then plays
// taps and drags through the engine's input so that frames carry them to the step. The results are
// read back from the step, the HUD, the level and the recorded vibrations. Those vibrations pile
// up, so a test clears them just before the tap it wants to judge. The helpers pick holders by
// lock state and press colours at their place on the screen, which needs the colour panel to be
// open.
class ChoosingStepTest : public ChoosingSceneFixture {
protected:
    std::vector<DiamondHolder*> Holders() { return engine().FindObjectsOfType<DiamondHolder>(); }
    // Gives the first match in the engine's search order, or null when nothing fits, so callers
    // that may find none should assert before using the result.
    DiamondHolder* First(std::function<bool(DiamondHolder&)> fits) {
        for (DiamondHolder* h : Holders())
            if (fits(*h)) return h;
        return nullptr;
    }
    // The tutorial diamond is left out on later levels too. On level 1 that makes the result a
    // holder which has no lock of its own, yet must still be refused.
    DiamondHolder* Open() {
        return First([this](DiamondHolder& h) {
            return h.diamondLockState == DiamondLockState::none &&
                   &h.gameObject() != step().firstLevelDiamond.get();
        });
    }
    bool Done() { return hud().doneButton->activeSelf(); }
    bool Panel() { return hud().colorFlowersPanel->activeSelf(); }
    // The id is the child's index in the panel. Corners 0 and 2 are diagonal opposites, so their
    // average is the swatch's centre whatever its pivot. The three frames let the tap be handled
    // before the caller looks at the outcome.
    void PressColour(int id) {
        ColorsSelectHolder* panel = hud().colorFlowersPanel->GetComponentInChildren<ColorsSelectHolder>();
        const auto corners =
            plat::EnsureRectTransform(*panel->gameObject().children()[size_t(id)]).GetWorldCorners();
        input().Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        RunFrames(3);
    }
};

// Distance of the lower left corner from the anchors. With position 10, size 200 and pivot 0.5 it
// is 10 - 100 = -90, and OffsetMax gives 10 + 100 = 110.
plat::Vec2 OffsetMin(const plat::RectTransform& r) {
    return r.anchoredPosition() - r.sizeDelta() * r.pivot();
}
plat::Vec2 OffsetMax(const plat::RectTransform& r) {
    return r.anchoredPosition() + r.sizeDelta() * (plat::Vec2(1.0f) - r.pivot());
}

TEST_F(ChoosingStepTest, FirstLevelOnlyTheTutorialDiamondAndNoDeselect) {
    Load(1);
    ASSERT_TRUE(step().guided());
    StartChoosing();
    ASSERT_TRUE(step().playing());
    DiamondHolder* other = Open();
    ASSERT_NE(other, nullptr);
    ClearVibrations();
    Tap(*other);
    // A holder refused by the tutorial gives the short pulse of 40, while a locked one gives 100,
    // so the value tells which rule turned the tap away.
    EXPECT_EQ(vibrations(), std::vector<int>{40});
    EXPECT_FALSE(step().diamondHolder);
    EXPECT_FALSE(Panel());

    auto* first = step().firstLevelDiamond->GetComponent<DiamondHolder>();
    ClearVibrations();
    Tap(*first);
    EXPECT_EQ(step().diamondHolder.get(), first);
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(Done());  // no colour yet
    ClearVibrations();
    Tap(*first);
    // A real deselect gives two pulses of 40, as the level 2 test shows. A single pulse here means
    // the tap was noticed but the selection was kept.
    EXPECT_EQ(vibrations(), std::vector<int>{40});
    EXPECT_EQ(step().diamondHolder.get(), first);
    EXPECT_TRUE(Panel());
}

TEST_F(ChoosingStepTest, FirstLevelOverlayOffsetsSlideAndHand) {
    Load(1);
    SwipeHintImage& hand = *SwipeHintImage::instance.get();
    StartChoosing();
    plat::RectTransform& overlay = *hud().tutorialBlackImage;
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    // The top edge starts 350 below its anchor, and the zero x offset shows that the right edge
    // has not been moved with it.
    EXPECT_NEAR(OffsetMax(overlay).y, -350.0f, 1e-3f);
    EXPECT_NEAR(OffsetMax(overlay).x, 0.0f, 1e-3f);
    // The hand sits on the tutorial diamond.
    const plat::Vec3 onDiamond = camera().WorldToScreenPoint(step().firstLevelDiamond->transform().position());
    EXPECT_TRUE(hand.HandShown());
    EXPECT_NEAR(hand.transform().position().x, onDiamond.x, 1.0f);
    EXPECT_NEAR(hand.transform().position().y, onDiamond.y, 1.0f);

    auto* first = step().firstLevelDiamond->GetComponent<DiamondHolder>();
    LookAt(*first);
    // The tap is sent straight to the input so that the test decides how many frames follow.
    // Waiting longer here could let the slide finish before its start is checked.
    input().Tap(ScreenOf(*first));
    RunFrames(2);  // the tap lands; the slide starts at the lower edge
    EXPECT_LT(OffsetMin(overlay).y, 300.0f);
    EXPECT_EQ(hud().tutorialBlackText->GetText(), "");
    RunSeconds(0.35);
    // By now the slide has had time to end, so the lower edge must rest exactly at 300, where two
    // frames after the tap it was still below.
    EXPECT_NEAR(OffsetMin(overlay).y, 300.0f, 1e-3f);
    // ... and then on the colour panel.
    const plat::Vec3 panel = hud().colorFlowersPanel->transform().position();
    EXPECT_NEAR(hand.transform().position().x, panel.x, 1.0f);
    EXPECT_NEAR(hand.transform().position().y, panel.y, 1.0f);
    PressColour(2);
    EXPECT_FALSE(hand.HandShown());
    EXPECT_TRUE(Done());
    EXPECT_EQ(first->colorId, 2);
    // Done works now, so it must not lie darkened under the overlay, which is drawn above it.
    RunSeconds(0.35);
    if (overlay.gameObject().activeInHierarchy()) {
        auto dark = overlay.GetWorldCorners();
        auto done = plat::EnsureRectTransform(*hud().doneButton).GetWorldCorners();
        // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
        // edges that merely touch do not count as covering the button.
        const bool overlaps = dark[0].x < done[2].x && done[0].x < dark[2].x &&
                              dark[0].y < done[2].y && done[0].y < dark[2].y;
        EXPECT_FALSE(overlaps) << "the dark overlay covers the working Done button";
    }
}

TEST_F(ChoosingStepTest, LockedHoldersOnlyVibrate) {
    Load(2);
    StartChoosing();
    // Both kinds of lock must behave alike: one long pulse and no selection, panel or Done button.
    for (DiamondLockState state : {DiamondLockState::lockedCoins, DiamondLockState::lockedLevel}) {
        DiamondHolder* locked = First([&](DiamondHolder& h) { return h.diamondLockState == state; });
        ASSERT_NE(locked, nullptr);
        ClearVibrations();
        Tap(*locked);
        EXPECT_EQ(vibrations(), std::vector<int>{100});
        EXPECT_FALSE(step().diamondHolder);
        EXPECT_FALSE(Panel());
        EXPECT_FALSE(Done());
    }
}

TEST_F(ChoosingStepTest, LevelLockOpensAtItsLevel) {
    Load(4);
    int open = 0, locked = 0;
    for (DiamondHolder* h : Holders()) {
        // A negative index marks a holder without a level lock, which says nothing about this
        // rule.
        if (h->levelLockIndex < 0) continue;
        // The level itself counts as reached: on level 4 a lock of 4 is open, while a lock of 6 is
        // still closed.
        if (h->levelLockIndex <= 4) {
            EXPECT_EQ(h->diamondLockState, DiamondLockState::none) << h->levelLockIndex;
            EXPECT_FALSE(h->lockedObject->activeSelf());
            ++open;
        } else {
            EXPECT_EQ(h->diamondLockState, DiamondLockState::lockedLevel);
            EXPECT_TRUE(h->lockedObject->activeSelf());
            ++locked;
        }
    }
    // Without these two counts the test would pass on shelves that had no level locks, or only one
    // sort of them.
    EXPECT_GT(open, 0);
    EXPECT_GT(locked, 0);
}

TEST_F(ChoosingStepTest, SecondTapDeselectsAndDoneFollowsTheColour) {
    Load(2);
    StartChoosing();
    DiamondHolder* a = Open();
    ASSERT_NE(a, nullptr);
    Tap(*a);
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(Done());
    PressColour(3);
    EXPECT_TRUE(Done());
    EXPECT_EQ(a->colorId, 3);
    ClearVibrations();
    Tap(*a);
    // Deselecting adds a second pulse of 40 to the one for the tap.
    EXPECT_EQ(vibrations(), (std::vector<int>{40, 40}));
    EXPECT_FALSE(step().diamondHolder);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(Done());
    // Selecting it again: it has a colour, so Done is on at once.
    Tap(*a);
    EXPECT_TRUE(Done());
}

TEST_F(ChoosingStepTest, PanningStopsAtTheRangeAndIgnoresVerticalDrags) {
    Load(2);
    StartChoosing();
    plat::Transform& cam = camera().transform();
    const float w = float(camera().pixelWidth()), h = float(camera().pixelHeight());
    const float z0 = cam.localPosition().z;
    // The finger moves only in y, so the camera's z must stay exactly as it was.
    input().Drag({{w * 0.5f, h * 0.3f}, {w * 0.5f, h * 0.7f}}, 0.5);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(cam.localPosition().z, z0);
    // Same frames, different distances: the same pan.
    input().Drag({{w * 0.3f, h * 0.5f}, {w * 0.4f, h * 0.5f}}, 0.1);
    RunSeconds(0.4);
    const float small = cam.localPosition().z - z0;
    const float z1 = cam.localPosition().z;
    // This drag covers 0.8 of the width against 0.1 before, in the same 0.1 s. Both must be
    // measured before the camera nears its limit, since clamping would shorten the second pan and
    // break the comparison.
    input().Drag({{w * 0.1f, h * 0.5f}, {w * 0.9f, h * 0.5f}}, 0.1);
    RunSeconds(0.4);
    // If panning did nothing at all, the equality below would hold as 0 = 0.
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(cam.localPosition().z - z1, small, 1e-4f);
    // More drags than needed, so that the camera is pushed against the limit and must stop there.
    for (int i = 0; i < 8; ++i) {
        input().Drag({{w * 0.1f, h * 0.5f}, {w * 0.9f, h * 0.5f}}, 0.5);
        RunSeconds(0.6);
    }
    EXPECT_FLOAT_EQ(cam.localPosition().z, 1.628f);
    // The way back crosses the whole range, 1.628 + 1.583 = 3.211, hence more drags than before.
    for (int i = 0; i < 12; ++i) {
        input().Drag({{w * 0.9f, h * 0.5f}, {w * 0.1f, h * 0.5f}}, 0.5);
        RunSeconds(0.6);
    }
    EXPECT_FLOAT_EQ(cam.localPosition().z, -1.583f);
}

TEST_F(ChoosingStepTest, LeavingSequenceTimingsAndEndPose) {
    Load(2);
    StartChoosing();
    DiamondHolder* a = Open();
    Tap(*a);
    PressColour(1);
    hud().OnDoneButtonPressed();
    EXPECT_FALSE(Panel());
    RunSeconds(0.7);
    // Euler angles are read back between 0 and 360, so a door turned by -110 reports 250.
    EXPECT_NEAR(a->HolderDoor->transform().localEulerAngles().y, 250.0f, 0.5f);  // -110
    // The handover comes at 0.75 s, so the checks at 0.7 s and 0.8 s stand on either side of it.
    EXPECT_FALSE(level().diamondHolder);
    RunSeconds(0.1);  // 0.8 s: on its way to the table
    EXPECT_EQ(level().diamondHolder.get(), a);
    // The holder must hang under the step by now: if it were still under the shelves, switching
    // them off would hide it as well.
    EXPECT_EQ(a->transform().parent(), &step().transform());
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    EXPECT_FALSE(a->cuttableOuline->enabled());
    EXPECT_TRUE(step().shelfsParent->activeSelf());
    RunSeconds(1.1);  // 1.9 s
    // At 1.9 s the holder has arrived but the shelves still show. They go at 2.0 s, between this
    // check and the one at 2.05 s.
    EXPECT_TRUE(step().shelfsParent->activeSelf());
    EXPECT_LT(glm::distance(a->transform().position(), step().diamandTablePoint->transform().position()), 1e-4f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-5f);
    RunSeconds(0.15);  // 2.05 s: 0.75 + 1.25 passed
    EXPECT_FALSE(step().shelfsParent->activeSelf());
}

TEST_F(ChoosingStepTest, ShelvesHoldEveryKindAndTheTutorialDiamond) {
    Load(1);
    std::vector<int> kinds(8, 0);
    int levelLocks[7] = {0}, coinLocks = 0;
    for (DiamondHolder* h : Holders()) {
        // These stop the test before a bad id can index outside the eight counters.
        ASSERT_GE(h->diamondID, 0);
        ASSERT_LT(h->diamondID, 8);
        ++kinds[size_t(h->diamondID)];
        if (h->diamondLockState == DiamondLockState::lockedLevel) ++levelLocks[h->levelLockIndex];
        if (h->diamondLockState == DiamondLockState::lockedCoins) ++coinLocks;
        EXPECT_EQ(h->colorId, -1);
    }
    EXPECT_GE(Holders().size(), 16u);
    for (int k : kinds) EXPECT_GT(k, 0);
    EXPECT_GT(levelLocks[2], 0);
    EXPECT_GT(levelLocks[4], 0);
    EXPECT_GT(levelLocks[6], 0);
    EXPECT_GT(coinLocks, 0);
    EXPECT_EQ(step().firstLevelDiamond->GetComponent<DiamondHolder>()->diamondID, 6);
    // The pan range shows every holder: each one's x along the pan axis is within reach.
    plat::Transform* pivot = camera().transform().parent();
    for (DiamondHolder* h : Holders()) {
        // The pivot is the camera's parent, so this z is in the same space as the camera's local
        // position and can be compared with the pan limits.
        const float z = pivot->InverseTransformPoint(h->transform().position()).z;
        // A holder may lie up to 0.4 past where the camera stops, which allows z from -1.983 to
        // 2.028.
        EXPECT_GE(z, -1.583f - 0.4f);
        EXPECT_LE(z, 1.628f + 0.4f);
    }
}

}  // namespace

namespace {

class ChoosingHintTest : public choosingtest::ChoosingSceneFixture {};

TEST_F(ChoosingHintTest, WithHintsTheHandSwingsUntilTheFirstTap) {
    Load(2);
    ASSERT_TRUE(level().showHint);
    StartChoosing();
    SwipeHintImage& hand = *SwipeHintImage::instance.get();
    EXPECT_TRUE(hand.HandShown());
    EXPECT_TRUE(hand.moveBetween);
    EXPECT_TRUE(hand.horizontalArrows->activeSelf());
    EXPECT_NEAR(hand.HandAnchoredPosition().y, -150.0f, 1e-3f);
    // Whichever holder comes first will do, locked or not, because the hint must end on the tap
    // and not on a successful choice.
    DiamondHolder* any = engine().FindObjectsOfType<DiamondHolder>().front();
    Tap(*any);
    EXPECT_FALSE(hand.HandShown());
    EXPECT_FALSE(hand.horizontalArrows->activeSelf());
}

}  // namespace

namespace {

class ChoosingGuardTest : public choosingtest::ChoosingSceneFixture {};

TEST_F(ChoosingGuardTest, ColourAndDoneWithNothingSelectedChangeNothing) {
    Load(2);
    StartChoosing();
    // Called directly because the colour panel is closed while nothing is selected, so no tap
    // could reach a swatch.
    step().ColorChanged(3);
    EXPECT_FALSE(hud().doneButton->activeSelf());
    step().OnDoneButtonPressed();
    EXPECT_TRUE(step().playing());  // still choosing: there is nothing to carry to the table
    EXPECT_EQ(level().gameStep, GameSteps::chossingDiamond);
    // The refusal is logged exactly once, so a press that was ignored silently would fail here.
    EXPECT_EQ(log.CountContaining("Done without a chosen diamond"), 1);
}

}  // namespace
