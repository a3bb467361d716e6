// End to end through real input: from the home screen's gallery slot and the order panel's Go,
// the autoplay driver taps and drags its way through the choosing step; the level reaches the
// cutting step with the ordered kind, in the ordered colour, standing on the work table.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

using choosingtest::ChoosingSceneFixture;

class ChoosingAutoplayTest : public ChoosingSceneFixture {
protected:
    void Play(int storedLevel) {
        Load(storedLevel);
        AutoplayOptions options;
        options.quitWhenDone = false;
        options.print = [this](const std::string& line) { lines.push_back(line); };
        InstallAutoplay(engine(), options);
        for (int i = 0; i < 60 * 40 && !CurrentAutoplayProgress().stoppedAtMissingStep &&
                        !CurrentAutoplayProgress().failed;
             ++i)
            RunFrames(1);
    }
    std::vector<std::string> lines;
};

TEST_F(ChoosingAutoplayTest, LevelOneReachesCuttingWithTheTutorialDiamond) {
    Play(1);
    ASSERT_FALSE(CurrentAutoplayProgress().failed) << CurrentAutoplayProgress().lastLine;
    EXPECT_EQ(CurrentAutoplayProgress().levelsReachedCutting, 1);
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    auto* chosen = dynamic_cast<DiamondHolder*>(level().diamondHolder.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(&chosen->gameObject(), step().firstLevelDiamond.get());
    EXPECT_EQ(chosen->diamondID, 6);
    EXPECT_EQ(chosen->colorId, level().diamondColorID);
    EXPECT_LT(glm::distance(chosen->transform().position(),
                            step().diamandTablePoint->transform().position()), 1e-3f);
    EXPECT_FALSE(step().shelfsParent->activeSelf());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("level 1: chose diamond kind 6"), std::string::npos) << lines[0];
    EXPECT_NE(lines.back().find("stopping here"), std::string::npos) << lines.back();
}

TEST_F(ChoosingAutoplayTest, LevelTwoChoosesTheOrderedKindAndColour) {
    Play(2);
    ASSERT_FALSE(CurrentAutoplayProgress().failed) << CurrentAutoplayProgress().lastLine;
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    auto* chosen = dynamic_cast<DiamondHolder*>(level().diamondHolder.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->diamondID, level().diamondID);
    EXPECT_EQ(chosen->colorId, level().diamondColorID);
    EXPECT_EQ(chosen->transform().parent(), &step().transform());
    const plat::Vec3 e = chosen->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 0.5f);
}

}  // namespace
