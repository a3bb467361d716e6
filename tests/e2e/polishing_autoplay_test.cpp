// End to end through real input at the game binary's screen size: the autoplay driver chooses,
// cuts and polishes until the level reaches its fourth step; careful play polishes to a share
// of at least 0.9, sloppy play rubs briefly and scores lower.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "platform/render/render_service.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

class PolishingAutoplayTest : public choosingtest::ChoosingSceneFixture {
protected:
    void Play(int storedLevel, bool sloppy) {
        engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
        Load(storedLevel);
        AutoplayOptions options;
        options.quitWhenDone = false;
        options.playCutting = true;
        options.playPolishing = true;
        options.sloppy = sloppy;
        options.print = [this](const std::string& line) { lines.push_back(line); };
        InstallAutoplay(engine(), options);
        for (int i = 0; i < 60 * 150 && !CurrentAutoplayProgress().stoppedAtMissingStep &&
                        !CurrentAutoplayProgress().failed;
             ++i)
            RunFrames(1);
        ASSERT_FALSE(CurrentAutoplayProgress().failed) << CurrentAutoplayProgress().lastLine;
        ASSERT_TRUE(CurrentAutoplayProgress().stoppedAtMissingStep) << CurrentAutoplayProgress().lastLine;
    }
    PolishingDiamond_LevelStep& polishing() {
        return *dynamic_cast<PolishingDiamond_LevelStep*>(level().polishing.get());
    }
    std::vector<std::string> lines;
};

TEST_F(PolishingAutoplayTest, LevelsOneAndTwoArePolishedToNineTenthsAndReachTheFourthStep) {
    for (int storedLevel : {1, 2}) {
        SCOPED_TRACE(storedLevel);
        Play(storedLevel, false);
        EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
        EXPECT_EQ(CurrentAutoplayProgress().levelsReachedFourthStep, 1);
        EXPECT_GE(polishing().cleanedRatio, 0.9f);
        EXPECT_GE(CurrentAutoplayProgress().polishedShare, 0.9f);
        EXPECT_FALSE(polishing().playing());
    }
}

TEST_F(PolishingAutoplayTest, SloppyPlayRubsBrieflyAndScoresLower) {
    Play(2, true);
    EXPECT_EQ(level().gameStep, GameSteps::selectingHolder);
    EXPECT_GE(polishing().cleanedRatio, 0.3f);
    EXPECT_LT(polishing().cleanedRatio, 0.6f);
    EXPECT_LT(polishing().GetCleanedRatio(), 0.9f);
}

}  // namespace
