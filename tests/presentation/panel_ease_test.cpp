// Panels ease in when shown and out when closed, and a closing panel takes no input.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "presentation/PanelEase.h"
#include "tests/harness/engine_fixture.h"

namespace {

// The tests call the static Show, Hide and ShrinkAway on a panel, step the engine's time and read
// the card's scale and the panel's canvas group. Make has to run first, because it fills the
// pointers that the helpers follow. The card rests at scale 2, so expected sizes are that rest
// size times a factor and an ease that assumed a rest size of 1 would fail. Hide keeps the panel
// active until its closing ends, while ShrinkAway leaves the deactivation to the caller.
class PanelEaseTest : public plat::test::EngineFixture {
protected:
    plat::GameObject* panel = nullptr;
    plat::GameObject* card = nullptr;
    PanelEase* ease = nullptr;

    void Make() {
        panel = engine().CreateObject("Panel");
        panel->SetActive(false);
        card = engine().CreateObject("Card", panel);
        card->transform().SetLocalScale(plat::Vec3(2.0f));  // a rest size of its own
        // The panel is still inactive here, so the card is assigned before the component wakes.
        ease = panel->AddComponent<PanelEase>();
        ease->card = card;
    }
    float Scale() const { return card->transform().localScale().x; }
    // Make adds no canvas group itself, so this may be used only once easing has given the panel
    // one.
    plat::CanvasGroup& Group() const { return *panel->GetComponent<plat::CanvasGroup>(); }
};

TEST_F(PanelEaseTest, ShowingGrowsAndFadesTheCardInAndEndsAtItsRestSize) {
    Make();
    PanelEase::Show(panel);
    RunFrames(1);
    EXPECT_LT(Scale(), 2.0f);
    EXPECT_LT(Group().alpha, 1.0f);
    RunSeconds(ease->openTime * 0.5);
    // The closed size is a fraction of the rest size, here 2 times closedScale.
    EXPECT_GT(Scale(), 2.0f * ease->closedScale);
    EXPECT_GT(Group().alpha, 0.0f);
    EXPECT_LT(Group().alpha, 1.0f);
    // Together with the half above this makes one and a half opening times, so the ease has ended
    // and exact end values can be expected.
    RunSeconds(ease->openTime);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_FLOAT_EQ(Group().alpha, 1.0f);
    EXPECT_TRUE(Group().interactable);
}

TEST_F(PanelEaseTest, ClosingShrinksAndFadesThenHidesAndTakesNoInputMeanwhile) {
    Make();
    PanelEase::Show(panel);
    RunSeconds(0.5);
    PanelEase::Hide(panel);
    EXPECT_TRUE(panel->activeSelf());
    // Input goes off within the Hide call itself, before another frame runs.
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
    RunSeconds(ease->closeTime * 0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(Scale(), 2.0f);
    // The small allowance covers rounding when the card is close to its closed size.
    EXPECT_GT(Scale(), 2.0f * ease->closedScale - 1e-4f);
    EXPECT_LT(Group().alpha, 1.0f);
    RunSeconds(ease->closeTime);
    EXPECT_FALSE(panel->activeSelf());
    // Shown again, it is whole and usable.
    PanelEase::Show(panel);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
}

TEST_F(PanelEaseTest, ShowingAClosingPanelEasesItOpenAgainInsteadOfLettingItHide) {
    Make();
    PanelEase::Show(panel);
    RunSeconds(0.5);
    PanelEase::Hide(panel);
    // Two frames put the panel partway into its closing, so the next Show meets a hide that is
    // still pending.
    RunFrames(2);
    PanelEase::Show(panel);
    RunSeconds(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(Group().interactable);
}

TEST_F(PanelEaseTest, ShrinkAwayLeavesTheHidingToTheOwnerAndASecondShowingStartsWhole) {
    Make();
    // Without the fade the component leaves the alpha at 1 even while the card shrinks.
    ease->fade = false;
    PanelEase::Show(panel);
    RunSeconds(0.5);
    PanelEase::ShrinkAway(panel, 0.3f);
    // Half a second outlasts the 0.3 s shrink, so the card has settled at its closed size.
    RunSeconds(0.5);
    EXPECT_TRUE(panel->activeSelf()) << "the owner's sequence hides it";
    EXPECT_NEAR(Scale(), 2.0f * ease->closedScale, 1e-4f);
    EXPECT_FLOAT_EQ(Group().alpha, 1.0f) << "its owner fades it";
    panel->SetActive(false);
    // Deactivating the panel restores the card's rest size at once, with no frame run in between.
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    PanelEase::Show(panel);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(Group().blocksRaycasts);
}

TEST_F(PanelEaseTest, APanelThatIsNotShownHidesAtOnceAndOneWithoutEasingToo) {
    Make();
    // The panel has been inactive since Make, so there is no closing to wait for.
    PanelEase::Hide(panel);
    EXPECT_FALSE(panel->activeSelf());
    plat::GameObject* plain = engine().CreateObject("Plain");
    // This object has no PanelEase, and the static calls then simply switch it off or on.
    PanelEase::Hide(plain);
    EXPECT_FALSE(plain->activeSelf());
    PanelEase::Show(plain);
    EXPECT_TRUE(plain->activeSelf());
}

}  // namespace
