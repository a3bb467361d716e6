// The interface manager: labels, the progress tracker, the step buttons, the notice, the start
// of a level, the opened panel, the shop buttons, the privacy button and the fades.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/Canvas_ScreenSpaceManager.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

class UIManagerTest : public InterfaceFixture {
protected:
    // Counts by sprite alone, whether or not the image is shown, so a hidden third image with the
    // complete sprite would be counted too.
    int DoneMarks() {
        int n = 0;
        for (auto& mark : ui().customerImages)
            if (mark->sprite == ui().completeCustomerSprite) ++n;
        return n;
    }
    // The marker is the first child of a state image. front() needs that child to exist, so the
    // scene must keep at least one under each image, with the marker first.
    bool Marker(int i) { return ui().stateImages[size_t(i)]->gameObject().children().front()->activeSelf(); }
    plat::SpritePtr StateSprite(int i) { return ui().stateImages[size_t(i)]->sprite; }
};

// One stored level and what the home screen has to show for it. marks counts the images with the
// complete sprite, including the one for the current customer.
struct LabelCase {
    int stored;
    std::string customer;
    std::string day;
    int marks;
    bool thirdShown;
};

TEST_F(UIManagerTest, LevelLabelsDayAndCustomerMarksFollowTheStoredLevel) {
    // The day and the marks run in different steps. From 4 to 7 the day is the level halved and
    // rounded down (5 gives 2, 6 gives 3), while the marks go 1, 2, 3 and start again at 7. The
    // third image is hidden on the first day, which has two customers.
    const LabelCase cases[] = {
        {1, "Customer 1", "Day 1", 1, false}, {2, "Customer 2", "Day 1", 2, false},
        {3, "Customer 4", "Day 2", 1, true},  // level 3 is played as 4
        {4, "Customer 4", "Day 2", 1, true},  {5, "Customer 5", "Day 2", 2, true},
        {6, "Customer 6", "Day 3", 3, true},  {7, "Customer 7", "Day 3", 1, true},
    };
    Load();
    for (const LabelCase& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        PlayerPrefs::SetInt("levelSaveId", c.stored);
        PlayerPrefs::Save();
        // The labels are read after the scene is built again, so the new level must be stored
        // before this call.
        Reload();
        ASSERT_EQ(ui().levelNumberText.size(), 1u);
        EXPECT_EQ(ui().levelNumberText[0]->text, c.customer);
        EXPECT_EQ(ui().dayCountText->text, c.day);
        EXPECT_EQ(DoneMarks(), c.marks);
        EXPECT_EQ(ui().customerImages[2]->gameObject().activeSelf(), c.thirdShown);
    }
}

TEST_F(UIManagerTest, CoinCountersShowTheLastValue) {
    Load();
    // This shows the given number and keeps it in the static currentCoinsAmount, but does not
    // touch the game state's count. That is why the refresh below shows 6 and not 1240.
    ui().UpdateCoinsText(1234);
    EXPECT_EQ(UIManager::currentCoinsAmount, 1234);
    for (auto& text : ui().coinsText) EXPECT_EQ(text->text, "1234");
    game().AddCoinsAmountRefresh(6);  // the game state's own count, 0, plus 6
    EXPECT_EQ(ui().coinsText[0]->text, "6");
}

