// The end-of-level screen reached by finishing a level: rating, coins, the photo and its files,
// the keep question, the first level's keep-or-sell, the next-level buttons and their payments.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>

#include "core/PlayerPrefs.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/PhotoFiles.h"
#include "tests/screens/end_screen_fixture.h"

namespace endtest {
namespace {

using uitest::Take;

class EndScreenTest : public EndScreenFixture {
protected:
    bool Shown(const plat::Ref<plat::GameObject>& o) { return o && o->activeInHierarchy(); }
    bool Shown(const char* name) {
        plat::GameObject* o = FindIn(end().gameObject(), name);
        return o && o->activeInHierarchy();
    }
    int Coins() { return game().GetCoinsAmount(); }
    // The decoded photo holds exactly the screen pixels of `r`.
    static void ExpectPattern(const plat::Image& photo, plat::RectInt r) {
        ASSERT_EQ(photo.width, r.width);
        ASSERT_EQ(photo.height, r.height);
        ASSERT_EQ(photo.channels, 4);
        int wrong = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                // Image rows run from the top; screen rows from the bottom.
                const std::uint8_t* p = photo.pixels.data() + (size_t(y) * size_t(r.width) + size_t(x)) * 4;
                const plat::Color32 want = PatternRenderer::Pattern(r.x + x, r.y + r.height - 1 - y);
                if (p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != 255) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    plat::RectInt FrameRect() {
        const auto corners = end().screenRect->GetWorldCorners();
        return photofiles::PhotoRectangle({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2},
                                          end().screenRect->size(), end().canvas->scaleFactor(),
                                          screenWidth, screenHeight);
    }
};

TEST(PhotoRectangleTest, FramesLargerThanTheScreenBecomeSquaresThatFitAndStayOnScreen) {
    struct Case {
        const char* what;
        plat::Vec2 centre, size;
        float scale;
        int W, H;
        plat::RectInt want;
    } cases[] = {
        {"fits", {540, 1000}, {760, 760}, 1, 1080, 1920, {160, 620, 760, 760}},
        {"scaled by the canvas", {270, 585}, {760, 760}, 0.5f, 540, 1170, {80, 395, 380, 380}},
        {"1200 wide on 1080", {540, 960}, {1200, 900}, 1, 1080, 1920, {6, 426, 1068, 1068}},
        {"too tall", {540, 300}, {1000, 1000}, 1, 1080, 600, {245, 5, 590, 590}},
        {"partly off the screen", {60, 1900}, {400, 300}, 1, 1080, 1920, {0, 1620, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(photofiles::PhotoRectangle(c.centre, c.size, c.scale, c.W, c.H), c.want);
    }
}

TEST_F(EndScreenTest, SatisfactionSetsStarsAndRatingPictureAndCoinsFillEveryText) {
    LoadLevel();
    const struct {
        float value;
        int full;
        size_t picture;
    } cases[] = {{0.75f, 2, 1}, {0.7501f, 3, 0}, {0.41f, 2, 1}, {0.4f, 1, 2}, {0.0f, 1, 2}, {1.0f, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        end().SetStarsValue(c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(end().starsImages[size_t(i)]->sprite, i < c.full ? end().starFull : end().starEmpty);
        EXPECT_EQ(end().textStateImage->sprite, end().textSatateSprites[c.picture]);
        EXPECT_EQ(end().textStateText->text, end().textStateWords[c.picture]);
        // The result card is told the headline, and praises with another word.
        EXPECT_EQ(end().endScreenShoot_UI->headlineWord, end().textStateWords[c.picture]);
    }
    end().SetCoinsValueText(87);
    EXPECT_EQ(end().MoneyCollected, 87);
    for (const auto& text : end().earnedValueText) EXPECT_EQ(text->text, "87");
    EXPECT_EQ(end().endScreenShoot_UI->initialValue, 87);
    EXPECT_EQ(end().endScreenShoot_UI->baseValueText->text, "87");
}

// The whole first level's end: photo, keep, keep-or-sell, next level, and what the next scene
// shows. Every payment is counted.
TEST_F(EndScreenTest, FirstLevelPhotoIsKeptSoldOrKeptAndTheNextLevelShowsIt) {
    LoadLevel();
    const int before = Coins();
    FinishLevel();
    ASSERT_TRUE(end().gameObject().activeInHierarchy());
    const int earned = end().MoneyCollected;
    EXPECT_EQ(earned, int(level().percentageValue * 100));
    EXPECT_FALSE(Shown(end().finalUIHolder));

    const plat::RectInt frame = FrameRect();
    EXPECT_EQ(frame.width, 760);  // the gallery's 700-pixel square fits
    Press("PhotoButton");
    RunFrames(2);
    WaitForWriters();
    RunSeconds(0.2);
    EXPECT_EQ(renderer().reads, 1);
    EXPECT_EQ(renderer().readsWithInterface, 0);  // neither the interface nor the frame
    ASSERT_TRUE(end().t);
    EXPECT_FALSE(Shown(end().previrwUIHolder));
    EXPECT_TRUE(end().previewImage->gameObject().activeInHierarchy());
    EXPECT_EQ(end().previewImage->sprite, end().generatedSprite);
    EXPECT_TRUE(ui().gameObject().activeSelf());
    EXPECT_TRUE(Shown(end().finalUIHolder));
    // The working copy is the photo.
    auto working = ReadPhoto(photofiles::WorkingCopyPath());
    ASSERT_TRUE(working);
    ExpectPattern(*working, frame);
    EXPECT_EQ(Coins(), before);

    // A second after the final part: the question, which pays the level's coins once.
    RunSeconds(1.0);
    EXPECT_TRUE(Shown(end().saveDiscardPanel));
    EXPECT_TRUE(end().saveButton->interactable);
    EXPECT_EQ(Coins(), before + earned);
    EXPECT_FALSE(Shown(end().nextLevelButtonsHolder));

    Press("SaveButton");
    end().OnSavePressed();  // a second tap that still reached the panel: answered once
    EXPECT_FALSE(Shown(end().saveDiscardPanel));
    WaitForWriters();
    RunSeconds(0.2);
    const std::string gallery0 = plat::DataFolder() + "/shared0_img.png";
    auto kept = ReadPhoto(gallery0);
    ASSERT_TRUE(kept);
    ExpectPattern(*kept, frame);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId"), 1);
    EXPECT_FALSE(plat::FileExists(plat::DataFolder() + "/shared1_img.png"));

    // On the first level the keep-or-sell panel opens 1.7 s after Save, for slot 0.
    RunSeconds(1.3);
    EXPECT_FALSE(sellPanel().gameObject().activeSelf());
    RunSeconds(0.3);
    ASSERT_TRUE(sellPanel().gameObject().activeSelf());
    EXPECT_EQ(sellPanel().home_Button.get(), gallery().buttons[0].get());
    Press("KeepButton");
    RunSeconds(0.5);
    EXPECT_FALSE(sellPanel().gameObject().activeSelf());
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));

    Press("NextLevelButton");
    end().OnNextLevelButtonPressed();  // a second tap that still reached the panel
    EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 2);
    EXPECT_TRUE(Shown(end().collectCoins));
    RunSeconds(1.8);  // 1.25 + 0.5, then the fade starts and the coins are paid
    EXPECT_EQ(Coins(), before + 2 * earned);
    RunSeconds(0.7);  // the fade, then the reload
    RunFrames(2);
    EXPECT_EQ(Coins(), before + 2 * earned);
    EXPECT_EQ(game().currentLevel, 2);
    EXPECT_TRUE(gallery().buttons[0]->hasItem);
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 1);
}

TEST_F(EndScreenTest, LaterLevelsShowTheFinalPartAfterSaveAndTheNextButtonsOnlyOnceAnswered) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    ASSERT_TRUE(Shown(end().saveDiscardPanel));
    Press("SaveButton");
    WaitForWriters();
    RunSeconds(1.7);
    EXPECT_FALSE(Shown(end().nextLevelButtonsHolder));
    RunSeconds(0.1);
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
    EXPECT_FALSE(sellPanel().gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 1);
}

TEST_F(EndScreenTest, DiscardKeepsNothingAndTheNextButtonsFollow) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    Press("DiscardButton");
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
    EXPECT_FALSE(plat::FileExists(plat::DataFolder() + "/shared0_img.png"));
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
    EXPECT_TRUE(end().callDiscard);
    end().gameObject().SetActive(false);  // disabled with the photo marked: it is let go
    EXPECT_FALSE(end().t);
}

TEST_F(EndScreenTest, AFullGalleryRefusesSaveAndKeepsTheQuestionUntilDiscard) {
    plat::Image small{8, 8, 4, std::vector<std::uint8_t>(8 * 8 * 4, 180)};
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetInt("blockSaveID" + std::to_string(i), 1);
        ASSERT_TRUE(plat::WriteFile(photofiles::GalleryPhotoPath(i), *plat::EncodePng(small)));
    }
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    ASSERT_TRUE(Shown(end().saveDiscardPanel));
    EXPECT_FALSE(end().saveButton->interactable);
    end().OnSaveDiscardPressed(true);  // pressed anyway (from code)
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(end().saveDiscardPanel));
    EXPECT_TRUE(end().callDiscard);
    EXPECT_FALSE(Shown(end().nextLevelButtonsHolder));
    Press("DiscardButton");
    RunSeconds(0.2);
    EXPECT_FALSE(Shown(end().saveDiscardPanel));
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
}

