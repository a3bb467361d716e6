// The order's displays: the bubble and the strip show the colour the scoring compares, the order
// panel's sentence and close, the side panel's slides and their guard, the satisfaction bar.
#include <gtest/gtest.h>

#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/SpriteLibrary.h"
#include "platform/services/platform_services.h"
#include "customer/CustomerOrderPanel.h"
#include "customer/CustomerRequirment_UI.h"
#include "customer/InGame_CustomerRequirements.h"
#include "customer/RequirmentWindow.h"
#include "customer/SatsficationBar.h"
#include "platform/core/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Stands in for the game's interface: it ignores the calls except the start request, whose withAd
// flag is kept in order of arrival for the Go button's check.
class RecordingInterface : public LevelInterface {
    PLAT_COMPONENT(RecordingInterface)
public:
    std::vector<bool> starts;
    void UpdateCoinsText(int) override {}
    void ChangeLevelNumber(int) override {}
    void SetAvatarImage(const std::string&) override {}
    void SetAvatarName(const std::string&) override {}
    void ChangeProgressState(int) override {}
    void ShowEndScreenShare() override {}
    void ShowNoAdPanel() override {}
    void OnStartGamePressed(bool withAd) override { starts.push_back(withAd); }
    void SetResultPhotoPercentage(int) override {}
};

// Keeps the avatar names sent to the end screen, one entry per call, so a test can check both the
// name and how often it was sent.
class RecordingEndScreen : public LevelEndScreen {
    PLAT_COMPONENT(RecordingEndScreen)
public:
    std::vector<std::string> avatars;
    void SetStarsValue(float) override {}
    void SetCoinsValueText(int) override {}
    void ChangeAvatarImage(const std::string& s) override { avatars.push_back(s); }
};

class OrderDisplayTest : public plat::test::EngineFixture {
protected:
    OrderDisplayTest() {
        auto fake = std::make_unique<plat::FakeHaptics>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // platform service then owns the fake, and the tests read its record through this pointer.
        haptics = fake.get();
        engine().Service<plat::PlatformServices>().Use(std::move(fake));
        // Every picture name used by the tests gets its own texture, so comparing a sprite's
        // texture with SpriteLibrary::Find(name) tells which name was shown.
        for (const char* name : {"gem_0", "gem_1", "shelf_0", "shelf_1", "hand_0", "a0", "a1"}) {
            auto t = plat::Texture::Create(8, 8);
            SpriteLibrary::Register(name, t);
        }
        ui = engine().CreateObject("UI")->AddComponent<RecordingInterface>();
        // Claimed by hand so that code reaching the interface through LevelInterface::current
        // finds the recorder.
        LevelInterface::current.Claim(ui);
        // The strip with its swatch template.
        plat::GameObject* strip = engine().CreateObject("Strip");
        stripComp = strip->AddComponent<InGame_CustomerRequirements>();
        stripComp->bootleImage = engine().CreateObject("Item", strip)->AddComponent<plat::UiImage>();
        stripComp->colorHolder = engine().CreateObject("Colors", strip);
        // The template needs a UiImage, because StripSwatches() reads the colour from that
        // component on every child of the colour holder.
        plat::GameObject* swatch = engine().CreateTemplate("Swatch");
        swatch->AddComponent<plat::UiImage>();
        stripComp->colorPrefab = swatch;
        stripComp->bootleReq = engine().CreateObject("BottleReq", strip);
        stripComp->colorReq = engine().CreateObject("ColorReq", strip);
        ui->inGame_CustomerRequirements = stripComp;

        plat::GameObject* lm = engine().CreateObject("Level");
        // The level object is never switched on. It serves as the place where the order's ids are
        // written and as the way to the end screen.
        lm->SetActive(false);
        level = lm->AddComponent<LevelManager>();
        endScreen = engine().CreateObject("End")->AddComponent<RecordingEndScreen>();
        level->screenShareEndPanel = endScreen;
        LevelManager::instance.Claim(level);  // the level's own set-up is not under test here
    }
    // The library is reached through static calls and outlives the fixture, so the names
    // registered above are removed for the next test.
    ~OrderDisplayTest() override {
        SpriteLibrary::Clear();
    }
    // A small order in which each index gives a different result: shelf item 0 asks for the blue
    // background and item 1 does not, each gem has its own picture, and the three colours differ.
    // A wrong index therefore shows up in a check.
    Requirements_Data Content() {
        Requirements_Data d;
        d.containerDatas = {{0, "gem_0"}, {1, "gem_1"}};
        d.colorsList = {plat::Color::Red(), plat::Color::Green(), plat::Color::Blue()};
        ShelfItemSprite a;
        a.type = ShelfItemType::ring;
        a.sprites = {"shelf_0"};
        a.activateBlueBG = true;
        ShelfItemSprite b;
        b.type = ShelfItemType::bracelet;
        b.sprites = {"shelf_1"};
        d.requestItems = {a, b};
        d.attachedItemSprites = {{"hand_0", false}};
        return d;
    }
    // Each call builds a separate window with its own data and images, so one test can prepare
    // several without mixing their results.
    RequirmentWindow* Bubble() {
        plat::GameObject* o = engine().CreateObject("Bubble");
        auto* w = o->AddComponent<RequirmentWindow>();
        w->requirements_Data = Content();
        w->mainImage = engine().CreateObject("Main", o)->AddComponent<plat::SpriteRenderer>();
        w->firstColorImage = engine().CreateObject("Color", o)->AddComponent<plat::SpriteRenderer>();
        w->blueBackground = engine().CreateObject("Blue", o);
        return w;
    }
    // Reads the colours in child order, so a comparison checks their number and order as well as
    // their values. Each child must have a UiImage, as there is no null check.
    std::vector<plat::Color> StripSwatches() {
        std::vector<plat::Color> out;
        for (plat::GameObject* c : stripComp->colorHolder->children())
            out.push_back(c->GetComponent<plat::UiImage>()->color);
        return out;
    }

