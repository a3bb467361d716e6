// The autoplay driver's end-screen part playing a finished level through taps where the
// buttons are: the photo, keep on odd levels while the gallery has room (else discard), the
// first level's keep-or-sell panel, one share, and the plain next-level button; on the test
// screen and on the game binary's own (540 x 1170).
#include <gtest/gtest.h>

#include "app/autoplay_end.h"
#include "core/PlayerPrefs.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/file_io.h"
#include "screens/PhotoFiles.h"
#include "tests/screens/end_screen_fixture.h"

namespace {

class EndScreenAutoplayTest : public endtest::EndScreenFixture {
protected:
    // Finishes the level and lets the driver play its end screen; true once it pressed Next.
    bool PlayEnd(int hudLevel, bool share) {
        FinishLevel();
        EXPECT_TRUE(EndScreenAutoplay::EndScreenShown());
        EndScreenAutoplay driver(engine(), hudLevel, share);
        auto& input = engine().Service<plat::ScriptedInput>();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (input.idle() && driver.Tick(input)) {
                kept = driver.kept();
                shared = driver.shared();
                return true;
            }
            if (driver.failure()) {
                ADD_FAILURE() << driver.failure();
                return false;
            }
            RunFrames(1);
        }
        ADD_FAILURE() << "the driver did not reach the next level";
        return false;
    }
    bool kept = false, shared = false;
};

class FirstLevelEnd : public EndScreenAutoplayTest, public ::testing::WithParamInterface<plat::Vec2> {};

TEST_P(FirstLevelEnd, IsKeptKeptAgainInTheSellPanelSharedAndLeft) {
    UseScreen(int(GetParam().x), int(GetParam().y));
    LoadLevel();
    ASSERT_TRUE(PlayEnd(1, true));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(shared);
    EXPECT_EQ(share().requests().size(), 1u);
    RunSeconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 1);
    EXPECT_TRUE(plat::FileExists(photofiles::GalleryPhotoPath(0)));
    EXPECT_EQ(game().currentLevel, 2);  // the next level's scene
    EXPECT_TRUE(gallery().buttons[0]->hasItem);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstLevelEnd,
                         ::testing::Values(plat::Vec2(1080, 1920), plat::Vec2(540, 1170)));

// The game binary's headless runs (crash campaign, soak) step 1/30 s a frame: a tap then lasts
// long enough for a popping-in question to grow away from under it.
TEST_F(EndScreenAutoplayTest, FirstLevelIsKeptAtAThirtiethOfASecondAFrame) {
    UseScreen(540, 1170);
    engine().SetFixedFrameTime(1.0 / 30.0);
    LoadLevel();
    ASSERT_TRUE(PlayEnd(1, false));
    EXPECT_TRUE(kept);
    RunSeconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 1);
}

TEST_F(EndScreenAutoplayTest, EvenLevelsAndAFullGalleryDiscardThePhoto) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    ASSERT_TRUE(PlayEnd(4, false));
    EXPECT_FALSE(kept);
    EXPECT_FALSE(shared);
    EXPECT_TRUE(share().requests().empty());
    RunSeconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
}

}  // namespace