TEST_F(UIManagerTest, ProgressStatesZeroAndOneAreTheSameAndLaterStatesMoveOn) {
    Load();
    std::vector<plat::SpritePtr> sprites[2];
    std::vector<bool> markers[2];
    for (int value : {0, 1}) {
        // Each value starts from a fresh scene; otherwise the second pass would find the sprites
        // the first one had set, and the comparison would prove nothing.
        Reload();
        Take(haptics());
        // Dimmed on purpose, so that the check below can see the call bring the tracker back to
        // full alpha.
        ui().stateImagesHolder->alpha = 0.2f;
        ui().ChangeProgressState(value);
        EXPECT_EQ(Take(haptics()), std::vector<int>{75});
        EXPECT_FLOAT_EQ(ui().stateImagesHolder->alpha, 1.0f);
        for (int i = 0; i < 4; ++i) {
            sprites[value].push_back(StateSprite(i));
            markers[value].push_back(Marker(i));
        }
    }
    EXPECT_EQ(sprites[0], sprites[1]);
    EXPECT_EQ(markers[0], markers[1]);
    // State 1 means that image 0 is complete and image 1 is in progress, with the marker only on
    // image 1.
    EXPECT_EQ(sprites[1][0], ui().stateCompleteSprite);
    EXPECT_EQ(sprites[1][1], ui().stateProgressSprite);
    EXPECT_EQ(markers[1], (std::vector<bool>{false, true, false, false}));

    // The states are taken in order: entering 3 completes image 2 and moves the marker from it to
    // image 3.
    ui().ChangeProgressState(2);
    ui().ChangeProgressState(3);
    EXPECT_EQ(StateSprite(2), ui().stateCompleteSprite);
    EXPECT_EQ(StateSprite(3), ui().stateProgressSprite);
    EXPECT_FALSE(Marker(2));
    EXPECT_TRUE(Marker(3));
    const plat::SpritePtr before = StateSprite(3);
    // The four images have indices 0 to 3, so 4 has no image of its own and must leave the last
    // one in progress.
    ui().ChangeProgressState(4);  // no image changes
    EXPECT_EQ(StateSprite(3), before);
    EXPECT_TRUE(Marker(3));
}

