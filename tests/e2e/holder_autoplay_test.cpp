// The holder step played through real input by the autoplay driver's holder part, from a
// prepared diamond on the work table to the level's completion, for a piece of each kind of
// fitting, on the game binary's own screen (540 x 1170) and on the reference one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/autoplay_holder.h"
#include "platform/render/render_service.h"
#include "tests/steps/holder/holder_scene_fixture.h"

namespace {

struct Fitting {
    const char* name;
    int item;
    Attachmenttype type;
    plat::Vec2 screen;
};

class HolderAutoplayRun : public holdertest::HolderSceneFixture,
                          public ::testing::WithParamInterface<Fitting> {
protected:
    void Play(int item, Attachmenttype type, plat::Vec2 screen) {
        engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
        Enter(item);
        HolderAutoplay player(engine(), false, type);
        bool ended = false;
        for (int i = 0; i < 60 * 40 && !ended && !player.failure(); ++i) {
            ended = player.Tick(input(), level());
            RunFrames(1);
        }
        ASSERT_EQ(player.failure(), nullptr) << player.failure();
        ASSERT_TRUE(ended);
        chosen = player.chosen();
        dragged = player.diamondsDragged();
    }
    AttachmentHolder* chosen = nullptr;
    int dragged = 0;
};

const Fitting kRuns[] = {
    {"ring tapped on the binary's screen", 5, Attachmenttype::attach, {540, 1170}},
    {"ring dragged on the binary's screen", 5, Attachmenttype::drag, {540, 1170}},
    {"necklace dragged on the reference screen", 2, Attachmenttype::drag, {1080, 1920}},
    {"earrings tapped on the reference screen", 0, Attachmenttype::attach, {1080, 1920}},
};

TEST_P(HolderAutoplayRun, PlaysToTheLevelsEnd) {
    const Fitting& run = GetParam();
    {
        Play(run.item, run.type, run.screen);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->id, run.item);
        EXPECT_EQ(chosen->attachmenttype, run.type);
        EXPECT_TRUE(level().levelCompletionStarted());
        EXPECT_EQ(level().attachmentHolder.get(), chosen);
        if (run.type == Attachmenttype::drag) {
            // Each diamond is dragged at least once (a drop the piece did not take is retried).
            EXPECT_GE(dragged, int(chosen->attachPositions.size()));
        }
        // Every diamond ended up on the piece.
        int onPiece = 0;
        for (const auto& d : holder().diamonds) onPiece += d && d->activeInHierarchy();
        if (run.type == Attachmenttype::attach) {
            EXPECT_EQ(onPiece, int(chosen->attachPositions.size()));
        } else {
            EXPECT_TRUE(holder().diamonds.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fittings, HolderAutoplayRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Fitting>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
