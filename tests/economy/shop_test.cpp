// The shop as the scene builds it, around a small room: buying with coins, too few coins, the
// run's switch to rewarded advertisements, the maxed state, and the stored levels bringing the
// textures back after a relaunch. Presses are real taps on the buttons.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "economy/ShopCanvas.h"
#include "economy/ShopManager.h"
#include "economy/Shop_DontDestroyCheck.h"
#include "platform/input/scripted_input.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/economy.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

// Runs the shop on a small made-up content set and checks what a player would see and keep. The
// fixture hooks a room with one floor and two walls into the scene build, and each test stores its
// starting coins or levels, loads, then drives the shop with taps or direct calls. Results are
// read back from button faces, material textures, the live coin count and PlayerPrefs. Whatever a
// test changes in the store, the content or the advertisement switch has to be set before Load,
// because the scene is built from it.
const char* kShop = R"({
  "floor": [
    {"pattern": "checker_tiles", "colors": [[236, 196, 162], [222, 176, 142], [196, 150, 120]], "price": 0},
    {"pattern": "wood_planks", "colors": [[240, 206, 160], [196, 142, 100], [150, 100, 70]], "price": 60},
    {"pattern": "marble", "colors": [[238, 236, 242], [196, 188, 214], [150, 130, 110]], "price": 150}
  ],
  "wallPapers": [
    {"pattern": "stripes", "colors": [[252, 224, 212], [248, 208, 196], [240, 186, 170]], "price": 0},
    {"pattern": "dots", "colors": [[232, 248, 240], [172, 224, 200], [118, 188, 162]], "price": 40}
  ]
})";
// The shop tests use none of these values; the text is here because ParseEconomyContent takes the
// shop and daily texts together.
const char* kDaily = R"({"daysValues": [10, 20, 0], "daysSpecialReward": []})";

// Takes the place of the advertisement service: it notes which reward was asked for and pays
// nothing, so a test can look at the state between the request and the payout.
class RecordingAds : public RewardedAdRequests {
    PLAT_COMPONENT(RecordingAds)
public:
    std::vector<RewardTypes> asked;
    // Claiming the shared slot is what routes the shop's requests to this object.
    void Awake() override { current.Claim(this); }
    void ShowRewardedAd(RewardTypes reward) override { asked.push_back(reward); }
};

// Builds the room and shop for each test and gives short ways to press and read them. The
// accessors look the shop up afresh on each call, so they can still be used after Reload or
// Relaunch.
class ShopTest : public InterfaceFixture {
protected:
    ShopTest() {
        content_ = *scene::ParseEconomyContent(kShop, kDaily).content;
        PlayerPrefs::SetInt("levelSaveId", 5);  // past the first levels, so the shop button shows
        // The hook captures the fixture, not copies of its fields, so withAds and content_ are
        // read when the scene is built. That is why tests can change them in their first lines.
        extraBuild = [this](plat::Engine& e) {
            scene::WorkshopPoints room;
            room.root = e.CreateObject("Room");
            // The floor shows in its second material slot; the first must stay as it is.
            plat::GameObject* floor = e.CreateObject("Floor", room.root);
            floor->AddComponent<plat::MeshFilter>(std::make_shared<plat::Mesh>(plat::MakeBox({1, 1, 1})));
            auto* fr = floor->AddComponent<plat::MeshRenderer>(plat::Material::Create());
            fr->SetSharedMaterials({plat::Material::Create(), plat::Material::Create()});
            room.floorRenderers.push_back(fr);
            for (int i = 0; i < 2; ++i) {
                plat::GameObject* wall = e.CreateObject("Wall", room.root);
                wall->AddComponent<plat::MeshFilter>(std::make_shared<plat::Mesh>(plat::MakeBox({1, 1, 1})));
                room.wallRenderers.push_back(wall->AddComponent<plat::MeshRenderer>(plat::Material::Create()));
            }
            if (withAds) e.CreateObject("Ads")->AddComponent<RecordingAds>();
            ShopManager* shop = scene::BuildShop(e, room, parts, content_);
            // Points the shop at the second slot. A test expects slot 0 to have no texture, so the
            // index must be in place before the shop first applies a look.
            for (ShopRendererItem& item : shop->floorRenderers) item.index = 1;
        };
    }

