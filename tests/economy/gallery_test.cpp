// The home gallery: loading from stored settings and photo files, filling, selling, the passive
// income, tapping slots and the first-level flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/LevelEndScreen.h"
#include "core/PlayerPrefs.h"
#include "customer/CustomerOrderPanel.h"
#include "economy/HomePartners.h"
#include "platform/core/time.h"
#include "platform/particles/particle_system.h"
#include "platform/storage/file_io.h"
#include "platform/storage/png_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/storage/png_test_files.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

// Drives the home gallery through its stored state: a test writes settings and photo files, Load
// builds the scene and the gallery fills its six slots from them, then the test presses buttons or
// lets time run and checks slots, coins and saved values. The sell panel and the end screen are
// fakes that record what they are told, while the order panel is the real component. Stored pieces
// must be written before Load to appear in the slots. PlayerPrefs::Reload reads the file again,
// which tells a saved value from one only set in memory.
class FakeSellPanel : public SellKeepPanelView {
    PLAT_COMPONENT(FakeSellPanel)
public:
    plat::SpritePtr sprite;
    int money = -1;
    plat::Ref<Home_Button> button;
    void SetData(plat::SpritePtr s, int moneyAmount, plat::Ref<Home_Button> b) override {
        sprite = std::move(s);
        money = moneyAmount;
        button = b;
    }
};

// One component stands in for both interfaces the end screen has to offer. Only ShowFinalUI is
// counted, because it is the visible result of the first-level flow; the other calls are accepted
// and ignored.
class FakeEndScreen : public LevelEndScreen, public FinalInterfaceScreen {
    PLAT_COMPONENT(FakeEndScreen)
public:
    int finalShown = 0;
    void SetStarsValue(float) override {}
    void SetCoinsValueText(int) override {}
    void ChangeAvatarImage(const std::string&) override {}
    void ShowFinalUI() override { ++finalShown; }
};

constexpr int kSide = 32;  // small photos keep the tests quick

class GalleryTest : public InterfaceFixture {
protected:
    GalleryTest() {
        // The stored side matches the photos Keep writes, so a loaded sprite is expected to be 32
        // wide.
        PlayerPrefs::SetInt("savedDimentionId", kSide);
        // This runs for each scene that is built, so the references below point at the newest
        // scene's objects. The sell and order panels start inactive, so an active one later shows
        // that the gallery opened it.
        extraBuild = [this](plat::Engine& e) {
            panel_ = e.CreateObject("SellPanel")->AddComponent<FakeSellPanel>();
            panel_->gameObject().SetActive(false);
            end_ = e.CreateObject("EndScreen")->AddComponent<FakeEndScreen>();
            plat::GameObject* order = e.CreateObject("OrderPanel");
            order_ = order->AddComponent<CustomerOrderPanel>();
            order->SetActive(false);
        };
    }
    void Load() {
        InterfaceFixture::Load();
        gallery().SetBuySellPanel(panel_.get());
        ui().customerOrderPanel = order_.get();
        level().screenShareEndPanel = end_.get();
    }
    // A kept piece in slot `i` with its photo written and its price stored.
    static void Keep(int i, int price, bool writePhoto = true) {
        PlayerPrefs::SetInt("blockSaveID" + std::to_string(i), 1);
        PlayerPrefs::SetInt("priceSaveID" + std::to_string(i), price);
        // The count goes up on each call, even for a slot already kept, so a test that keeps the
        // same slot again has to reset it.
        PlayerPrefs::SetInt("ImageCountId", PlayerPrefs::GetInt("ImageCountId") + 1);
        PlayerPrefs::Save();
        // Leaving here gives a slot that is stored as filled but has no photo, which is the state
        // the missing-photo case needs.
        if (!writePhoto) return;
        plat::Image image{kSide, kSide, 4, std::vector<std::uint8_t>(size_t(kSide * kSide * 4), 200)};
        auto png = plat::EncodePng(image);
        ASSERT_TRUE(png && plat::WriteFile(HomeCanvas_Manager::PhotoPath(i), *png));
    }
    Home_Button& Slot(int i) { return *gallery().buttons[size_t(i)]; }
    // The frame is taken to be the slot's first child, so the order of the children matters here.
    bool FrameShown(int i) { return Slot(i).gameObject().children().front()->activeSelf(); }
    // The slot's own image is opaque while it is empty and fully transparent once a piece is
    // shown.
    float OwnAlpha(int i) { return Slot(i).gameObject().GetComponent<plat::UiImage>()->color.a; }
    FakeSellPanel& panel() { return *panel_; }
    FakeEndScreen& end() { return *end_; }
    CustomerOrderPanel& order() { return *order_; }

private:
    plat::Ref<FakeSellPanel> panel_;
    plat::Ref<FakeEndScreen> end_;
    plat::Ref<CustomerOrderPanel> order_;
};

