// From a fresh install to the first crafting step through real input only: taps at the screen
// points of the interface's rectangles, on the game scene as the binary builds it.
#include <gtest/gtest.h>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "customer/CharcterHolder.h"
#include "customer/CustomerOrderPanel.h"
#include "customer/CustomerRequirment_UI.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scenes.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "screens/SettingsHolder.h"
#include "screens/UIManager.h"
#include "screens/WaitExitPanel.h"
#include "tests/e2e/game_services_fixture.h"

namespace {

class HomeToLevelTest : public game_test::GameServicesFixture {
protected:
    // The centre of an element on the screen (overlay canvases lay out in screen pixels).
    static plat::Vec2 ScreenCentre(plat::GameObject& element) {
        auto corners = plat::EnsureRectTransform(element).GetWorldCorners();
        return plat::Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    void Tap(plat::GameObject& element) {
        engine().Service<plat::ScriptedInput>().Tap(ScreenCentre(element));
        RunFrames(3);
    }
};

// The customer who walked in stands behind the counter above the gallery: the lower edge of the
// chest is seen above the gallery's top edge, on the reference screen and on a phone.
TEST_F(HomeToLevelTest, TheGalleryLeavesTheCustomersBodyInView) {
    scene::RegisterGameScenes(engine());
    for (plat::Vec2 screen : {plat::Vec2(1080, 1920), plat::Vec2(540, 1170)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
        engine().LoadScene(0);
        RunSeconds(2.0);
        ASSERT_TRUE(UIManager::instance && LevelManager::instance);
        LevelManager& level = *LevelManager::instance.get();
        ASSERT_TRUE(level.charcterHolder);
        plat::Transform* chest = level.charcterHolder->transform().Find("Body/Chest");
        ASSERT_NE(chest, nullptr);
        plat::Camera* camera = plat::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float chestLow = camera->WorldToScreenPoint(chest->position() - plat::Vec3(0, 0.15f, 0)).y;
        plat::Transform* gallery = UIManager::instance->startGameButton->parent()->transform().Find("HomeGallery");
        ASSERT_NE(gallery, nullptr);
        const auto corners = plat::EnsureRectTransform(gallery->gameObject()).GetWorldCorners();
        EXPECT_GT(chestLow, corners[1].y) << "the gallery covers the customer's body";
        EXPECT_LT(chestLow, float(screen.y));
    }
}

TEST_F(HomeToLevelTest, FreshInstallEmptySlotOrderPanelGoReachesTheChoosingStep) {
    scene::RegisterGameScenes(engine());
    engine().LoadScene(0);
    ASSERT_FALSE(engine().quitRequested()) << GameContentStore::lastError();
    RunSeconds(2.0);  // the white fade is over and the customer stands at the counter

    ASSERT_TRUE(UIManager::instance && HomeCanvas_Manager::instance && LevelManager::instance);
    UIManager& ui = *UIManager::instance.get();
    HomeCanvas_Manager& gallery = *HomeCanvas_Manager::instance.get();
    LevelManager& level = *LevelManager::instance.get();
    ASSERT_EQ(gallery.GetCurrentNetIndex(), 0);
    ASSERT_TRUE(ui.customerOrderPanel);
    plat::GameObject& orderPanel = ui.customerOrderPanel->gameObject();
    EXPECT_FALSE(orderPanel.activeSelf());

    Tap(gallery.buttons[2]->gameObject());
    ASSERT_TRUE(orderPanel.activeInHierarchy());
    EXPECT_FALSE(level.isPlaying);
    ASSERT_TRUE(level.choosingDiamond);
    EXPECT_FALSE(static_cast<ChoosingDiamond_LevelStep*>(level.choosingDiamond.get())->playing());

    plat::GameObject* go = orderPanel.transform().Find("Card/GoButton")
                               ? &orderPanel.transform().Find("Card/GoButton")->gameObject()
                               : nullptr;
    ASSERT_NE(go, nullptr);
    Tap(*go);
    EXPECT_EQ(ui.openedPanel, PanelType::game);
    EXPECT_EQ(publisher_->gamesStarted, 1);
    RunSeconds(0.2);
    EXPECT_TRUE(level.isPlaying);
    EXPECT_EQ(level.gameStep, GameSteps::chossingDiamond);
    EXPECT_TRUE(ui.inGameHolder->activeInHierarchy());
    EXPECT_FALSE(ui.startGameHolder->activeInHierarchy());
    auto* choosing = dynamic_cast<ChoosingDiamond_LevelStep*>(level.choosingDiamond.get());
    ASSERT_NE(choosing, nullptr);
    RunSeconds(1.0);  // the camera turns to the shelves, then the step takes input
    EXPECT_TRUE(choosing->playing());
}

TEST_F(HomeToLevelTest, TheStartButtonAlsoTakesOnTheCustomer) {
    scene::RegisterGameScenes(engine());
    engine().LoadScene(0);
    RunSeconds(1.0);
    UIManager& ui = *UIManager::instance.get();
    Tap(*ui.startGameButton);
    EXPECT_TRUE(ui.customerOrderPanel->gameObject().activeInHierarchy());
}

TEST_F(HomeToLevelTest, BackKeyClosesTheOrderPopupBeforeItAsksAboutLeaving) {
    scene::RegisterGameScenes(engine());
    engine().LoadScene(0);
    RunSeconds(1.0);
    UIManager& ui = *UIManager::instance.get();
    WaitExitPanel* exit = engine().FindObjectOfType<WaitExitPanel>(true);
    ASSERT_TRUE(exit && exit->exitPanel);
    plat::GameObject& order = ui.customerOrderPanel->gameObject();
    auto back = [&] {
        engine().Service<plat::ScriptedInput>().PressBack();
        RunFrames(2);
    };

    Tap(*ui.startGameButton);
    ASSERT_TRUE(order.activeInHierarchy());
    back();
    back();  // a second press while the popup fades out does not reach the exit question
    EXPECT_FALSE(exit->exitPanel->activeSelf());
    EXPECT_FALSE(exit->panelOpen);
    RunSeconds(0.5);
    EXPECT_FALSE(order.activeInHierarchy());

    back();  // nothing else is open now: the game asks about leaving
    EXPECT_TRUE(exit->exitPanel->activeSelf());
    back();
    EXPECT_FALSE(exit->exitPanel->activeSelf());
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(HomeToLevelTest, TheOrderPortraitIsTheCustomerWhoWalkedInAtEveryOpening) {
    scene::RegisterGameScenes(engine());
    engine().LoadScene(0);
    RunSeconds(2.0);
    UIManager& ui = *UIManager::instance.get();
    auto* customer = dynamic_cast<CharcterHolder*>(LevelManager::instance->charcterHolder.get());
    ASSERT_TRUE(customer);
    ASSERT_FALSE(customer->avatarSprite.empty()) << "every customer in the content has a portrait";
    CustomerOrderPanel& order = *ui.customerOrderPanel.get();
    auto shown = [](plat::UiImage* image) {
        return image && image->sprite ? plat::SpriteName(*image->sprite) : std::string();
    };
    for (int opening = 0; opening < 4; ++opening) {
        Tap(*ui.startGameButton);
        ASSERT_TRUE(order.gameObject().activeInHierarchy());
        EXPECT_EQ(shown(order.avatarImage.get()), customer->avatarSprite) << opening;
        order.OnCloseButtonPressed();
        RunSeconds(0.5);
    }
    ASSERT_TRUE(ui.customerREquirment_UI);
    EXPECT_EQ(shown(ui.customerREquirment_UI->avatarImage.get()), customer->avatarSprite);
}

// The gear's canvas lies above the order popup's: while the popup shows, the gear is dimmed with
// the rest of the home screen and a tap on it opens no settings over the popup, so the back key
// closes what the player sees on top; once the popup is gone the gear is bright and works again.
TEST_F(HomeToLevelTest, TheOrderPopupDimsTheGearAndTapsOnItReachNoSettings) {
    scene::RegisterGameScenes(engine());
    engine().LoadScene(0);
    RunSeconds(2.0);
    UIManager& ui = *UIManager::instance.get();
    auto* settings = engine().FindObjectOfType<SettingsHolder>(true);
    ASSERT_TRUE(settings && ui.settingsButton);
    plat::GameObject& gear = *ui.settingsButton;
    auto* disc = gear.GetComponent<plat::UiImage>();
    ASSERT_NE(disc, nullptr);
    const plat::Color bright = disc->color;
    plat::GameObject& order = ui.customerOrderPanel->gameObject();

    Tap(*ui.startGameButton);
    ASSERT_TRUE(order.activeInHierarchy());
    RunSeconds(0.5);  // the backdrop has faded in
    EXPECT_LT(disc->color.r, bright.r * 0.8f) << "the gear shines above the popup's dim";
    EXPECT_LT(disc->color.g, bright.g * 0.8f);
    Tap(gear);
    EXPECT_FALSE(settings->isOpen) << "the dimmed gear opened the settings over the popup";

    engine().Service<plat::ScriptedInput>().PressBack();
    RunFrames(2);
    RunSeconds(0.5);
    EXPECT_FALSE(order.activeInHierarchy());
    EXPECT_NEAR(disc->color.r, bright.r, 1e-4f);
    EXPECT_NEAR(disc->color.b, bright.b, 1e-4f);
    Tap(gear);
    EXPECT_TRUE(settings->isOpen);

    // The drop-down open, the popup opened beside it: the drop-down goes, and the back key
    // then closes the popup without asking about leaving.
    Tap(*ui.startGameButton);
    ASSERT_TRUE(order.activeInHierarchy());
    RunFrames(2);
    EXPECT_FALSE(settings->isOpen) << "the drop-down stays up, undimmed, over the popup";
    RunSeconds(0.5);
    WaitExitPanel* exit = engine().FindObjectOfType<WaitExitPanel>(true);
    ASSERT_TRUE(exit);
    engine().Service<plat::ScriptedInput>().PressBack();
    RunFrames(2);
    RunSeconds(0.5);
    EXPECT_FALSE(order.activeInHierarchy());
    EXPECT_FALSE(exit->panelOpen);
}

}  // namespace
