// What the interface hands to other parts (advertisements, daily rewards, the result photo, the
// option panel), the small panels and counters, the press punch and the world-space canvas.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/Canvas_SetWorldSpce.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

// Replaces the interface's partners with small recorders and checks what the interface hands them,
// along with its small panels, the press punch and the world-space canvas. The advertisement and
// daily-reward fakes claim their role in Awake, so the interface finds them through the shared
// current holder; the photo and panel fakes are assigned to the interface by the tests. Rewards
// take another way: a part claims a reward type, and paying that type calls the part holding it.
// These claims end with the scene, so after a reload they have to be made again.
class FakeAds : public RewardedAdRequests {
    PLAT_COMPONENT(FakeAds)
public:
    std::vector<RewardTypes> asked;
    void Awake() override { current.Claim(this); }
    void ShowRewardedAd(RewardTypes reward) override { asked.push_back(reward); }
};

// Takes the opener's role when it wakes, and counts the requests instead of opening a calendar.
class FakeDaily : public DailyRewardsOpener {
    PLAT_COMPONENT(FakeDaily)
public:
    int opened = 0;
    void Awake() override { current.Claim(this); }
    void OnOpenButtonPressed() override { ++opened; }
};

// Claims no role: a test has to assign it to endScreenShoot_UI before the interface can reach it.
// The lists keep each value in order, so a repeated or unexpected call shows up.
class FakePhoto : public ResultPhotoView {
    PLAT_COMPONENT(FakePhoto)
public:
    std::vector<std::string> sprites;
    std::vector<int> percentages;
    void SetSprite(const std::string& p) override { sprites.push_back(p); }
    void SetPercentageValue(int c) override { percentages.push_back(c); }
};

// Keeps only the last header. Whether the panel is shown is read from its object, which the
// interface has to switch on itself.
class FakeAdPanel : public RequireAdPanelView {
    PLAT_COMPONENT(FakeAdPanel)
public:
    std::string header;
    void SetHeaderText(const std::string& v) override { header = v; }
};

// A paying part as the end screen or the shop build it: a component of its own kind that also
// plays the payer role.
class FakePayer : public plat::Behaviour, public RewardedAdPayer {
    PLAT_COMPONENT(FakePayer)
public:
    std::vector<RewardTypes> paid;
    // Records the type as well, since one payer can hold several and must be told which one was
    // paid.
    void OnRewardedAdPaid(RewardTypes reward) override { paid.push_back(reward); }
};

class PartnersTest : public InterfaceFixture {
protected:
    // Set in the constructor, so the hook is there before any test calls Load. It points both
    // references at the new objects whenever a scene is built with it.
    PartnersTest() {
        extraBuild = [this](plat::Engine& e) {
            ads_ = e.CreateObject("Ads")->AddComponent<FakeAds>();
            daily_ = e.CreateObject("Daily")->AddComponent<FakeDaily>();
        };
    }
    plat::Ref<FakeAds> ads_;
    plat::Ref<FakeDaily> daily_;
};

TEST_F(PartnersTest, RestartWithAdsAsksForARestartStepRewardAndDailyOpensTheCalendar) {
    Load();
    ui().OnRestartStepButtonPressedwithads();
    EXPECT_EQ(ads_->asked, std::vector<RewardTypes>{RewardTypes::restartstep});
    ui().OnDailyRewardPressed();
    EXPECT_EQ(daily_->opened, 1);
}

TEST_F(PartnersTest, TheHudPaysARestartStepRewardByRestartingTheRunningStep) {
    Load();
    ui().OnStartGamePressed(false);
    RunSeconds(0.2);
    ui().OnNextButtonPressed();
    auto* cutting = static_cast<RecordingStep*>(level().cuttingDiamond.get());
    // Entering the step may already have been recorded, so the list is emptied to leave only what
    // the payment causes.
    cutting->calls.clear();
    // The interface holds this type without any claim by the test.
    EXPECT_EQ(RewardedAdPayer::For(RewardTypes::restartstep), &ui());
    EXPECT_TRUE(RewardedAdPayer::Pay(RewardTypes::restartstep));
    EXPECT_EQ(cutting->calls, std::vector<std::string>{"reset"});
}