TEST_F(UIManagerTest, HiddenNextStaysHiddenThroughAPendingShowUntilANewWait) {
    Load();
    plat::GameObject& next = *ui().nextButton;
    ui().WaitActivateNextButton(1.0f);
    // Looks at the button on both sides of the 1 s wait: at 0.9 s it is still hidden, at 1.1 s it
    // is shown.
    RunSeconds(0.9);
    EXPECT_FALSE(next.activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(next.activeSelf());

    ui().DeActivateNextButton();
    ui().WaitActivateNextButton(1.0f);
    RunSeconds(0.5);
    // Hides the button while a show is pending. The flag has to outlast that wait: by the next
    // check 1.5 s have passed since it was asked for, and the button must still be hidden.
    ui().DeActivateNextButton();
    EXPECT_TRUE(ui().deavtivateNextButtonCalled);
    RunSeconds(1.0);
    EXPECT_FALSE(next.activeSelf());

    ui().WaitActivateNextButton(0.5f);
    // A new wait clears the flag; without that, one early hide would keep the button away for
    // good.
    EXPECT_FALSE(ui().deavtivateNextButtonCalled);
    RunSeconds(0.6);
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(UIManagerTest, NoAdNoticePressedRepeatedlyShowsOnceForAboutASecond) {
    Load();
    plat::GameObject& notice = *ui().noAdAvailble;
    int shownFrames = 0;
    float peak = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // Presses at frames 0, 10, 20, 30, 40 and 50, the last at about 0.83 s, all while the
        // first notice is up. If a press restarted it, the notice would stay until about 1.9 s,
        // not 1.06 s.
        if (frame % 10 == 0 && frame < 60) ui().ShowNoAdPanel();
        RunFrames(1);
        if (notice.activeSelf()) {
            ++shownFrames;
            peak = std::max(peak, notice.transform().localScale().y);
        }
    }
    const double seconds = shownFrames * plat::test::kFrameTime;
    EXPECT_NEAR(seconds, 1.06, 0.04);
    // Repeated presses must not add up in the scale: the notice grows to its full size and no
    // further.
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_FALSE(ui().noAdPanelActive);
    ui().ShowNoAdPanel();  // once it is over it can show again
    RunFrames(1);
    EXPECT_TRUE(notice.activeSelf());
}

TEST_F(UIManagerTest, GoStartsTheLevelAfterATenthOfASecondWithPopAndVibration) {
    Load();
    Take(haptics());
    ASSERT_TRUE(rig().canRotate);
    ui().OnStartGamePressed(false);
    // From here to the canvas mode are the effects that come with the press itself, before any
    // frame has run.
    EXPECT_EQ(ui().openedPanel, PanelType::game);
    EXPECT_FALSE(rig().canRotate);
    EXPECT_EQ(publisher().gamesStarted, 1);
    EXPECT_TRUE(ui().inGameHolder->activeSelf());
    EXPECT_FALSE(ui().startGameHolder->activeSelf());
    EXPECT_TRUE(Marker(0));
    EXPECT_EQ(ui().canvas.get()->renderMode, plat::CanvasRenderMode::ScreenSpaceOverlay);

    RunFrames(5);  // 0.083 s
    EXPECT_TRUE(choosing().calls.empty());
    EXPECT_EQ(Pops(), 0);
    // Seven frames make about 0.117 s, just past the tenth of a second after which the level
    // starts with its pop and pulse.
    RunFrames(2);
    EXPECT_EQ(choosing().calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(level().isPlaying);
    EXPECT_EQ(Pops(), 1);
    EXPECT_EQ(Take(haptics()), std::vector<int>{45});
}

TEST_F(UIManagerTest, OnlyTheHomePanelLetsTheCameraLookAround) {
    Load();
    // main comes last, so the camera must be set free again after the other panels have held it.
    for (PanelType p : {PanelType::settings, PanelType::dailyReward, PanelType::shop, PanelType::game,
                        PanelType::main}) {
        ui().OpenedPanel(p);
        EXPECT_EQ(ui().OpenedPanel(), p);
        EXPECT_EQ(rig().canRotate, p == PanelType::main);
    }
}

TEST_F(UIManagerTest, ButtonsReachTheLevelManagerAndTheRunningStep) {
    Load();
    ui().OnStartGamePressed(false);
    // Waits out the delayed start, so that the choosing step is running when the done button is
    // pressed.
    RunSeconds(0.2);
    ui().OnDoneButtonPressed();
    EXPECT_EQ(choosing().calls.back(), "done");
    ui().OnNextButtonPressed();
    EXPECT_EQ(level().gameStep, GameSteps::cuttingDiamond);
    ui().OnRestartStepButtonPressed();
    // The cast is unchecked and relies on the fixture having put a RecordingStep in this place.
    // The restart must reach this step, which the next button has just made the current one.
    auto* cutting = static_cast<RecordingStep*>(level().cuttingDiamond.get());
    EXPECT_EQ(cutting->calls.back(), "reset");
}

TEST_F(UIManagerTest, ShopButtonsHideTheHomeButtonsAndTheCustomerAndBackUndoesIt) {
    PlayerPrefs::SetInt("levelSaveId", 4);  // the extra buttons are shown from level 3 on
    Load();
    Take(haptics());
    ui().OnShopButtonPressed();
    EXPECT_FALSE(ui().mainUIExtraButtonsHolder->activeSelf());
    EXPECT_FALSE(ui().startGameButton->activeSelf());
    EXPECT_TRUE(ui().shopButtonHolders->activeSelf());
    EXPECT_FALSE(Canvas_ScreenSpaceManager::instance->settingsButton->activeSelf());
    EXPECT_FALSE(level().charcterSpawnPoint->activeSelf());
    ui().OnShopBackButtonPressed();
    EXPECT_TRUE(ui().mainUIExtraButtonsHolder->activeSelf());
    EXPECT_TRUE(ui().startGameButton->activeSelf());
    EXPECT_FALSE(ui().shopButtonHolders->activeSelf());
    EXPECT_TRUE(Canvas_ScreenSpaceManager::instance->settingsButton->activeSelf());
    EXPECT_TRUE(level().charcterSpawnPoint->activeSelf());
    // One pulse of 40 for the shop button and one for the way back.
    EXPECT_EQ(Take(haptics()), (std::vector<int>{40, 40}));
}

TEST_F(UIManagerTest, PrivacyButtonOpensTheConfiguredPage) {
    Load();
    Take(haptics());
    ui().OnButtonPressed();
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(Take(haptics()), std::vector<int>{35});
}

TEST_F(UIManagerTest, PrivacyButtonOpensTheShippedNoticeWhenNoAddressIsConfigured) {
    auto& services = engine().Service<plat::PlatformServices>();
    // A copy is changed and handed back before Load, so the scene is built with the address
    // already empty.
    plat::ServiceSettings settings = services.settings();
    settings.privacyPolicyUrl.clear();
    services.SetSettings(settings);
    Load();
    ui().OnButtonPressed();
    ASSERT_EQ(browser().opened().size(), 1u);
    const std::string& url = browser().opened().front();
    // rfind with position 0 can only match at the very start, so a result of 0 means that the
    // address begins with this prefix.
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("/privacy.html")) << url;
}

TEST_F(UIManagerTest, SceneOpensWithAWhiteFadeOutAndTheNextLevelFadesInBeforeReloading) {
    Load();
    plat::UiImage& fade = *ui().fadeImage;
    EXPECT_TRUE(fade.gameObject().activeSelf());
    EXPECT_NEAR(fade.color.a, 1.0f, 0.05f);
    RunSeconds(0.25);
    // Half the alpha is left after 0.25 s, which fits an even fade of half a second; 0.3 s later
    // it is over and the image is switched off.
    EXPECT_NEAR(fade.color.a, 0.5f, 0.06f);
    RunSeconds(0.3);
    EXPECT_FALSE(fade.gameObject().activeSelf());

    plat::Ref<UIManager> before(&ui());
    ui().LoadNextLevel();
    RunSeconds(0.25);
    EXPECT_TRUE(fade.gameObject().activeSelf());
    EXPECT_NEAR(fade.color.a, 0.5f, 0.06f);
    // The old scene must live until the screen is fully white. At 0.25 s the fade is only half
    // done, so the manager is still the same one.
    EXPECT_TRUE(before);
    RunSeconds(0.35);
    ASSERT_TRUE(UIManager::instance);
    EXPECT_FALSE(before);  // the scene was built again
    // Goes through ui() again, because the reference taken at the start belongs to the scene that
    // has been destroyed.
    EXPECT_TRUE(ui().fadeImage->gameObject().activeSelf());
    EXPECT_EQ(ui().openedPanel, PanelType::main);
}

TEST_F(UIManagerTest, ASecondInterfaceManagerDestroysItsOwnObject) {
    plat::Ref<plat::GameObject> second;
    // Runs while the scene is being built, so it has to be set before Load.
    extraBuild = [&](plat::Engine& e) {
        second = e.CreateObject("SecondUI");
        second->AddComponent<UIManager>();
    };
    Load();
    // Gives the destruction a frame to take effect before the reference is checked.
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelInterface::current.get(), &ui());
}