    // The list grows through the whole test and is not emptied between steps, so a check must
    // count the earlier vibrations too.
    const std::vector<int>& vibrations() const { return haptics->vibrations(); }
    plat::FakeHaptics* haptics;
    RecordingInterface* ui;
    InGame_CustomerRequirements* stripComp;
    LevelManager* level;
    RecordingEndScreen* endScreen;
};

TEST_F(OrderDisplayTest, BubbleAndStripShowTheColourTheScoringCompares) {
    // Several seeds let the random colour vary, so agreement between bubble, strip and level does
    // not rest on one lucky pick.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The loop runs over a copy of the child list, so it stays valid whatever Destroy does to
        // the holder's own list. The frame after it lets the removals take effect before new
        // swatches are read.
        for (plat::GameObject* c : std::vector<plat::GameObject*>(stripComp->colorHolder->children()))
            engine().Destroy(c);
        RunFrames(1);
        RequirmentWindow* w = Bubble();
        // Seeded right before the call, so nothing done while building the bubble can use up a
        // random number.
        plat::Random::Seed(seed);
        // Item 0 and gem 1 are asked for, which leads to shelf_0 with its blue background and to
        // gem_1. Different indexes reveal a swap of the two arguments.
        w->PrepareRequirments(LevelRequermentType::shelfItem, 0, 1);
        const int colour = w->selectedcolorID;
        // These two stop the test on failure, because the colour is used as an index into the list
        // just below.
        ASSERT_GE(colour, 0);
        ASSERT_LT(colour, 3);
        // The index stored in the level must be the one whose colour the bubble and the strip
        // show; otherwise the player would be scored against a colour never displayed.
        EXPECT_EQ(level->diamondColorID, colour);
        EXPECT_EQ(level->diamondID, 1);
        EXPECT_EQ(level->optionalItemID, 0);
        EXPECT_EQ(w->firstColorImage->color(), w->requirements_Data.colorsList[size_t(colour)]);
        EXPECT_FLOAT_EQ(w->firstColorImage->transform().localScale().x, 0.0425f);
        ASSERT_TRUE(w->firstColorImage->sprite());
        EXPECT_EQ(w->firstColorImage->sprite()->texture, SpriteLibrary::Find("gem_1"));
        EXPECT_EQ(StripSwatches(), std::vector<plat::Color>{w->requirements_Data.colorsList[size_t(colour)]});
        EXPECT_EQ(stripComp->bootleImage->color, plat::Color::White());
        EXPECT_TRUE(w->blueBackground->activeSelf());
        EXPECT_EQ(w->mainImage->sprite()->texture, SpriteLibrary::Find("shelf_0"));
        engine().Destroy(&w->gameObject());
    }
}