TEST_F(PartnersTest, RewardsPayTheLivePayerOfTheirTypeAndTheNextSceneTakesOver) {
    Load();
    auto* first = engine().CreateObject("EndScreen")->AddComponent<FakePayer>();
    auto* shop = engine().CreateObject("Shop")->AddComponent<FakePayer>();
    EXPECT_TRUE(RewardedAdPayer::Claim(RewardTypes::doubleCoins, first));
    // One part may hold several types; paying one of them must not pay the other, as the check on
    // the shop's list shows.
    EXPECT_TRUE(RewardedAdPayer::Claim(RewardTypes::floor, shop));
    EXPECT_TRUE(RewardedAdPayer::Claim(RewardTypes::wallpaper, shop));

    // A second part of the same kind does not take a type that a live part holds.
    auto* stray = engine().CreateObject("Stray")->AddComponent<FakePayer>();
    // Refusing the claim keeps the payment with the first part. Otherwise a stray copy would take
    // the coins' reward, and the end screen would get nothing.
    EXPECT_FALSE(RewardedAdPayer::Claim(RewardTypes::doubleCoins, stray));

    EXPECT_TRUE(RewardedAdPayer::Pay(RewardTypes::doubleCoins));
    EXPECT_TRUE(RewardedAdPayer::Pay(RewardTypes::wallpaper));
    EXPECT_FALSE(RewardedAdPayer::Pay(RewardTypes::addCoins));  // nobody pays for it
    EXPECT_EQ(first->paid, std::vector<RewardTypes>{RewardTypes::doubleCoins});
    EXPECT_EQ(shop->paid, std::vector<RewardTypes>{RewardTypes::wallpaper});
    EXPECT_TRUE(stray->paid.empty());

    // The reloaded scene's parts replace the old ones; a type nobody claims again is unpaid.
    Reload();
    // The holders went with the old scene, and the lookup gives null instead of a dead part. The
    // pointers first, shop and stray must not be used from here on.
    EXPECT_EQ(RewardedAdPayer::For(RewardTypes::doubleCoins), nullptr);
    EXPECT_EQ(RewardedAdPayer::For(RewardTypes::floor), nullptr);
    EXPECT_FALSE(RewardedAdPayer::Pay(RewardTypes::floor));
    auto* next = engine().CreateObject("EndScreen")->AddComponent<FakePayer>();
    EXPECT_TRUE(RewardedAdPayer::Claim(RewardTypes::doubleCoins, next));
    EXPECT_TRUE(RewardedAdPayer::Pay(RewardTypes::doubleCoins));
    EXPECT_EQ(next->paid, std::vector<RewardTypes>{RewardTypes::doubleCoins});
    EXPECT_EQ(RewardedAdPayer::For(RewardTypes::restartstep), &ui());  // the new scene's HUD

    // The holder gives the type back while it is still alive, and the lookup is empty at once.
    RewardedAdPayer::Release(RewardTypes::doubleCoins, next);
    EXPECT_EQ(RewardedAdPayer::For(RewardTypes::doubleCoins), nullptr);
}

TEST_F(PartnersTest, AvatarAndPercentageGoToTheResultPhoto) {
    Load();
    auto* photo = engine().CreateObject("Photo")->AddComponent<FakePhoto>();
    ui().endScreenShoot_UI = photo;
    ui().SetAvatarImage("avatar_bob");
    // The name must leave no trace in the photo's sprites: the list below holds the avatar alone.
    ui().SetAvatarName("Ada");
    ui().SetResultPhotoPercentage(87);
    EXPECT_EQ(photo->sprites, std::vector<std::string>{"avatar_bob"});
    EXPECT_EQ(photo->percentages, std::vector<int>{87});
}