TEST_F(GalleryTest, AnEmptyStoreGivesAnEmptyGalleryWithSlotZeroNext) {
    // Removes the side stored by the fixture, so that the default of 700 is what gets logged.
    PlayerPrefs::DeleteKey("savedDimentionId");
    Load();
    EXPECT_TRUE(log.Has(plat::LogLevel::Info, "image dimention 700"));
    EXPECT_EQ(gallery().GetTotalCount(), 6);
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 0);
    EXPECT_TRUE(gallery().IsThereIsEmptySpace());
    EXPECT_EQ(gallery().GetCurrentItemsCount(), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Slot(i).hasItem);
        EXPECT_FALSE(FrameShown(i));
        EXPECT_FLOAT_EQ(OwnAlpha(i), 1.0f);
        EXPECT_EQ(Slot(i).id, i);
    }
}

TEST_F(GalleryTest, StoredPiecesAreShownWithPhotoAndPriceAndTheFirstGapIsNext) {
    Keep(0, 51);
    Keep(1, 88);
    Keep(3, 40);
    Load();
    // The next index is the first gap and not the number of pieces: with slots 0, 1 and 3 filled
    // it is 2, while the count is 3.
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 2);
    EXPECT_EQ(gallery().GetCurrentItemsCount(), 3);
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(Slot(i).hasItem);
        EXPECT_TRUE(FrameShown(i));
        EXPECT_FLOAT_EQ(OwnAlpha(i), 0.0f);
        ASSERT_TRUE(Slot(i).GetImageSprite());
        EXPECT_FLOAT_EQ(Slot(i).GetImageSprite()->rect.width, float(kSide));
        EXPECT_EQ(Slot(i).GetImageSprite()->pivot, plat::Vec2(0.5f));
    }
    EXPECT_EQ(Slot(1).priceText->text, "88");
    EXPECT_EQ(Slot(1).GetPriceValue(), 88);
    EXPECT_FALSE(Slot(2).hasItem);
}

TEST_F(GalleryTest, AFullGalleryHasNoEmptySpace) {
    for (int i = 0; i < 6; ++i) Keep(i, 50 + i);
    Load();
    // An index of -1 means that no slot is free.
    EXPECT_EQ(gallery().GetCurrentNetIndex(), -1);
    EXPECT_FALSE(gallery().IsThereIsEmptySpace());
}

TEST_F(GalleryTest, FillingASeventhPieceKeepsTheCountAtSixAndStoresANewPrice) {
    for (int i = 0; i < 5; ++i) Keep(i, 60);
    // The stored count is set to six although only five slots are filled, so the fill below would
    // take it to seven if it were not capped.
    PlayerPrefs::SetInt("ImageCountId", 6);
    PlayerPrefs::Save();
    Load();
    ASSERT_EQ(gallery().GetCurrentNetIndex(), 5);
    gallery().IncrementImageCount();
    PlayerPrefs::Reload();  // what was saved, read back from the file
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID5"), 1);
    // The default of -1 makes a price that was never stored fail the range check.
    const int price = PlayerPrefs::GetInt("priceSaveID5", -1);
    EXPECT_GE(price, 40);
    EXPECT_LE(price, 98);
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 5);  // recomputed only at the next load
    EXPECT_FALSE(Slot(5).hasItem);                 // shown only after the next load
}

