// End to end through real input: the autoplay driver chooses the diamond and, with its cutting
// part switched on, plays the cutting step (the tutorial's lines on level 1, the guides or a few
// random swipes later) until the level moves on to polishing; on the test screen and on the
// game binary's own screen (540 x 1170, taller than the 9:16 the interface is laid out for).
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "platform/render/render_service.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

class CuttingAutoplayTest : public choosingtest::ChoosingSceneFixture {
protected:
    void Play(int storedLevel, bool sloppy, plat::Vec2 screen = {540, 960}) {
        // As the game binary does: the display's size first, then the scene and the driver.
        engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
        Load(storedLevel);
        AutoplayOptions options;
        options.quitWhenDone = false;
        options.playCutting = true;
        options.sloppy = sloppy;
        options.print = [this](const std::string& line) { lines.push_back(line); };
        InstallAutoplay(engine(), options);
        for (int i = 0; i < 60 * 90 && !CurrentAutoplayProgress().stoppedAtMissingStep &&
                        !CurrentAutoplayProgress().failed;
             ++i)
            RunFrames(1);
        ASSERT_FALSE(CurrentAutoplayProgress().failed) << CurrentAutoplayProgress().lastLine;
        for (const std::string& line : lines)
            if (line.find("cut the stone with ") != std::string::npos)
                cuts = std::stoi(line.substr(line.find("with ") + 5));
    }
    std::vector<std::string> lines;
    DiamondHolder& holder() { return *dynamic_cast<DiamondHolder*>(level().diamondHolder.get()); }
    int cuts = 0;
};

const plat::Vec2 kBinaryScreen{540, 1170};

TEST_F(CuttingAutoplayTest, LevelOneFollowsTheTutorialToPolishing) {
    Play(1, false);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 6);
    EXPECT_TRUE(holder().isRealStoneSelected);
    EXPECT_FALSE(log.Has("Overlap"));
}

// The hint's cut lines must stay on the stone on a taller screen too (they once drifted into
// the diamond there, so every tutorial cut was refused).
TEST_F(CuttingAutoplayTest, LevelOneFollowsTheTutorialOnTheBinarysScreen) {
    Play(1, false, kBinaryScreen);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 6);
    EXPECT_FALSE(log.Has("Overlap"));
}

TEST_F(CuttingAutoplayTest, LevelTwoCutsAlongTheGuidesToTheIdealShape) {
    Play(2, false, kBinaryScreen);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 6);
    EXPECT_TRUE(holder().isRealStoneSelected);
    EXPECT_FALSE(log.Has("Overlap"));
}

TEST_F(CuttingAutoplayTest, SloppyPlayMakesThreeCutsAndMovesOn) {
    Play(2, true, kBinaryScreen);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_EQ(cuts, 3);
    EXPECT_FALSE(log.Has("Overlap")) << "random, but not through the diamond";
    EXPECT_FALSE(holder().isRealStoneSelected);
}

}  // namespace