TEST_F(EndScreenTest, SavingWithoutAPhotoLogsAndChangesNoCount) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    end().DiscardImage();
    log.Clear();
    Press("SaveButton");
    RunSeconds(2.0);
    EXPECT_EQ(log.CountContaining("Texture Error saving"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
    EXPECT_FALSE(plat::FileExists(plat::DataFolder() + "/shared0_img.png"));
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));  // the rest goes on as for a saved photo
}

// The gallery file cannot be written (the folder refuses the temporary name): nothing is
// counted, the old file of that slot is left as it was, and the first level goes straight on.
TEST_F(EndScreenTest, AFailedPhotoWriteCountsNothingAndLeavesTheOldFile) {
    LoadLevel();
    const std::string path = plat::DataFolder() + "/shared0_img.png";
    const std::vector<std::uint8_t> old{1, 2, 3, 4};
    ASSERT_TRUE(plat::WriteFile(path, old));
    std::filesystem::create_directory(path + ".tmp");
    FinishAndPhotograph();
    log.Clear();
    Press("SaveButton");
    WaitForWriters();
    RunSeconds(2.2);
    // One line for the one failure, with its reason (the write itself logs nothing).
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("The photo could not be written to " + path + " (Cannot create " + path +
                                  ".tmp: Is a directory); the gallery is unchanged"),
              1);
    EXPECT_EQ(*plat::ReadFile(path), old);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId"), 0);
    EXPECT_FALSE(sellPanel().gameObject().activeSelf());
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
}