TEST_F(GalleryTest, FilledPricesStayWithinFortyToNinetyEight) {
    Load();
    int lowest = 1000, highest = -1;
    for (int round = 0; round < 200; ++round) {
        // Each round is pointed back at slot 0, whose stored price is the one read below.
        gallery().currentNextIndex = 0;
        gallery().IncrementImageCount();
        const int price = PlayerPrefs::GetInt("priceSaveID0");
        lowest = std::min(lowest, price);
        highest = std::max(highest, price);
    }
    // Both ends have to turn up within the 200 rounds, so this checks that the range is reached as
    // well as kept.
    EXPECT_EQ(lowest, 40);
    EXPECT_EQ(highest, 98);
}

TEST_F(GalleryTest, SellingPaysThePriceShownEmptiesTheSlotKeepsTheStoredPriceAndRemovesThePhoto) {
    Keep(2, 77);
    Load();
    ASSERT_TRUE(Slot(2).hasItem);
    const int coins = game().GetCoinsAmount();
    // Empties the record of vibrations, so the next Take holds only those of the press.
    Take(haptics());
    Slot(2).OnButtonPressed();  // filled: the keep-or-sell panel opens for it
    EXPECT_EQ(Take(haptics()), std::vector<int>{60});
    EXPECT_EQ(Pops(), 1);
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_EQ(panel().money, 77);
    EXPECT_EQ(panel().button.get(), &Slot(2));
    EXPECT_EQ(panel().sprite, Slot(2).GetImageSprite());

    // The call names no slot: it sells the one whose panel was opened last, so the press above has
    // to come first.
    gallery().OnSellItemPressed();
    // No frame runs between reading the coins and the sale, so passive income cannot blur the sum.
    EXPECT_EQ(game().GetCoinsAmount(), coins + 77);
    EXPECT_EQ(ui().coinsText[0]->text, std::to_string(coins + 77));
    EXPECT_FALSE(Slot(2).hasItem);
    EXPECT_FALSE(FrameShown(2));
    EXPECT_FLOAT_EQ(OwnAlpha(2), 1.0f);
    EXPECT_FALSE(gallery().homeItems[2]);
    EXPECT_EQ(gallery().GetCurrentItemsCount(), 0);
    EXPECT_EQ(end().finalShown, 0);  // not the first-level flow
    PlayerPrefs::Reload();
    // With -1 as the default, a 0 here must have been written and is not just a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID2", -1), 0);
    // The old price stays behind in the store, so a stored price alone does not mean that the slot
    // is filled; blockSaveID decides that.
    EXPECT_EQ(PlayerPrefs::GetInt("priceSaveID2"), 77);
    EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId", -1), 0);
    // The stored state no longer refers to the photo, so its file is gone too.
    EXPECT_FALSE(plat::FileExists(HomeCanvas_Manager::PhotoPath(2)));

    // Sold, the slot earns nothing more.
    RunSeconds(8);
    EXPECT_EQ(game().GetCoinsAmount(), coins + 77);
}

TEST_F(GalleryTest, EachPassiveTickPaysOneCoinAtIntervalsOfTwoAndThreeQuartersToSixAndAQuarter) {
    Keep(0, 50);
    Load();
    std::vector<double> tickTimes;
    int last = game().GetCoinsAmount();
    const double start = plat::Time::timeAsDouble();
    // Coins are compared after every frame, so a payment is timed at the end of the frame it fell
    // in. Even at the longest interval, 60 / 6.25 = 9.6 leaves room for nine payments.
    while (plat::Time::timeAsDouble() - start < 60) {
        RunFrames(1);
        const int now = game().GetCoinsAmount();
        if (now != last) {
            EXPECT_EQ(now - last, 1);
            tickTimes.push_back(plat::Time::timeAsDouble());
            last = now;
        }
    }
    ASSERT_GE(tickTimes.size(), 9u);
    const double frame = plat::test::kFrameTime;
    for (size_t i = 1; i < tickTimes.size(); ++i) {
        const double gap = tickTimes[i] - tickTimes[i - 1];
        EXPECT_GE(gap, 2.75 - 1e-6);
        // A wait ends on the first frame after its time is up, so a gap may run one frame over the
        // longest interval. The shortest needs only a rounding margin.
        EXPECT_LE(gap, 6.25 + frame + 1e-6);
    }
}

