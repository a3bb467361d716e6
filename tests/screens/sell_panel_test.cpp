// The keep-or-sell panel over a kept piece: taps on the photo, sell, keep, the double-price
// button and the first level's flow back to the end screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/PlayerPrefs.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/file_io.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/PhotoFiles.h"
#include "tests/screens/end_screen_fixture.h"

namespace endtest {
namespace {

class SellPanelTest : public EndScreenFixture {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt("savedDimentionId", 16);
        PlayerPrefs::SetInt("blockSaveID2", 1);
        PlayerPrefs::SetInt("priceSaveID2", 57);
        PlayerPrefs::SetInt("ImageCountId", 1);
        PlayerPrefs::SetInt("levelSaveId", 4);
        PlayerPrefs::Save();
        plat::Image photo{16, 16, 4, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
        ASSERT_TRUE(plat::WriteFile(photofiles::GalleryPhotoPath(2), *plat::EncodePng(photo)));
        LoadLevel();
        ASSERT_TRUE(Slot().hasItem);
    }
    Home_Button& Slot() { return *gallery().buttons[2]; }
    void Open() {
        Slot().OnButtonPressed();
        RunFrames(1);
        ASSERT_TRUE(sellPanel().gameObject().activeSelf());
        uitest::Take(haptics());
    }
    int Coins() { return game().GetCoinsAmount(); }
};

TEST_F(SellPanelTest, TenTapsOnThePhotoPayACoinEachAndTheEleventhSaysComeBack) {
    Open();
    EXPECT_EQ(sellPanel().priceText->text, "57");
    EXPECT_EQ(sellPanel().productImage->sprite, Slot().GetImageSprite());
    const int before = Coins();
    int punches = 0;
    for (int tap = 1; tap <= 10; ++tap) {
        Press("ProductImage");
        // Taps 0.2 s apart: the picture punches only when the last punch is 0.5 s old.
        for (int v : uitest::Take(haptics())) punches += v == 50;
        RunSeconds(0.2);
        EXPECT_EQ(Coins(), before + tap);
    }
    EXPECT_EQ(punches, 4);  // taps 1, 4, 7 and 10
    EXPECT_EQ(Slot().pressesCount, 10);
    Press("ProductImage");
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_TRUE(sellPanel().comeBackTomorrow->activeSelf());
    EXPECT_FALSE(sellPanel().hintObject->activeSelf());
    RunSeconds(0.5);
    Press("ProductImage");  // while the notice is up it does not start again
    RunSeconds(0.9);
    EXPECT_FALSE(sellPanel().comeBackTomorrow->activeSelf());
    EXPECT_EQ(Coins(), before + 10);
    // Each tap let a coin fly; they are gone 1.3 s after they came.
    RunSeconds(1.5);
    int coins = 0;
    for (plat::GameObject* child : sellPanel().gameObject().children())
        coins += child->name() == "FlyingCoin" && child->activeSelf();
    EXPECT_EQ(coins, 0);
}

// The sale cannot be saved (the settings' temporary name is taken by a folder): the file on
// disk still names the slot, so its photo stays where it is.
TEST_F(SellPanelTest, ASaleThatCannotBeSavedKeepsThePhotoTheDiskStillNames) {
    Open();
    const std::string settings = plat::DataFolder() + "/settings.json";
    ASSERT_TRUE(PlayerPrefs::Store().Save());  // nothing still on its way
    ASSERT_TRUE(std::filesystem::create_directory(settings + ".tmp"));
    Press("SellButton");
    // The sale's save is written in the background: it must have tried and failed before the
    // way is cleared again, or it would land after all.
    PlayerPrefs::Store().Flush();
    RunFrames(1);
    EXPECT_FALSE(PlayerPrefs::Store().lastSaveOk());
    EXPECT_FALSE(Slot().hasItem);
    EXPECT_TRUE(plat::FileExists(photofiles::GalleryPhotoPath(2)));
    std::filesystem::remove(settings + ".tmp");
    EXPECT_EQ(plat::Settings(plat::DataFolder()).GetInt("blockSaveID2", -1), 1);
}

TEST_F(SellPanelTest, SellPaysThePriceOnceEmptiesTheSlotAndRemovesThePhoto) {
    Open();
    const int before = Coins();
    Press("SellButton");
    sellPanel().OnSellButtonPressed();  // a second tap during the closing fade
    EXPECT_EQ(uitest::Take(haptics()), std::vector<int>{50});
    EXPECT_EQ(Coins(), before + 57);
    EXPECT_FALSE(Slot().hasItem);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID2"), 0);
    EXPECT_FALSE(plat::FileExists(photofiles::GalleryPhotoPath(2)));
    // The photo went only once the file on disk no longer names the slot (a kill right after the
    // sale would otherwise leave a taken slot without its photo).
    EXPECT_EQ(plat::Settings(plat::DataFolder()).GetInt("blockSaveID2", -1), 0);
    EXPECT_FALSE(sellPanel().cv->interactable);
    RunSeconds(0.4);
    EXPECT_FALSE(sellPanel().gameObject().activeSelf());
    // Opened again (another piece, another time): it takes taps again.
    PlayerPrefs::SetInt("blockSaveID2", 1);
    sellPanel().gameObject().SetActive(true);
    EXPECT_TRUE(sellPanel().cv->interactable);
}

TEST_F(SellPanelTest, OnTheFirstLevelBothAnswersBringBackTheEndScreensFinalPart) {
    for (const char* button : {"KeepButton", "SellButton"}) {
        SCOPED_TRACE(button);
        Reload();
        end().gameObject().SetActive(true);
        RunFrames(1);
        gallery().firstTimeOpened = true;
        Open();
        Press(button);
        RunSeconds(0.15);
        EXPECT_TRUE(end().finalUIHolder->activeSelf());
        EXPECT_EQ(Slot().hasItem, std::string(button) == "KeepButton");
    }
}

TEST_F(SellPanelTest, TheDoublePriceButtonOnlySaysThereIsNoAdvertisement) {
    Open();
    Press("DoublePriceButton");
    EXPECT_EQ(uitest::Take(haptics()), std::vector<int>{50});
    EXPECT_TRUE(ui().noAdAvailble->activeSelf());
    EXPECT_EQ(sellPanel().priceText->text, "57");
    EXPECT_EQ(PlayerPrefs::GetInt("priceSaveID2"), 57);
    EXPECT_EQ(Slot().valuePrice, 57);
    EXPECT_TRUE(sellPanel().gameObject().activeSelf());
}

}  // namespace
}  // namespace endtest