TEST_F(UIManagerTest, OptionSelectionMarkMovesToTheNewOptionAndResetsTheOldOne) {
    Load();
    plat::GameObject& root = *ui().inGameHolder;
    auto* a = root.engine().CreateObject("OptionA", &root)->AddComponent<plat::UiImage>();
    auto* b = root.engine().CreateObject("OptionB", &root)->AddComponent<plat::UiImage>();
    // The first option starts with the selected sprite, so its later change to the normal one can
    // be seen. The two circles differ in size to give distinct sprites.
    a->sprite = ui().selectedItemSprite = plat::CircleSprite(8);
    ui().normalItemSprite = plat::CircleSprite(9);
    ui().ReturnLastNormalImage(a);
    EXPECT_EQ(ui().lastOptionImage.get(), a);
    EXPECT_EQ(ui().selectImage->gameObject().parent(), &a->gameObject());
    // The mark becomes a child of the option and sits on its lower right corner with no offset.
    EXPECT_EQ(ui().selectImage->anchorMin(), plat::Vec2(1, 0));
    EXPECT_EQ(ui().selectImage->anchoredPosition(), plat::Vec2(0.0f));
    // Without a check for the same option, this call would treat it as the old one and give it the
    // normal sprite while it is still selected.
    ui().ReturnLastNormalImage(a);  // the same option again: nothing
    EXPECT_EQ(a->sprite, ui().selectedItemSprite);
    ui().ReturnLastNormalImage(b);
    EXPECT_EQ(a->sprite, ui().normalItemSprite);
    EXPECT_EQ(ui().selectImage->gameObject().parent(), &b->gameObject());
}

