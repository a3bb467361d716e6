// Pictures painted later: at once unless the display asks for later; a stand-in of the final
// size that takes the painting in place when it is first needed or when its turn comes, oldest
// first, each painted once; paintings that fail or come out another size leave the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/later_picture.h"

namespace plat {
namespace {

// A painting of `side` x `side` in one colour, clamped and without mipmaps, counting its calls.
std::function<TexturePtr()> Painting(int side, Color32 colour, int* calls) {
    return [=] {
        ++*calls;
        auto t = Texture::Create(side, side, TextureFormat::RGBA32, false);
        t->SetPixels32(std::vector<Color32>(size_t(side) * side, colour));
        t->SetWrapMode(WrapMode::Clamp);
        t->Apply();
        return t;
    };
}

class LaterPictureTest : public ::testing::Test {
protected:
    void SetUp() override { PaintPicturesLater(true); }
    void TearDown() override {
        while (PaintOneLaterPicture()) {
        }
        PaintPicturesLater(false);
    }
};

TEST(LaterPicture, PaintedAtOnceUnlessAskedForLater) {
    int calls = 0;
    TexturePtr t = PaintedLater(8, 8, Painting(8, {1, 2, 3, 255}, &calls));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPixel32(3, 3), (Color32{1, 2, 3, 255}));
    EXPECT_FALSE(PaintOneLaterPicture());
}

TEST_F(LaterPictureTest, StandInTakesThePaintingInPlaceWhenFirstNeeded) {
    int calls = 0;
    TexturePtr t = PaintedLater(16, 16, Painting(16, {9, 8, 7, 255}, &calls));
    ASSERT_TRUE(t);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->width(), 16);
    EXPECT_EQ(t->GetPixel32(5, 5), (Color32{0, 0, 0, 0}));
    const std::uint64_t id = t->id(), version = t->appliedVersion(), sampler = t->samplerVersion();

    PaintIfLater(*t);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->id(), id);
    EXPECT_EQ(t->GetPixel32(5, 5), (Color32{9, 8, 7, 255}));
    EXPECT_FALSE(t->mipmaps());
    EXPECT_EQ(t->wrapMode(), WrapMode::Clamp);
    EXPECT_GT(t->appliedVersion(), version);  // the GPU copy is sent again, whole
    EXPECT_EQ(t->appliedRegion(), (RectInt{0, 0, 16, 16}));
    EXPECT_GT(t->samplerVersion(), sampler);

    PaintIfLater(*t);  // painted once
    EXPECT_FALSE(PaintOneLaterPicture());
    EXPECT_EQ(calls, 1);
}

TEST_F(LaterPictureTest, TurnsPaintTheOldestWaitingFirst) {
    int a = 0, b = 0, c = 0;
    TexturePtr first = PaintedLater(4, 4, Painting(4, {1, 0, 0, 255}, &a));
    TexturePtr second = PaintedLater(4, 4, Painting(4, {2, 0, 0, 255}, &b));
    TexturePtr third = PaintedLater(4, 4, Painting(4, {3, 0, 0, 255}, &c));
    PaintIfLater(*second);  // shown before its turn
    ASSERT_TRUE(PaintOneLaterPicture());
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 1, 0}));
    ASSERT_TRUE(PaintOneLaterPicture());
    EXPECT_EQ(c, 1);
    EXPECT_EQ(third->GetPixel32(0, 0).r, 3);
    EXPECT_FALSE(PaintOneLaterPicture());
}

TEST_F(LaterPictureTest, FailedOrMisfitPaintingsLeaveTheStandIn) {
    struct Case {
        const char* what;
        std::function<TexturePtr()> paint;
        int errors;
    };
    int calls = 0;
    const Case cases[] = {
        {"no picture", [] { return TexturePtr(); }, 0},
        {"another size", Painting(8, {5, 5, 5, 255}, &calls), 1},
    };
    for (const Case& k : cases) {
        LogCapture log;
        TexturePtr t = PaintedLater(16, 16, k.paint);
        PaintIfLater(*t);
        EXPECT_EQ(t->width(), 16) << k.what;
        EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 0, 0})) << k.what;
        EXPECT_EQ(log.CountAtLevel(LogLevel::Error), k.errors) << k.what;
    }
}

TEST_F(LaterPictureTest, APictureNothingHoldsIsNotPainted) {
    int calls = 0;
    PaintedLater(4, 4, Painting(4, {1, 1, 1, 255}, &calls));  // dropped at once
    EXPECT_TRUE(PaintOneLaterPicture());  // its turn passes
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace plat