// No data folder can be had when the photo is kept: nothing is written anywhere else (the
// photo's name would be at the root of the file system), one line says so, nothing is counted.
TEST_F(EndScreenTest, WithoutADataFolderTheKeptPhotoIsWrittenNowhereAndCountsNothing) {
    LoadLevel();
    FinishAndPhotograph();
    const std::string blocker = dataDir.str() + "/not-a-folder";
    ASSERT_TRUE(plat::WriteFile(blocker, std::vector<std::uint8_t>{1}));
    setenv("FACETTA_DATA_DIR", (blocker + "/data").c_str(), 1);
    log.Clear();
    Press("SaveButton");
    WaitForWriters();
    RunSeconds(2.2);
    setenv("FACETTA_DATA_DIR", dataDir.str().c_str(), 1);
    EXPECT_EQ(log.Count(plat::LogLevel::Error,
                        "The photo could not be written: there is no data folder; the gallery is unchanged"),
              1);
    EXPECT_EQ(log.CountContaining("The photo could not be written"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId"), 0);
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
}

// A kill between Save and the end of the write: the stored state never names the slot.
TEST_F(EndScreenTest, AKillWhileThePhotoIsWrittenLeavesTheSlotFree) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    Press("SaveButton");
    Relaunch();  // no frame ran after Save: the count was never taken
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0"), 0);
    EXPECT_FALSE(gallery().buttons[0]->hasItem);
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 0);
}

TEST_F(EndScreenTest, ThePhotoButtonTakesOnePhoto) {
    LoadLevel();
    FinishLevel();
    Press("PhotoButton");
    EXPECT_FALSE(end().photoButton->interactable);
    end().OnScreenShootButtonPressed();
    RunSeconds(0.3);
    EXPECT_EQ(renderer().reads, 1);
    EXPECT_EQ(audio().CountStarts("win"), 2);  // the level's, and the photo's
}