TEST_F(UIManagerTest, EndScreenHidesTheTrackerAndReportsAFinishedGame) {
    Load();
    ui().screenShareEndPanel = plat::Engine::Current().CreateObject("EndScreen");
    // Starts hidden, so the check below proves that the call switched it on.
    ui().screenShareEndPanel->SetActive(false);
    ui().ShowEndScreenShare();
    EXPECT_TRUE(ui().screenShareEndPanel->activeSelf());
    EXPECT_FALSE(ui().levelProgress->activeSelf());
    EXPECT_EQ(publisher().finishedScores, std::vector<int>{0});
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The banner takes the bottom 170 reference pixels: the home screen's buttons, their captions
// and the way back from the shop lie above it, and none of them covers the gallery, on the
// reference screen and on a narrower phone.
TEST_F(UIManagerTest, HomeButtonsLieAboveTheBannerStripAndClearOfTheGallery) {
    for (plat::Vec2 screen : {plat::Vec2(1080, 1920), plat::Vec2(540, 1170)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
        PlayerPrefs::SetInt("levelSaveId", 4);
        PlayerPrefs::Save();
        Load();
        RunFrames(2);
        plat::GameObject* home = ui().startGameButton->parent();
        ASSERT_NE(home, nullptr);
        const float scale = home->GetComponentInParent<plat::Canvas>()->scaleFactor();
        // Turns the reference pixels into screen pixels, the unit of the corners below; a scale
        // factor of 0.5 would put the strip's top at 85.
        const float bannerTop = 170.0f * scale;
        auto box = [](plat::GameObject& o) { return plat::EnsureRectTransform(o).GetWorldCorners(); };
        plat::Transform* galleryAt = home->transform().Find("HomeGallery");
        ASSERT_NE(galleryAt, nullptr);
        const auto gallery = box(galleryAt->gameObject());
        std::vector<plat::GameObject*> buttons{ui().startGameButton.get(), ui().shopButton.get()};
        // A path that is not found adds nothing to the list, so a renamed button is caught by the
        // count of four below instead of being skipped unnoticed.
        for (const char* name : {"MainUIExtraButtonsHolder/DailyRewardButton", "ShopButtonHolders/ShopBackButton"})
            if (plat::Transform* t = home->transform().Find(name)) buttons.push_back(&t->gameObject());
        ASSERT_EQ(buttons.size(), 4u);
        for (plat::GameObject* button : buttons) {
            ASSERT_NE(button, nullptr);
            std::vector<plat::GameObject*> pieces{button};
            for (plat::GameObject* child : button->children()) pieces.push_back(child);  // captions
            for (plat::GameObject* part : pieces) {
                // Corners 0 and 3 are the lower ones, and the lower of the two counts. Half a
                // pixel is allowed for rounding.
                const auto c = box(*part);
                EXPECT_GE(std::min(c[0].y, c[3].y), bannerTop - 0.5f) << part->name() << " of " << button->name();
            }
            const auto c = box(*button);
            // Two boxes are apart when one lies wholly to the left, right, below or above the
            // other. Touching edges count as apart: a button whose top is at 400 clears a gallery
            // whose bottom is at 400.
            const bool apart = c[2].x <= gallery[0].x || c[0].x >= gallery[2].x || c[1].y <= gallery[0].y ||
                               c[0].y >= gallery[1].y;
            EXPECT_TRUE(apart) << button->name() << " covers the gallery";
        }
    }
}

}  // namespace
}  // namespace uitest