TEST_F(OrderDisplayTest, HandAndUnknownScenarios) {
    RequirmentWindow* w = Bubble();
    // The handed item comes from attachedItemSprites, so index 0 gives hand_0 and not shelf_0.
    w->PrepareRequirments(LevelRequermentType::userHandedItem, 0, 0);
    EXPECT_EQ(w->selectedOptionalItemID, 0);
    EXPECT_EQ(w->itemSprite(), "hand_0");
    EXPECT_FALSE(w->blueBackground->activeSelf());
    EXPECT_EQ(w->mainImage->color(), plat::Color::White());

    RequirmentWindow* other = Bubble();
    // A marker that no gem in the data uses: if it is still there after the call, the unknown
    // scenario left the field alone.
    other->selectedDiamondItemID = 42;
    // 7 is cast to a scenario the window does not know. The result is a grey main image, an empty
    // item name and colour index 0, in the window and in the level alike.
    other->PrepareRequirments(static_cast<LevelRequermentType>(7), 1, 1);
    EXPECT_EQ(other->mainImage->color(), plat::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(other->selectedcolorID, 0);
    EXPECT_EQ(other->selectedDiamondItemID, 42);  // not set for an unknown scenario
    EXPECT_EQ(other->itemSprite(), "");
    EXPECT_EQ(level->diamondColorID, 0);
}

TEST_F(OrderDisplayTest, StripGroupsAndSetUp) {
    // The two groups exclude each other: enabling one hides the other, and DisableRequirment hides
    // both.
    stripComp->EnableBottleReq();
    EXPECT_TRUE(stripComp->bootleReq->activeSelf());
    EXPECT_FALSE(stripComp->colorReq->activeSelf());
    stripComp->EnableColorReq();
    EXPECT_FALSE(stripComp->bootleReq->activeSelf());
    EXPECT_TRUE(stripComp->colorReq->activeSelf());
    stripComp->DisableRequirment();
    EXPECT_FALSE(stripComp->bootleReq->activeSelf());
    EXPECT_FALSE(stripComp->colorReq->activeSelf());
    // Red is set first so that a reset to white would be noticed. The white seen after
    // PrepareRequirments therefore does not come from SetUp.
    stripComp->bootleImage->color = plat::Color::Red();
    stripComp->SetUp("shelf_1", {plat::Color::Green(), plat::Color::Blue()});
    EXPECT_EQ(stripComp->bootleImage->color, plat::Color::Red());  // SetUp leaves the tint
    EXPECT_EQ(StripSwatches(), (std::vector<plat::Color>{plat::Color::Green(), plat::Color::Blue()}));
}

TEST_F(OrderDisplayTest, OrderPanelSentenceAvatarCloseAndGo) {
    plat::GameObject* o = engine().CreateObject("OrderPanel");
    // Kept inactive until the phrases are in place, because switching the panel on is what picks
    // the sentence and the avatar.
    o->SetActive(false);
    auto* group = o->AddComponent<plat::CanvasGroup>();
    auto* panel = o->AddComponent<CustomerOrderPanel>();
    panel->customerRequireText = engine().CreateObject("Text", o)->AddComponent<plat::UiText>();
    panel->avatarImage = engine().CreateObject("Avatar", o)->AddComponent<plat::UiImage>();
    panel->phrases.part1 = {"Hello!", "Hi!"};
    panel->phrases.part2 = {"I need a ring", "I want a gift"};
    panel->phrases.part3 = {"today.", "please."};
    panel->phrases.avatars_Data.avatarsSprites = {"a0", "a1"};

    // The expected picks are drawn first, then the same seed is set again so the panel draws the
    // same numbers. This works only while the panel draws in this order: part1, part2, part3,
    // avatar. Range(0, 2) gives 0 or 1, an index into each two-entry list.
    plat::Random::Seed(77);
    const std::string p1 = panel->phrases.part1[size_t(plat::Random::Range(0, 2))];
    const std::string p2 = panel->phrases.part2[size_t(plat::Random::Range(0, 2))];
    const std::string p3 = panel->phrases.part3[size_t(plat::Random::Range(0, 2))];
    const std::string avatar = panel->phrases.avatars_Data.avatarsSprites[size_t(plat::Random::Range(0, 2))];
    plat::Random::Seed(77);
    o->SetActive(true);
    // The test never assigns cv; the panel finds the CanvasGroup on its own object.
    EXPECT_EQ(panel->cv.get(), group);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(panel->customerRequireText->text, p1 + " " + p2 + " " + p3);
    // The same avatar goes to the end screen as soon as the panel is shown, so the customer looks
    // the same in both places.
    EXPECT_EQ(endScreen->avatars, std::vector<std::string>{avatar});
    ASSERT_TRUE(panel->avatarImage->sprite);
    EXPECT_EQ(panel->avatarImage->sprite->texture, SpriteLibrary::Find(avatar));

    panel->OnGoButtonPressed();
    EXPECT_EQ(ui->starts, std::vector<bool>{false});

    // Closing has two stages: the vibration and the block on input come within the call, the fade
    // and the switch-off later.
    panel->OnCloseButtonPressed();
    EXPECT_EQ(vibrations(), std::vector<int>{50});
    EXPECT_FALSE(group->interactable);
    // At 0.35 s the panel is already transparent but still active; by 0.38 s it is off. The two
    // checks hold the switch-off to this narrow gap after the fade.
    RunSeconds(0.35);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
    EXPECT_TRUE(o->activeSelf());
    RunSeconds(0.03);
    EXPECT_FALSE(o->activeSelf());

    o->SetActive(true);  // shown again: interactable again, the alpha is the fade-in's business
    EXPECT_TRUE(group->interactable);
    // Showing the panel again makes a fresh pick and reports a second avatar.
    EXPECT_EQ(endScreen->avatars.size(), 2u);
}

// Adds the side panel to the order fixture and so shares its haptics record and its registered
// pictures.
class SidePanelTest : public OrderDisplayTest {
protected:
    SidePanelTest() {
        plat::GameObject* o = engine().CreateObject("SidePanel");
        side = o->AddComponent<CustomerRequirment_UI>();
        side->arrowImage = engine().CreateObject("Arrow", o)->AddComponent<plat::UiImage>();
        // a0 is the arrow of the shown panel and a1 that of the hidden one; the slide checks tell
        // the two states apart by it.
        side->closeArrow = "a0";
        side->openArrow = "a1";
        side->itemText = engine().CreateObject("ItemText", o)->AddComponent<plat::UiText>();
        side->coinsText = engine().CreateObject("Coins", o)->AddComponent<plat::UiText>();
        side->itemImage = engine().CreateObject("ItemImage", o)->AddComponent<plat::UiImage>();
        // x = 15 is the resting place to which every show must return. y = 40 is there to prove
        // that the slides leave the height alone.
        plat::EnsureRectTransform(*o).SetAnchoredPosition({15, 40});
        RunFrames(1);  // the panel takes its rectangle at the first frame
    }
    // Needs myRect, which is set in the first frame and not in the constructor.
    float X() { return side->myRect->anchoredPosition().x; }
    // An arrow without a sprite counts as no match instead of being dereferenced.
    bool ArrowIs(const char* name) {
        return side->arrowImage->sprite && side->arrowImage->sprite->texture == SpriteLibrary::Find(name);
    }
    CustomerRequirment_UI* side;
};

TEST_F(SidePanelTest, PressToggleSlidesAndIgnoresPressesWhileSliding) {
    ASSERT_TRUE(side->myRect);
    EXPECT_TRUE(side->panelShown);
    side->OnPanelPressed();  // shown: hide
    EXPECT_TRUE(side->rotineActive);
    side->OnPanelPressed();  // during the slide: nothing starts
    RunSeconds(0.2);
    EXPECT_LT(X(), 15.0f);
    // Another press in the middle of the slide, 0.2 s in. Had it started a slide back, x would not
    // be at -150 at 0.45 s.
    side->OnPanelPressed();
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(X(), -150.0f);
    EXPECT_FALSE(side->rotineActive);
    EXPECT_FALSE(side->panelShown);
    EXPECT_TRUE(ArrowIs("a1"));
    EXPECT_FLOAT_EQ(side->myRect->anchoredPosition().y, 40.0f);
    // All three presses vibrate, including the two that were ignored: the guard stops the slide,
    // not the vibration.
    EXPECT_EQ(vibrations(), (std::vector<int>{30, 30, 30}));

    side->OnPanelPressed();  // hidden: show
    // When showing, the flag turns true within the call, before the panel has moved.
    EXPECT_TRUE(side->panelShown);
    RunFrames(1);
    EXPECT_TRUE(side->rotineActive);
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(X(), 15.0f);
    EXPECT_TRUE(ArrowIs("a0"));
    EXPECT_FALSE(side->rotineActive);
    EXPECT_TRUE(side->panelShown);
}

TEST_F(SidePanelTest, HideShowAndData) {
    // HidePanel changes the flag and the arrow at once and slides to -200, further out than the
    // -150 of a press.
    side->HidePanel();
    EXPECT_FALSE(side->panelShown);
    EXPECT_TRUE(ArrowIs("a1"));
    RunSeconds(0.31);
    EXPECT_FLOAT_EQ(X(), -200.0f);
    // The way back starts from -200 and not from -150, yet must end at the same x = 15.
    side->ShowPanelCall();
    EXPECT_TRUE(side->panelShown);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(X(), 15.0f);

    side->SetRequirmentData("Ring", "shelf_0", 120);
    EXPECT_EQ(side->itemText->text, "Ring");
    EXPECT_EQ(side->coinsText->text, "120");
    EXPECT_EQ(side->itemImage->sprite->texture, SpriteLibrary::Find("shelf_0"));
}

class BarTest : public plat::test::EngineFixture {
protected:
    BarTest() {
        plat::GameObject* o = engine().CreateObject("Bar");
        bar = o->AddComponent<SatsficationBar>();
        bar->sliderImage = engine().CreateObject("Fill", o)->AddComponent<plat::UiImage>();
        // Three thresholds in rising order. The spaces between them let a value such as 0.65 pass
        // two and leave the third.
        for (float r : {0.3f, 0.6f, 0.9f}) {
            SatsficationRatio ratio;
            ratio.emoji = engine().CreateObject("Emoji", o)->AddComponent<plat::UiImage>();
            ratio.ratio = r;
            bar->satsficationRatios.push_back(ratio);
        }
        // Puts the bar in its starting state: no threshold done, the emojis at half opacity and
        // the fill at 0.
        bar->ResetBar();
    }
    // The done flags in threshold order, so one comparison covers the whole bar.
    std::vector<bool> Done() {
        std::vector<bool> d;
        for (auto& r : bar->satsficationRatios) d.push_back(r.isDone);
        return d;
    }
    SatsficationBar* bar;
};

TEST_F(BarTest, ThresholdsLightOnceAndStayLit) {
    for (auto& r : bar->satsficationRatios) {
        EXPECT_EQ(r.emoji->color, plat::Color(1, 1, 1, 0.5f));
        EXPECT_FALSE(r.isDone);
    }
    EXPECT_FLOAT_EQ(bar->sliderImage->fillAmount, 0);
    // 0.65 is above 0.3 and 0.6 but below 0.9. The flags are set within the call, while the fill
    // takes time: at 0.1 s it lies between 0 and 0.65, and by 0.35 s it has arrived.
    bar->SetSliderValue(0.65f);  // passes two thresholds at once
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, false}));
    RunSeconds(0.1);
    EXPECT_GT(bar->sliderImage->fillAmount, 0.0f);
    EXPECT_LT(bar->sliderImage->fillAmount, 0.65f);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(bar->sliderImage->fillAmount, 0.65f);
    EXPECT_EQ(bar->satsficationRatios[0].emoji->color, plat::Color::White());
    EXPECT_EQ(bar->satsficationRatios[2].emoji->color, plat::Color(1, 1, 1, 0.5f));
    // The emoji's swelling must be over as well, with no scale left behind.
    EXPECT_NEAR(bar->satsficationRatios[0].emoji->transform().localScale().x, 1.0f, 1e-4f);

    bar->SetSliderValue(0.2f);  // lower: the fill goes down, lit emojis stay lit
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->sliderImage->fillAmount, 0.2f);
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bar->satsficationRatios[1].emoji->color, plat::Color::White());

    bar->SetSliderValue(0.9f);  // a threshold equal to the value lights
    // Threshold and value are both the float 0.9f, so the comparison is exact and does not depend
    // on rounding.
    EXPECT_EQ(Done(), (std::vector<bool>{true, true, true}));
    // The reset comes while the fill is still on its way from 0.2 to 0.9. If that movement went
    // on, the fill would be well above 0 after 0.3 s.
    bar->ResetBar();
    EXPECT_EQ(Done(), (std::vector<bool>{false, false, false}));
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->sliderImage->fillAmount, 0);  // a reset stops the fill
}

