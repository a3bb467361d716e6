/*
 * Checks a fade on a panel's canvas group: showing the object raises alpha to 1, and FadeOut(true)
 * lowers it to 0 and then deactivates the object. Each test calls Make first, which fills the
 * shared panel, group and anim pointers, and then steps the engine to points inside and after a
 * fade of about half a second. Activating the panel is what starts the fade in, so tests that need
 * to set fields first build it inactive.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "presentation/CanvasGroubAlphaAnim.h"
#include "tests/harness/engine_fixture.h"

namespace {

class CanvasGroubAlphaAnimTest : public plat::test::EngineFixture {
protected:
    plat::GameObject* panel = nullptr;
    plat::CanvasGroup* group = nullptr;
    CanvasGroubAlphaAnim* anim = nullptr;

    void Make(bool startActive) {
        panel = engine().CreateObject("Panel");
        // The panel gets its state before the components are added, so with false nothing fades
        // until the test activates it.
        panel->SetActive(startActive);
        group = panel->AddComponent<plat::CanvasGroup>();
        anim = panel->AddComponent<CanvasGroubAlphaAnim>();
    }
};

// A panel that faded itself out and hid is visible again when shown: the reopen path of the
// order panel and the settings drop-down.
TEST_F(CanvasGroubAlphaAnimTest, ShowingTheObjectFadesTheGroupBackToOne) {
    Make(false);
    group->alpha = 0.0f;  // as a closing fade left it
    panel->SetActive(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "after one frame the fade starts from 0";
    RunSeconds(0.25);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "set exactly at the end";
}

TEST_F(CanvasGroubAlphaAnimTest, FadesInRealTimeWithTheGameFrozenAndWaitsItsDelay) {
    Make(false);
    anim->delayWait = 0.5f;
    engine().SetTimeScale(0.0f);
    panel->SetActive(true);
    // With a time scale of 0 only real time advances. At 0.45 s the 0.5 s delay still holds alpha
    // at 0; at 1.05 s both delay and fade are over.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(CanvasGroubAlphaAnimTest, FadeOutDisappearHidesAtTheEndAndReturnsTheGroup) {
    Make(true);
    RunSeconds(0.6);
    ASSERT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(anim->ReturnCanvasGroup(), group);
    anim->FadeOut(true);
    RunSeconds(0.25);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    // Shown again, it comes back.
    panel->SetActive(true);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
