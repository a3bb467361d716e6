// End to end through real input: the autoplay driver chooses the diamond, then its cutting part
// plays the cutting step (the tutorial's lines on level 1, the guides or a few random swipes
// later) until the level moves on to polishing.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/autoplay_cutting.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

class CuttingAutoplayTest : public choosingtest::ChoosingSceneFixture {
protected:
    void Play(int storedLevel, bool sloppy) {
        Load(storedLevel);
        AutoplayOptions options;
        options.quitWhenDone = false;
        options.print = [](const std::string&) {};
        InstallAutoplay(engine(), options);
        for (int i = 0; i < 60 * 40 && !CurrentAutoplayProgress().stoppedAtMissingStep &&
                        !CurrentAutoplayProgress().failed;
             ++i)
            RunFrames(1);
        ASSERT_EQ(level().gameStep, GameSteps::cuttingDiamond) << CurrentAutoplayProgress().lastLine;
        CuttingAutoplay cutting(engine(), sloppy);
        for (int i = 0; i < 60 * 60 && level().gameStep == GameSteps::cuttingDiamond; ++i) {
            cutting.Tick(input(), level());
            ASSERT_EQ(cutting.failure(), nullptr) << cutting.failure();
            RunFrames(1);
        }
        cuts = cutting.cutsMade();
    }
    DiamondHolder& holder() { return *dynamic_cast<DiamondHolder*>(level().diamondHolder.get()); }
    int cuts = 0;
};

TEST_F(CuttingAutoplayTest, LevelOneFollowsTheTutorialToPolishing) {
    Play(1, false);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 6);
    EXPECT_TRUE(holder().isRealStoneSelected);
}

TEST_F(CuttingAutoplayTest, LevelTwoCutsAlongTheGuidesAndPressesDone) {
    Play(2, false);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_GE(cuts, 6);
}

TEST_F(CuttingAutoplayTest, SloppyPlayMakesThreeCutsAndMovesOn) {
    Play(2, true);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 3);
    EXPECT_FALSE(holder().isRealStoneSelected);
}

}  // namespace