TEST_F(GalleryTest, PlusOneEffectsAreUsedInTurnStartingWithTheSecond) {
    std::vector<plat::Ref<plat::ParticleSystem>> effects;
    // The fixture's own build step is copied and called first; without it the sell panel, end
    // screen and order panel would be missing when Load attaches them.
    extraBuild = [&, previous = extraBuild](plat::Engine& e) {
        previous(e);
        for (int i = 0; i < 3; ++i) {
            auto* ps = e.CreateObject("PlusOne")->AddComponent<plat::ParticleSystem>();
            // With playing on awake switched off, an effect that is playing must have been started
            // by the gallery.
            ps->main.playOnAwake = false;
            effects.push_back(ps);
        }
    };
    Load();
    gallery().pluscoinsParticles = effects;
    std::vector<int> order;
    for (int k = 0; k < 4; ++k) {
        gallery().PlayParticlePlusOne(plat::Vec3(float(k), 0, 0));
        order.push_back(gallery().lastPlayedParticles);
        EXPECT_TRUE(effects[size_t(order.back())]->isPlaying());
        EXPECT_FLOAT_EQ(effects[size_t(order.back())]->transform().position().x, float(k));
    }
    // The index moves on before it is used and wraps at the number of effects, so three effects
    // starting from 0 give 1, 2, 0, 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

// The write flag tells an empty file, which exists and is set aside, from no file at all; the
// bytes are empty in both cases.
struct BadPhoto {
    const char* what;
    bool write;
    std::vector<std::uint8_t> bytes;
};

// A whole, valid RGB picture, made without the encoder (which refuses such sizes).
std::vector<std::uint8_t> WholePng(std::uint32_t width, std::uint32_t height) {
    // Three bytes per pixel, and the size is multiplied as size_t so that it cannot wrap in 32
    // bits.
    return storage_test::MakePng(
        {width, height, 8, 2, std::vector<std::uint8_t>(std::size_t{width} * height * 3, 90)});
}

// No data folder can be had (its place is taken by a file): the photo is not looked for at the
// root of the file system, and one line says what happened to the slot.
TEST_F(GalleryTest, WithoutADataFolderAPhotoIsNotLookedForElsewhere) {
    Keep(0, 44);
    // The path is taken while the real folder is still in use, because PhotoPath returns an empty
    // string once the folder cannot be had.
    const std::string photo = HomeCanvas_Manager::PhotoPath(0);
    const std::string blocker = dataDir.str() + "/not-a-folder";
    ASSERT_TRUE(plat::WriteFile(blocker, std::vector<std::uint8_t>{1}));
    // The new folder would have to lie beneath a plain file, so it cannot be created.
    setenv("FACETTA_DATA_DIR", (blocker + "/data").c_str(), 1);
    EXPECT_EQ(HomeCanvas_Manager::PhotoPath(0), "");
    log.Clear();
    Load();
    // The setting is put back before the checks, so that one failing does not leave the rest of
    // the run without a data folder.
    setenv("FACETTA_DATA_DIR", dataDir.str().c_str(), 1);
    EXPECT_EQ(log.Count(plat::LogLevel::Error,
                        "Gallery photo of slot 0 cannot be looked for: there is no data folder; the slot is free again"),
              1);
    // Counting every line that mentions the slot shows that the message above is the only one
    // about it.
    EXPECT_EQ(log.CountContaining("slot 0"), 1);
    EXPECT_FALSE(Slot(0).hasItem);
    EXPECT_TRUE(plat::FileExists(photo));  // the photo in the real folder is left as it is
}

TEST_F(GalleryTest, AMissingOrDamagedPhotoFreesItsSlotAndSetsTheFileAside) {
    const BadPhoto cases[] = {
        {"missing", false, {}},
        {"damaged", true, {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6}},
        {"empty", true, {}},
        // Valid pictures larger than a texture can be (once a heap overflow at every start).
        {"wider than a texture", true, WholePng(plat::kMaxImageSide + 8, 1)},
        {"taller than a texture", true, WholePng(1, plat::kMaxImageSide + 808)},
    };
    for (const BadPhoto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = HomeCanvas_Manager::PhotoPath(1);
        // Clears what the round before may have set aside, so the check for the .damaged file
        // speaks only of this round.
        plat::RemoveFile(path + ".damaged");
        Keep(0, 44);
        Keep(1, 66, false);
        if (c.write) ASSERT_TRUE(plat::WriteFile(path, c.bytes));
        else plat::RemoveFile(path);
        log.Clear();
        Load();
        EXPECT_EQ(log.CountContaining("Gallery photo of slot 1"), 1);
        EXPECT_EQ(log.CountContaining("Gallery photo of slot 1 " + std::string(c.write ? "cannot be read: " : "is missing: ") +
                                      path + "; the slot is free again"),
                  1);
        EXPECT_EQ(log.CountContaining("slot 1"), 1);
        EXPECT_EQ(log.CountContaining("Gallery photo of slot 0"), 0);
        // The neighbour with a good photo keeps its piece, so one bad file costs only its own
        // slot.
        EXPECT_TRUE(Slot(0).hasItem);
        EXPECT_FALSE(Slot(1).hasItem);
        EXPECT_FALSE(FrameShown(1));
        EXPECT_FLOAT_EQ(OwnAlpha(1), 1.0f);
        // The slot is free in memory and in the stored state: it is the next to be filled.
        EXPECT_FALSE(gallery().homeItems[1]);
        EXPECT_EQ(gallery().GetCurrentNetIndex(), 1);
        EXPECT_EQ(gallery().GetCurrentItemsCount(), 1);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID1", -1), 0);
        // The two Keep calls took the stored count from 0 to 2, and freeing slot 1 brings it down
        // to 1.
        EXPECT_EQ(PlayerPrefs::GetInt("ImageCountId", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("blockSaveID0", -1), 1);
        // A damaged file is set aside under another name, never deleted.
        EXPECT_FALSE(plat::FileExists(path));
        EXPECT_EQ(plat::FileExists(path + ".damaged"), c.write);
        if (c.write) {
            EXPECT_EQ(*plat::ReadFile(path + ".damaged"), c.bytes);
        }
        // Tapping the freed slot takes on the customer, as any empty slot does.
        Slot(1).OnButtonPressed();
        EXPECT_TRUE(order().gameObject().activeSelf());
        order().gameObject().SetActive(false);
        // Keep adds to the stored count, so without this reset the next round would start at 1 and
        // end one too high.
        PlayerPrefs::SetInt("ImageCountId", 0);
    }
}

TEST_F(GalleryTest, TappingAnEmptySlotOpensTheOrderPanel) {
    Load();
    Take(haptics());
    Slot(4).OnButtonPressed();
    EXPECT_TRUE(order().gameObject().activeSelf());
    // An empty slot vibrates with 50, where the press on a filled slot in the selling test gives
    // 60.
    EXPECT_EQ(Take(haptics()), std::vector<int>{50});
    EXPECT_FALSE(panel().gameObject().activeSelf());
}

TEST_F(GalleryTest, FirstLevelFlowOpensSlotZeroAndEitherButtonShowsTheFinalInterface) {
    Load();
    ASSERT_EQ(gallery().GetCurrentNetIndex(), 0);
    // The end screen keeps the first piece: photo written, slot filled, then the first sale panel.
    Keep(0, 0);
    // Keep has already counted the piece, so the count goes back to 0 before the real fill adds it
    // again.
    PlayerPrefs::SetInt("ImageCountId", 0);
    gallery().IncrementImageCount();
    // The fill replaces the price of 0 with one of its own choosing, so it is read back to compare
    // with what the slot shows.
    const int price = PlayerPrefs::GetInt("priceSaveID0");
    // This also brings the slots up to date from the store: slot 0 was empty in memory until now,
    // and the next index moves from 0 to 1 without another Load.
    gallery().ShowFirstSellPanel();
    EXPECT_TRUE(gallery().firstTimeOpened);
    EXPECT_TRUE(Slot(0).hasItem);
    EXPECT_EQ(Slot(0).GetPriceValue(), price);
    EXPECT_EQ(gallery().GetCurrentNetIndex(), 1);
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_EQ(panel().button.get(), &Slot(0));
    gallery().OnKeepItemButtonPressed();
    EXPECT_EQ(end().finalShown, 1);
    EXPECT_TRUE(Slot(0).hasItem);
    // Keeping does not end the first-level flow, so selling the same piece afterwards shows the
    // final interface a second time.
    gallery().OnSellItemPressed();
    EXPECT_EQ(end().finalShown, 2);
    EXPECT_FALSE(Slot(0).hasItem);
}

TEST_F(GalleryTest, ASecondRefreshKeepsOneIncomeLoopPerSlot) {
    Keep(0, 50);
    Load();
    gallery().RefreshItems();
    // Together with Load the slot has now been filled three times, and each fill must replace the
    // running income loop, not add another.
    gallery().RefreshItems();
    const int before = game().GetCoinsAmount();
    RunSeconds(30);
    // One loop pays at most one coin every 2.75 s.
    EXPECT_LE(game().GetCoinsAmount() - before, int(30 / 2.75) + 1);
    EXPECT_GE(game().GetCoinsAmount() - before, int(30 / 6.25) - 1);
}

TEST_F(GalleryTest, HidingTheGalleryEndsTheIncomeUntilTheNextFill) {
    Keep(0, 50);
    Load();
    gallery().DeactivateItem();
    EXPECT_FALSE(gallery().holder->activeSelf());
    const int before = game().GetCoinsAmount();
    RunSeconds(10);
    gallery().ActivateItems();
    RunSeconds(10);
    // Showing the gallery again does not restart the income: ten seconds is more than the longest
    // interval, and still nothing has been paid.
    EXPECT_EQ(game().GetCoinsAmount(), before);
    // Filling the slot is what starts a new loop, and the seven seconds that follow cover its
    // longest interval.
    Slot(0).SetData(Slot(0).GetImageSprite(), 50);
    RunSeconds(7);
    EXPECT_GT(game().GetCoinsAmount(), before);
}

TEST_F(GalleryTest, DoublingAPriceDoublesThatSlotsStoredAndShownPrice) {
    Keep(3, 45);
    Load();
    gallery().DoubleItemPrice(3);
    EXPECT_EQ(PlayerPrefs::GetInt("priceSaveID3"), 90);
    EXPECT_EQ(Slot(3).priceText->text, "90");
    // The gallery also uses -1 as its next index when it is full, so this value has to be harmless
    // here.
    gallery().DoubleItemPrice(-1);  // no such slot: nothing
    gallery().SaveDimention(512);
    EXPECT_EQ(PlayerPrefs::GetInt("savedDimentionId"), 512);
}

// Numbers edited into the file by hand are read into range with a warning; a price doubled or
// paid out stops at the largest int instead of wrapping negative.
TEST_F(GalleryTest, StoredNumbersOutOfRangeAreReadIntoRangeAndSumsSaturate) {
    // Photos are written for both slots, since a slot without one would be freed and its price
    // never shown.
    Keep(0, -30);
    // This price is within range and is read unchanged; only doubling it would go past the largest
    // int.
    Keep(1, INT_MAX - 1);
    PlayerPrefs::SetInt("ImageCountId", 4000);
    PlayerPrefs::SetInt("savedDimentionId", -700);
    PlayerPrefs::Save();
    Load();
    // Each number moves to the nearest end of its range: 4000 pieces become 6, a side of -700
    // becomes 1 and a price of -30 becomes 0.
    EXPECT_EQ(gallery().GetCurrentItemsCount(), 6);
    EXPECT_EQ(gallery().imageDimention, 1);
    EXPECT_EQ(Slot(0).GetPriceValue(), 0) << "a sale never takes coins";
    for (const char* key : {"\"priceSaveID0\" = -30", "\"ImageCountId\" = 4000",
                            "\"savedDimentionId\" = -700"})
        EXPECT_EQ(log.CountContaining(std::string("Stored setting ") + key + " is outside"), 1)
            << key;
    gallery().DoubleItemPrice(1);
    EXPECT_EQ(PlayerPrefs::GetInt("priceSaveID1"), INT_MAX);
    EXPECT_EQ(Slot(1).GetPriceValue(), INT_MAX);
}

}  // namespace
}  // namespace uitest