    ShopManager& shop() { return *ShopManager::instance.get(); }
    ShopButton& floorButton() { return *shop().floorButton; }
    ShopButton& wallButton() { return *shop().wallPaperButton; }
    // Leaves the shop open and ready for the next tap. Without the wait, the tap would come while
    // the fade-in is still running.
    void OpenShop() {
        RunSeconds(0.6);  // the white fade-in of the scene is over
        TapOn(*ui().shopButton);
        RunFrames(2);
    }
    // Taps the middle of the element, halfway between two opposite corners: corners at (100, 200)
    // and (300, 260) give (200, 230). The tap goes through scripted input, so something lying on
    // top can catch it, and the extra frames let the press take effect.
    void TapOn(plat::GameObject& element) {
        auto corners = plat::EnsureRectTransform(element).GetWorldCorners();

        engine().Service<plat::ScriptedInput>().Tap(
            plat::Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
        RunFrames(3);
    }
    void ShowWalls() { TapOn(*FindTab("WallsTab")); }
    // Searches each shop canvas and returns the first match, or null when none has a child of that
    // name.
    plat::GameObject* FindTab(const char* name) {
        for (auto* canvas : engine().FindObjectsOfType<ShopCanvas>())
            if (plat::Transform* t = canvas->transform().Find(name)) return &t->gameObject();
        return nullptr;
    }
    // Looks at the object's own flag and ignores its parents, so a holder on the hidden wall page
    // can still count as shown. A missing object counts as not shown.
    static bool Shown(const plat::Ref<plat::GameObject>& o) { return o && o->activeSelf(); }
    static std::string Level(ShopButton& b) { return b.levelText->text; }
    static std::string Price(ShopButton& b) { return b.priceText->text; }
    plat::TexturePtr FloorTexture(int slot, const char* name = plat::kMainTex) {
        return shop().floorRenderers[0].rend->materials()[size_t(slot)]->GetTexture(name);
    }
    plat::TexturePtr WallTexture(int wall, const char* name = plat::kMainTex) {
        return shop().wallRenderers[size_t(wall)].rend->materials()[0]->GetTexture(name);
    }
    // Call before Load, so that the game starts with this amount.
    static void Coins(int n) {
        PlayerPrefs::SetInt("coinSaveId", n);
        PlayerPrefs::Save();
    }

    scene::EconomyContent content_;
    bool withAds = false;
};

TEST_F(ShopTest, FreshStoreShowsLevelOneWithThePriceOfTheNextLevelAndTheStartingLooks) {
    Load();
    EXPECT_EQ(Level(floorButton()), "Lvl.1");
    // Level ids count from 0 and labels from 1: id 0 shows "Lvl.1" with the price of entry 1,
    // which is 60 for the floor.
    EXPECT_EQ(Price(floorButton()), "60");
    EXPECT_EQ(Level(wallButton()), "Lvl.1");
    EXPECT_EQ(Price(wallButton()), "40");
    for (ShopButton* b : {&floorButton(), &wallButton()}) {
        EXPECT_TRUE(Shown(b->moneyOptionHolder));
        EXPECT_FALSE(Shown(b->adOptionHolder));
        EXPECT_FALSE(Shown(b->maxHolder));
    }
    EXPECT_EQ(FloorTexture(1), shop().data.floor[0].texture);
    EXPECT_EQ(FloorTexture(1, plat::kEmissionMap), shop().data.floor[0].texture);
    EXPECT_FALSE(FloorTexture(0)) << "only the listed slot shows the floor";
    EXPECT_EQ(WallTexture(1), shop().data.wallPapers[0].texture);
}

TEST_F(ShopTest, BuyingWithExactlyThePriceUpgradesStoresAndSwitchesThatKindToAdvertisements) {
    Coins(60);
    Load();
    OpenShop();
    TapOn(floorButton().gameObject());
    // The log line gives coins held, then the price; one coin less reads "59 : 60" in the next
    // test.
    EXPECT_EQ(log.Count("60 : 60"), 1);
    EXPECT_EQ(game().GetCoinsAmount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coinSaveId"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("floorLevelSaveIDx"), 1);
    EXPECT_EQ(FloorTexture(1), shop().data.floor[1].texture);
    EXPECT_EQ(FloorTexture(1, plat::kEmissionMap), shop().data.floor[1].texture);
    EXPECT_EQ(Level(floorButton()), "Lvl.2");
    EXPECT_EQ(Price(floorButton()), "150");
    EXPECT_TRUE(Shown(floorButton().adOptionHolder));
    EXPECT_FALSE(Shown(floorButton().moneyOptionHolder));
    // The other kind still sells for coins.
    EXPECT_TRUE(Shown(wallButton().moneyOptionHolder));
    // The interface's and the shop's own handlers of the shop button, then the upgrade button.
    EXPECT_EQ(Take(haptics()), (std::vector<int>{40, 35, 40}));
}

TEST_F(ShopTest, TooFewCoinsChangesNothingAndShakesTheCoinCounter) {
    Coins(59);
    Load();
    OpenShop();
    plat::GameObject& counter = *shop().moneyAnim;
    const plat::Vec3 rest = counter.transform().localPosition();
    TapOn(floorButton().gameObject());
    EXPECT_EQ(log.Count("59 : 60"), 1);
    EXPECT_EQ(game().GetCoinsAmount(), 59);
    // No key at all, so a refused purchase doesn't even write the current level.
    EXPECT_FALSE(PlayerPrefs::HasKey("floorLevelSaveIDx"));
    EXPECT_EQ(FloorTexture(1), shop().data.floor[0].texture);
    EXPECT_TRUE(Shown(floorButton().moneyOptionHolder)) << "still for coins: nothing was bought";
    EXPECT_NE(counter.transform().localPosition(), rest) << "the counter is shaking";
    RunSeconds(1.0);
    EXPECT_EQ(counter.transform().localPosition(), rest) << "and settles back";
}

TEST_F(ShopTest, AfterACoinUpgradeTheNextNeedsAnAdvertisementUntilTheGameRestarts) {
    Coins(1000);
    Load();
    OpenShop();
    TapOn(floorButton().gameObject());
    // Presses during the spin buy nothing, so the next tap would otherwise prove nothing about
    // advertisements.
    RunSeconds(1.2);  // the spin is over
    // No advertisement manager in this scene: the notice, and no upgrade.
    TapOn(floorButton().gameObject());
    EXPECT_TRUE(ui().noAdAvailble->activeSelf());
    EXPECT_EQ(shop().floorId, 1);
    // 1000 - 60 = 940. The next floor costs 150, which the coins would cover, so only the
    // advertisement mode holds the upgrade back.
    EXPECT_EQ(game().GetCoinsAmount(), 940);
    // Loading the next level keeps the run's advertisement mode.
    Reload();
    EXPECT_TRUE(Shown(floorButton().adOptionHolder));
    EXPECT_TRUE(Shown(wallButton().moneyOptionHolder));
    // A new launch starts with coins again; the level bought is kept and shown.
    Relaunch();
    EXPECT_TRUE(Shown(floorButton().moneyOptionHolder));
    EXPECT_EQ(Level(floorButton()), "Lvl.2");
    EXPECT_EQ(FloorTexture(1), shop().data.floor[1].texture);
    EXPECT_EQ(WallTexture(0), shop().data.wallPapers[0].texture);
}

TEST_F(ShopTest, TheAdvertisementFaceAsksForTheRewardAndThePayoutUpgradesWithoutCoins) {
    withAds = true;
    Coins(100);
    Load();
    OpenShop();
    ShowWalls();
    TapOn(wallButton().gameObject());
    RunSeconds(1.2);
    // 100 - 40 = 60, exactly the price of the first floor upgrade that follows.
    ASSERT_EQ(game().GetCoinsAmount(), 60);
    // The wallpaper is at its last level already; go on with the floor, bought with coins first.
    TapOn(*FindTab("FloorTab"));
    TapOn(floorButton().gameObject());
    RunSeconds(1.2);
    TapOn(floorButton().gameObject());
    auto* ads = engine().FindObjectOfType<RecordingAds>();
    ASSERT_EQ(ads->asked.size(), 1u);
    EXPECT_EQ(ads->asked[0], RewardTypes::floor);
    EXPECT_EQ(shop().floorId, 1) << "nothing before the reward arrives";
    // The reward arrives through the part that holds it.
    ASSERT_TRUE(RewardedAdPayer::Pay(RewardTypes::floor));
    EXPECT_EQ(shop().floorId, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("floorLevelSaveIDx"), 2);
    EXPECT_EQ(game().GetCoinsAmount(), 0) << "60 - 60 for the coin upgrade; the rewarded one is free";
    EXPECT_EQ(FloorTexture(1), shop().data.floor[2].texture);
}

TEST_F(ShopTest, TheLastLevelShowsTheMaxedFaceAndPressingItDoesNothing) {
    Coins(500);
    PlayerPrefs::SetInt("wallPaperLevelSaveIDx", 1);
    Load();
    EXPECT_EQ(Level(wallButton()), "Lvl.2");
    // With no next level, the price stays that of the last entry.
    EXPECT_EQ(Price(wallButton()), "40");
    EXPECT_TRUE(Shown(wallButton().maxHolder));
    EXPECT_FALSE(Shown(wallButton().moneyOptionHolder));
    // These calls skip the button face and go straight to the manager. 500 coins would easily pay
    // 40, so it is the level limit that must stop all three.
    shop().OnShopItemPressed(ShopItemType::wallPaper, ShopButtonState::max);
    shop().OnShopItemPressed(ShopItemType::wallPaper, ShopButtonState::withMoney);
    shop().wallpaperwithads();
    EXPECT_EQ(shop().wallPaperId, 1);
    EXPECT_EQ(game().GetCoinsAmount(), 500);
}

TEST_F(ShopTest, AKindWithASingleLevelStartsMaxedAndAStoredLevelPastTheListShowsTheLastOne) {
    content_.wallPapers.resize(1);
    PlayerPrefs::SetInt("floorLevelSaveIDx", 40);
    Load();
    EXPECT_TRUE(Shown(wallButton().maxHolder));
    EXPECT_EQ(Level(wallButton()), "Lvl.1");
    // The floor has three entries, so a stored 40 is brought down to the last id, 2.
    EXPECT_EQ(shop().floorId, 2);
    EXPECT_TRUE(Shown(floorButton().maxHolder));
    EXPECT_EQ(FloorTexture(1), shop().data.floor[2].texture);
}

TEST_F(ShopTest, ASecondTapDuringTheSpinBuysNothingMore) {
    Coins(1000);
    Load();
    OpenShop();
    ShowWalls();
    TapOn(*FindTab("FloorTab"));
    TapOn(floorButton().gameObject());
    // Stops the test here if no spin is running, since the presses below would then check
    // something else.
    ASSERT_TRUE(floorButton().spinning());
    EXPECT_TRUE(ui().blockerImage->activeSelf());
    // A direct call never meets the blocker image, so the button itself must refuse it; the tap
    // after it takes the ordinary input path.
    shop().floorButton->OnButtonPressed();  // even past the blocker
    TapOn(floorButton().gameObject());
    EXPECT_EQ(shop().floorId, 1);
    EXPECT_EQ(game().GetCoinsAmount(), 940);
    RunSeconds(1.2);
    EXPECT_FALSE(ui().blockerImage->activeSelf()) << "input comes back after the spin";
}

TEST_F(ShopTest, TheTabsShowOnePageAtATime) {
    Load();
    OpenShop();
    ShowWalls();
    // Unlike Shown, activeInHierarchy also counts the parents, so it notices a button whose whole
    // page is switched off.
    EXPECT_TRUE(wallButton().gameObject().activeInHierarchy());
    EXPECT_FALSE(floorButton().gameObject().activeInHierarchy());
    TapOn(*FindTab("FloorTab"));
    EXPECT_TRUE(floorButton().gameObject().activeInHierarchy());
    EXPECT_FALSE(wallButton().gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace uitest
