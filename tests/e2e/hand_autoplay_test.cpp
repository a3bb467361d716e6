// End to end through real input at the game binary's screen size: the autoplay driver plays
// worn orders (a ring on the finger, a bracelet on the wrist) from the start button to the
// level's completion and on to the next level.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "platform/render/render_service.h"
#include "tests/steps/hand/hand_scene_fixture.h"

namespace {

class HandAutoplayE2eTest : public handtest::HandSceneFixture {
protected:
    void SetUp() override { engine().Service<plat::RenderService>().SetScreenSize(540, 1170); }

    // Plays `levels` levels, noting each level's scenario and how often its end screen opened.
    void Play(int levels, bool sloppy) {
        AutoplayOptions options;
        options.levels = levels;
        options.quitWhenDone = false;
        options.playCutting = true;
        options.playPolishing = true;
        options.playHolder = true;
        options.playHand = true;
        options.sloppy = sloppy;
        options.print = [this](const std::string& line) { lines.push_back(line); };
        InstallAutoplay(engine(), options);
        const LevelManager* seen = nullptr;
        bool endShown = false;
        for (int i = 0; i < 60 * 200 * levels && CurrentAutoplayProgress().levelsCompleted < levels &&
                        !CurrentAutoplayProgress().failed;
             ++i) {
            RunFrames(1);
            LevelManager* now = LevelManager::instance.get();
            if (now && now != seen) {
                seen = now;
                scenarios.push_back(now->levelRequermentType);
                endScreens.push_back(0);
                endShown = false;
            }
            UIManager* hud = UIManager::instance.get();
            const bool shown = hud && hud->screenShareEndPanel && hud->screenShareEndPanel->activeInHierarchy();
            if (shown && !endShown && !endScreens.empty()) ++endScreens.back();
            endShown = shown;
        }
        std::string said;
        for (const std::string& line : lines) said += line + "\n";
        ASSERT_FALSE(CurrentAutoplayProgress().failed) << said;
        ASSERT_EQ(CurrentAutoplayProgress().levelsCompleted, levels) << CurrentAutoplayProgress().lastLine;
        RunSeconds(2.5);  // the level is paid and the next one loads
    }
    bool Said(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<LevelRequermentType> scenarios;
    std::vector<int> endScreens;
};

TEST_F(HandAutoplayE2eTest, AFingerOrderAndAWristOrderPlayFromTheStartButtonToTheEnd) {
    struct Case {
        int item;
        const char* said;
    };
    for (const Case c : {Case{handtest::kGoldRing, "fitted 1 diamonds"},
                         Case{handtest::kCharmBracelet, "fitted 3 diamonds"}}) {
        SCOPED_TRACE(c.said);
        if (c.item != handtest::kGoldRing) {
            Relaunch();
            engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
            lines.clear();
            scenarios.clear();
            endScreens.clear();
        }
        LoadWorn(c.item);
        Play(1, false);
        EXPECT_TRUE(Said(c.said));
        ASSERT_GE(scenarios.size(), 1u);
        EXPECT_EQ(scenarios[0], LevelRequermentType::userHandedItem);
        EXPECT_EQ(endScreens[0], 1);
        EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId", 1), 3);  // the level was paid and left
    }
}

}  // namespace