TEST_F(BarTest, PunchSwellsTheEmojiAndSettles) {
    bar->SetSliderValue(0.3f);
    RunSeconds(0.1);
    // 0.1 s in, the emoji is over 5 percent larger; by 0.35 s it is back at its normal size.
    EXPECT_GT(bar->satsficationRatios[0].emoji->transform().localScale().x, 1.05f);
    RunSeconds(0.25);
    EXPECT_NEAR(bar->satsficationRatios[0].emoji->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(BarTest, SetEmojisNeedsOnePicturePerThreshold) {
    SpriteLibrary::Register("e0", plat::Texture::Create(4, 4));
    // All three thresholds are lit first, so the cleared flags below can come only from SetEmojis.
    bar->SetSliderValue(1.0f);
    // Two pictures for three thresholds: the bar is reset but no picture is assigned, not even the
    // two that would fit.
    bar->SetEmojis({"e0", "e0"});  // wrong length: only a reset
    EXPECT_EQ(Done(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(bar->satsficationRatios[0].emoji->sprite);
    bar->SetEmojis({"e0", "e0", "e0"});
    for (auto& r : bar->satsficationRatios) EXPECT_TRUE(r.emoji->sprite);
    // This fixture does not clear the library itself, so the test removes the name it registered.
    SpriteLibrary::Clear();
}

}  // namespace