TEST_F(PartnersTest, AdPanelTapPanelCounterAndStepButtons) {
    Load();
    auto* panelObject = engine().CreateObject("AdPanel");
    auto* panel = panelObject->AddComponent<FakeAdPanel>();
    // Hidden first, so the check proves that the interface shows the panel as well as setting its
    // header.
    panelObject->SetActive(false);
    ui().bottleRequireAdPanel = panel;
    ui().EnableRequireAdPanel("More colours");
    EXPECT_EQ(panel->header, "More colours");
    EXPECT_TRUE(panelObject->activeSelf());

    ui().ActivateTapToOpen("Tap the box");
    EXPECT_TRUE(ui().tapToOpenPanel->activeSelf());
    EXPECT_EQ(ui().tapToOpenText->text, "Tap the box");

    ui().SetProgessTrackerActive(true);
    // The tracker is switched through the parent of the text, so the text has to stay a direct
    // child of that object.
    EXPECT_TRUE(ui().remainProgressText->gameObject().parent()->activeSelf());
    ui().SetProgressTrackValues(-3, 0.4f);
    // A count below zero is shown as 0, so -3 never reaches the player; the fill of 0.4 is passed
    // on unchanged.
    EXPECT_EQ(ui().remainProgressText->text, "0");
    EXPECT_FLOAT_EQ(ui().counterFillImage->fillAmount, 0.4f);
    ui().SetProressFillValue(0.9f);
    EXPECT_FLOAT_EQ(ui().counterFillImage->fillAmount, 0.9f);

    ui().ActivateDoneButton();
    ui().ChangeRestartButtonState(true);
    EXPECT_TRUE(ui().doneButton->activeSelf());
    EXPECT_TRUE(ui().restartStepButton->activeSelf());
    ui().DeActivateDoneButton();
    ui().ChangeRestartButtonState(false);
    EXPECT_FALSE(ui().doneButton->activeSelf());
    EXPECT_FALSE(ui().restartStepButton->activeSelf());
    EXPECT_EQ(ui().GetNextButtonRect(), ui().nextButton->GetComponent<plat::RectTransform>());

    ui().ShowSecondHandHolder({120, -40});
    EXPECT_TRUE(ui().secondHandHolder->activeSelf());
    EXPECT_EQ(ui().secondHandHolder->GetComponent<plat::RectTransform>()->anchoredPosition(),
              plat::Vec2(120, -40));
    ui().DisableRestartAndSettings();
    EXPECT_FALSE(ui().restartButton->activeSelf());
    EXPECT_FALSE(ui().settingsButton->activeSelf());
}

TEST_F(PartnersTest, EndScreenBackgroundShowsTheWholeTextureFromItsLowerLeftCorner) {
    Load();
    ui().endBG = engine().CreateObject("EndBG")->AddComponent<plat::UiImage>();
    // The sides differ, so a swapped width and height would be noticed. The sprite has to span all
    // 320 by 180 pixels, with its pivot at the lower left corner.
    auto texture = plat::Texture::Create(320, 180);
    ui().ChangeEndScreenBG(texture);
    ASSERT_TRUE(ui().endBG->sprite);
    EXPECT_EQ(ui().endBG->sprite->texture, texture);
    EXPECT_FLOAT_EQ(ui().endBG->sprite->rect.width, 320.0f);
    EXPECT_FLOAT_EQ(ui().endBG->sprite->rect.height, 180.0f);
    EXPECT_EQ(ui().endBG->sprite->pivot, plat::Vec2(0.0f));
}

TEST_F(PartnersTest, TappingAButtonPunchesItsScaleAndStillRunsItsAction) {
    PlayerPrefs::SetInt("levelSaveId", 4);
    Load();
    RunSeconds(0.6);  // the white fade is gone
    plat::GameObject& shop = *ui().shopButton;
    auto corners = plat::EnsureRectTransform(shop).GetWorldCorners();
    // Sends a real tap through the input instead of calling the handler, because the punch and the
    // button's action both have to follow from it.
    engine().Service<plat::ScriptedInput>().Tap(
        {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    float peak = 1.0f;
    // Twenty frames are about a third of a second, enough for the punch to rise and settle. The
    // peak is sampled once a frame and may miss the very top, so the lower bound is loose.
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        peak = std::max(peak, shop.transform().localScale().x);
    }
    EXPECT_GT(peak, 1.03f);
    EXPECT_LE(peak, 1.1f + 1e-3f);
    EXPECT_NEAR(shop.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(ui().shopButtonHolders->activeSelf());  // the button's own action ran
}

TEST_F(PartnersTest, WorldSpaceCanvasLooksThroughTheMainCameraWheneverEnabled) {
    Load();
    plat::GameObject* first = engine().CreateObject("CameraA");
    first->SetTag("MainCamera");
    first->AddComponent<plat::Camera>();
    plat::GameObject* board = engine().CreateObject("Board");
    // Kept inactive while it is put together, so the component is first enabled when the canvas,
    // its mode and the tagged camera are all in place.
    board->SetActive(false);
    auto* canvas = board->AddComponent<plat::Canvas>();
    canvas->renderMode = plat::CanvasRenderMode::WorldSpace;
    board->AddComponent<Canvas_SetWorldSpce>();
    board->SetActive(true);
    EXPECT_EQ(canvas->cameraObject.get(), first);

    // The tag is taken away first, so that only the second camera carries it when the board looks
    // again.
    first->SetTag("Untagged");
    plat::GameObject* second = engine().CreateObject("CameraB");
    second->SetTag("MainCamera");
    second->AddComponent<plat::Camera>();
    // The camera is looked up on enabling, so the board has to go off and on to pick up the new
    // one.
    board->SetActive(false);
    board->SetActive(true);
    EXPECT_EQ(canvas->cameraObject.get(), second);
}

}  // namespace
}  // namespace uitest
