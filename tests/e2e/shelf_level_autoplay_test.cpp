// End to end through real input at the game binary's screen size: from the start button the
// autoplay driver chooses, cuts, polishes and mounts a shelf order until the level completes,
// once with a piece seated by one tap and once with one filled by dragging.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "platform/render/render_service.h"
#include "steps/holder/AttachmentHolder.h"
#include "tests/steps/holder/holder_scene_fixture.h"

namespace {

class ShelfLevelAutoplayTest : public holdertest::HolderSceneFixture,
                               public ::testing::WithParamInterface<Attachmenttype> {};

TEST_P(ShelfLevelAutoplayTest, PlaysFromTheStartButtonToTheLevelsCompletion) {
    engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
    PlayerPrefs::SetInt("lastScinarioSaveID", 1);  // a shelf order
    Load(2);
    ASSERT_EQ(level().levelRequermentType, LevelRequermentType::shelfItem);
    std::vector<std::string> lines;
    AutoplayOptions options;
    options.quitWhenDone = false;
    options.playCutting = options.playPolishing = options.playHolder = true;
    options.holderFitting = GetParam();
    options.print = [&lines](const std::string& line) { lines.push_back(line); };
    InstallAutoplay(engine(), options);
    for (int i = 0; i < 60 * 150 && !level().levelCompletionStarted() &&
                    !CurrentAutoplayProgress().failed && !CurrentAutoplayProgress().stoppedAtMissingStep;
         ++i)
        RunFrames(1);
    ASSERT_FALSE(CurrentAutoplayProgress().failed) << CurrentAutoplayProgress().lastLine;
    ASSERT_TRUE(level().levelCompletionStarted()) << CurrentAutoplayProgress().lastLine;
    AttachmentHolder* piece = holder().attachmentHolder.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->attachmenttype, GetParam());
    EXPECT_EQ(piece->id, level().optionalItemID);
    EXPECT_TRUE(holder().finished());
}

INSTANTIATE_TEST_SUITE_P(BothFittings, ShelfLevelAutoplayTest,
                         ::testing::Values(Attachmenttype::attach, Attachmenttype::drag),
                         [](const ::testing::TestParamInfo<Attachmenttype>& param) {
                             return std::string(param.param == Attachmenttype::attach ? "Tapped" : "Dragged");
                         });

}  // namespace