TEST_F(EndScreenTest, APhotoFrameWiderThanTheScreenGivesASquarePhoto) {
    UseScreen(1080, 1920);
    LoadLevel();
    end().screenRect->SetSize({1200, 1200});
    FinishLevel();
    Press("PhotoButton");
    RunSeconds(0.2);
    ASSERT_TRUE(end().t);
    EXPECT_EQ(end().t->width(), 1068);
    EXPECT_EQ(end().t->height(), 1068);
}

struct NextPath {
    const char* what;
    bool ads;
    bool rewarded;
};

TEST_F(EndScreenTest, BothNextButtonsPayTheSameOnceAndOnlyThePlainOneShowsAnInterstitial) {
    const NextPath paths[] = {{"plain, ads", true, false}, {"rewarded, ads", true, true},
                              {"plain, no ads manager", false, false}};
    for (const NextPath& p : paths) {
        SCOPED_TRACE(p.what);
        PlayerPrefs::DeleteKey("levelSaveId");
        PlayerPrefs::SetInt("coinSaveId", 0);
        PlayerPrefs::SetInt("levelSaveId", 4);
        PlayerPrefs::Save();
        withAds = p.ads;
        LoadLevel();
        FinishAndPhotograph();
        Press("DiscardButton");
        RunSeconds(0.2);
        const int afterQuestion = Coins();
        const int earned = end().MoneyCollected;
        if (p.rewarded) {
            Press("RewardedNextButton");
            ASSERT_EQ(ads()->rewarded, std::vector<RewardTypes>{RewardTypes::doubleCoins});
            EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 4);  // nothing until the ad pays
            // The advertisement manager pays through the payer of doubleCoins (twice: once counts).
            ASSERT_TRUE(RewardedAdPayer::Pay(RewardTypes::doubleCoins));
            end().OnNextLevelButtonPressed_withAD();
        } else {
            Press("NextLevelButton");
        }
        EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 5);
        if (p.ads) {
            EXPECT_EQ(ads()->interstitials, p.rewarded ? 0 : 1);
        }
        RunSeconds(2.5);
        RunFrames(2);
        EXPECT_EQ(PlayerPrefs::GetInt("coinSaveId"), afterQuestion + earned);
        EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 5);
    }
}

TEST_F(EndScreenTest, WithoutAnAdsManagerTheRewardedButtonShowsTheNoAdNotice) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    LoadLevel();
    FinishAndPhotograph();
    Press("DiscardButton");
    RunSeconds(0.2);
    Take(haptics());
    Press("RewardedNextButton");
    EXPECT_EQ(Take(haptics()), std::vector<int>{45});
    EXPECT_TRUE(ui().noAdAvailble->activeSelf());
    EXPECT_TRUE(Shown(end().nextLevelButtonsHolder));
    EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId"), 4);
}

TEST_F(EndScreenTest, FivePrizeChecksFromAFreshInstallWinThePrize) {
    LoadLevel();
    end().gameObject().SetActive(true);
    RunFrames(1);
    EndPrize_UI& prize = *end().endPrize_UI;
    for (int i = 1; i <= 5; ++i) {
        end().CheckToShowPrizePanel();
        EXPECT_TRUE(prize.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(prize.fillImage->fillAmount, i < 5 ? float(i - 1) / 5 : 0.8f);
        EXPECT_EQ(prize.percentageText->text, std::to_string(i < 5 ? (i - 1) * 20 : 80));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("prizeLevelSaveID", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("prizesWonCountSaveID", -1), 1);

    // Every prize won: nothing is shown or stored, every time.
    const int prizes = prize.PrizesCount();
    ASSERT_GT(prizes, 1);
    PlayerPrefs::SetInt("prizesWonCountSaveID", prizes);
    PlayerPrefs::SetInt("prizeLevelSaveID", 3);
    Reload();
    end().gameObject().SetActive(true);
    RunFrames(1);
    for (int i = 0; i < 2; ++i) end().CheckToShowPrizePanel();
    EXPECT_FALSE(end().endPrize_UI->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("prizeLevelSaveID"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("prizesWonCountSaveID"), prizes);
}

TEST_F(EndScreenTest, LikesCountUpToTheTargetInThreeAndAHalfSeconds) {
    LoadLevel();
    end().gameObject().SetActive(true);
    end().LikesAnimations(1000);
    RunSeconds(1.75);
    EXPECT_NEAR(std::atoi(end().likesText->text.c_str()), 500, 15);  // half-way: half the likes
    RunSeconds(2.0);
    EXPECT_EQ(end().likesText->text, "1000 Likes!");
}

}  // namespace
}  // namespace endtest
