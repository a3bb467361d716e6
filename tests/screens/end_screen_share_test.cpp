// Sharing from the end screen: the share picture, the request, the layout while the sheet is
// open, and the one-time bonus on the first really successful share.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "platform/storage/file_io.h"
#include "platform/ui/rect_transform.h"
#include "screens/PhotoFiles.h"
#include "tests/screens/end_screen_fixture.h"

namespace endtest {
namespace {

class EndScreenShareTest : public EndScreenFixture {
protected:
    // To the final part with the share button: photo taken, photo discarded.
    void ToShareButton() {
        FinishAndPhotograph();
        Press("DiscardButton");
        RunSeconds(0.2);
    }
    // One share, its file written and its result delivered.
    void Share() {
        Press("ShareButton");
        RunFrames(2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (end().sharing() && std::chrono::steady_clock::now() < deadline) RunFrames(1);
        RunFrames(2);  // the sheet's answer arrives on the main thread
    }
    bool Badge() { return end().shareMoneyIcon->activeSelf(); }
};

TEST_F(EndScreenShareTest, OnlyTheFirstSuccessfulSharePaysTheLevelsCoinsAndTakesTheBadge) {
    struct Case {
        const char* what;
        plat::ShareResult result;
        bool pays;
    } cases[] = {
        {"cancelled", plat::ShareResult::NotShared, false},
        {"outcome unknown", plat::ShareResult::NotDetermined, false},
        {"shared", plat::ShareResult::Shared, true},
        {"shared again", plat::ShareResult::Shared, false},
    };
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    ToShareButton();
    EXPECT_TRUE(Badge());
    const int earned = end().MoneyCollected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = game().GetCoinsAmount();
        share().QueueResult(c.result);
        Share();
        EXPECT_EQ(game().GetCoinsAmount(), before + (c.pays ? earned : 0));
        EXPECT_EQ(PlayerPrefs::GetInt("shareSaveCode"), c.pays || std::string(c.what) == "shared again" ? 1 : 0);
        EXPECT_EQ(Badge(), PlayerPrefs::GetInt("shareSaveCode") == 0);
    }
    ASSERT_EQ(share().requests().size(), 4u);
    const plat::ShareRequest& r = share().requests().front();
    EXPECT_EQ(r.filePath, photofiles::SharePicturePath());
    EXPECT_EQ(r.subject, "Facetta");
    EXPECT_EQ(r.text, "Lets Create");

    // A later level: no badge, and sharing adds nothing.
    Reload();
    end().gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(Badge());
}

TEST_F(EndScreenShareTest, TheSharePictureIsTheWholeScreenAndTheLayoutIsBackWhileTheSheetIsOpen) {
    UseScreen(1080, 2340);
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    ToShareButton();
    const plat::Vec2 anchored = end().preiviewHolder->anchoredPosition();
    Press("ShareButton");
    // The preview is enlarged and the buttons hidden for the capture.
    EXPECT_FALSE(end().buttonsHolder->activeSelf());
    EXPECT_FALSE(end().coinsHolder->activeSelf());
    EXPECT_FALSE(end().shareButtonHolder->activeSelf());
    ASSERT_TRUE(end().finalTray);
    EXPECT_FALSE(end().finalTray->activeSelf()) << "the tray would cover the foot of the enlarged photo";
    EXPECT_FLOAT_EQ(end().preiviewHolder->transform().localScale().x, 1.4f);
    EXPECT_EQ(end().preiviewHolder->anchoredPosition(), plat::Vec2(0, -100));
    end().OnShareScreenButton();  // a second press while sharing starts nothing
    // The sheet was asked to open; one frame later the layout is back, the answer not yet in.
    share().QueueResult(plat::ShareResult::NotDetermined);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (share().requests().empty() && std::chrono::steady_clock::now() < deadline) RunFrames(1);
    ASSERT_EQ(share().requests().size(), 1u);
    RunFrames(1);
    EXPECT_TRUE(end().buttonsHolder->activeSelf());
    EXPECT_TRUE(end().coinsHolder->activeSelf());
    EXPECT_TRUE(end().shareButtonHolder->activeSelf());
    EXPECT_TRUE(end().finalTray->activeSelf());
    EXPECT_FLOAT_EQ(end().preiviewHolder->transform().localScale().x, 1.0f);
    EXPECT_EQ(end().preiviewHolder->anchoredPosition(), anchored);

    auto bytes = plat::ReadFile(photofiles::SharePicturePath());
    ASSERT_TRUE(bytes);
    auto picture = plat::DecodePng(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 2340);
    EXPECT_EQ(picture->channels, 3);  // no alpha
    // Top-left pixel of the picture is the screen's top-left (screen rows run from the bottom).
    const plat::Color32 topLeft = PatternRenderer::Pattern(0, 2339);
    EXPECT_EQ(picture->pixels[0], topLeft.r);
    EXPECT_EQ(picture->pixels[1], topLeft.g);
    EXPECT_EQ(picture->pixels[2], topLeft.b);
}

}  // namespace
}  // namespace endtest
