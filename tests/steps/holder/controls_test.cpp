// The holder customisation controls in the workshop scene: option buttons locked behind an
// advertisement (with and without an advertisement manager), the random locks of an option
// panel, the decoration panel, the pick-more frame, the advertisement prompt's Skip, and the
// vibration of every press.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <type_traits>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "presentation/effects/IUiEffect.h"
#include "steps/holder/ArrowsUi_LeftRight.h"
#include "steps/holder/BottleRequireAdPanel.h"
#include "steps/holder/Decorations_UI_Holder.h"
#include "steps/holder/ModifierButton.h"
#include "steps/holder/PickFowerButton.h"
#include "steps/holder/PickMoreFlowersFrame.h"
#include "steps/holder/SelectColorbutton.h"
#include "steps/holder/SelectingPandantButton.h"
#include "steps/holder/SelectingSticker_Holder.h"
#include "steps/holder/Selecting_UI_Holder.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace {

// Builds the controls on a canvas of its own inside the loaded workshop scene and calls their
// handlers directly instead of sending touches. Results are read back from the controls, the
// shared hud, the recorded vibrations and the log. SetUp takes the scene's advertisement manager
// away, so a locked option finds none unless a test adds RecordingAds. That class notes each
// request and grants nothing; the test pays later through RewardedAdPayer::Pay. CountingPulse
// remembers whether it was last started or paused, which shows the slot the pick-more frame is
// pointing at.
class RecordingAds : public RewardedAdRequests {
    PLAT_COMPONENT(RecordingAds)
public:
    std::vector<RewardTypes> asked;
    // The claim belongs in Awake because the unlocking test presses its options right after adding
    // this component, with no frame run in between.
    void Awake() override { current.Claim(this); }
    void ShowRewardedAd(RewardTypes reward) override { asked.push_back(reward); }
};

// Holds a state and no tally: two starts in a row look the same as one.
class CountingPulse : public plat::Behaviour, public IUiEffect {
    PLAT_COMPONENT(CountingPulse)
public:
    bool running = false;
    void StartEffect() override { running = true; }
    void PauseEffect() override { running = false; }
};

class ControlsTest : public choosingtest::ChoosingSceneFixture {
protected:
    // Vibrations are cleared last, so whatever loading the scene recorded cannot enter the exact
    // lists the tests compare.
    void SetUp() override {
        Load(2);
        // The scene's own advertisement manager is taken away: the tests put in what they need.
        if (RewardedAdRequests* ads = RewardedAdRequests::current.get()) {
            // The claim is given up before the object goes, because the tests without a manager
            // rely on `current` no longer leading to this one.
            ads->current.Release(ads);
            engine().Destroy(&ads->gameObject());
        }
        RunFrames(1);
        canvas = &plat::CreateCanvas(engine(), "TestCanvas", 50)->gameObject();
        ClearVibrations();
    }
    // The order of the two children matters: tests read the picture as children()[0] and the
    // advertisement badge as children()[1].
    template <class T>
    T* Option(const std::string& name, bool locked) {
        plat::UiImage* image = plat::CreateImage(*canvas, name, {100, 100}, nullptr);
        plat::CreateImage(image->gameObject(), "Picture", {80, 80}, nullptr);
        plat::CreateImage(image->gameObject(), "AdBadge", {30, 30}, nullptr);
        T* button = image->gameObject().template AddComponent<T>();
        // The compile-time test lets this helper also build buttons that do not derive from
        // Select_Button. For those, `locked` has no effect.
        if constexpr (std::is_base_of_v<Select_Button, T>) button->needAD = locked;
        return button;
    }
    // A hud that has no notice object counts as not showing it.
    bool NoAdNoticeShown() { return hud().noAdAvailble && hud().noAdAvailble->activeSelf(); }
    plat::GameObject* canvas = nullptr;
};

// The open option is pressed first so that the marker has a place to stay; a refused press that
// moved it would then be noticed.
TEST_F(ControlsTest, ALockedPendantWithoutAnAdManagerShowsTheNoticeAndSelectsNothing) {
    auto* open = Option<SelectingPandantButton>("Open", false);
    auto* locked = Option<SelectingPandantButton>("Locked", true);
    open->OnSelectButtonPressed();
    plat::UiImage* openImage = open->gameObject().GetComponent<plat::UiImage>();
    EXPECT_EQ(hud().lastOptionImage.get(), openImage);
    EXPECT_EQ(openImage->sprite, hud().selectedItemSprite);
    EXPECT_FALSE(NoAdNoticeShown());

    locked->OnSelectButtonPressed();
    EXPECT_TRUE(NoAdNoticeShown());
    EXPECT_EQ(hud().lastOptionImage.get(), openImage);  // the marker stays where it was
    EXPECT_TRUE(locked->needAD);
    // The refused press vibrates as well: one 35 for the open option and one for the locked
    // option.
    EXPECT_EQ(vibrations(), (std::vector<int>{35, 35}));
}

// A reward goes to the latest option that asked. Two presses make two requests, the first Pay
// unlocks `second`, and the next Pay returns false because nobody is waiting any more, so `first`
// stays locked.
TEST_F(ControlsTest, ALockedOptionAsksForARewardedAdAndTheRewardUnlocksIt) {
    auto* ads = engine().CreateObject("Ads")->AddComponent<RecordingAds>();
    auto* first = Option<SelectingSticker_Holder>("First", true);
    auto* second = Option<SelectingSticker_Holder>("Second", true);
    first->OnSelectButtonPressed();
    second->OnSelectButtonPressed();  // the ad now pays for this one only
    EXPECT_EQ(ads->asked, (std::vector<RewardTypes>{RewardTypes::selectOption, RewardTypes::selectOption}));
    EXPECT_FALSE(NoAdNoticeShown());

    EXPECT_TRUE(RewardedAdPayer::Pay(RewardTypes::selectOption));
    EXPECT_FALSE(second->needAD);
    EXPECT_TRUE(first->needAD);
    EXPECT_FALSE(second->gameObject().children()[1]->activeSelf());  // badge gone
    // Paying completes the selection too: the marker is on `second` without another press.
    EXPECT_EQ(hud().lastOptionImage.get(), second->gameObject().GetComponent<plat::UiImage>());
    EXPECT_FALSE(RewardedAdPayer::Pay(RewardTypes::selectOption));  // paid once
}

// Asking for as many locks as there are eligible options makes a random choice predictable. Five
// locks over indices 1 to 5 must give exactly that set, so a repeated index would leave a gap and
// a wrong one would add 0, 6 or 7.
TEST_F(ControlsTest, RandomLocksAreDistinctWithinTheRangeAndCarryABadge) {
    plat::GameObject* row = &plat::CreateElement(*canvas, "Row", {800, 100})->gameObject();
    for (int i = 0; i < 8; ++i) {
        plat::UiImage* img = plat::CreateImage(*row, "Option", {50, 50}, nullptr);
        img->gameObject().AddComponent<Select_Button>()->id = i;
    }
    auto* panel = canvas->AddComponent<Selecting_UI_Holder>();
    panel->holder = row;
    panel->withAdSprite = plat::MakeSprite(nullptr);
    plat::GameObject* badge = engine().CreateTemplate("AdIcon");
    panel->adIcon = badge;
    panel->SelectRandomLockedAd(2, 5);  // indices 1..5: all of them
    std::set<int> locked;
    for (size_t i = 0; i < row->children().size(); ++i)
        if (row->children()[i]->GetComponent<Select_Button>()->needAD) {
            locked.insert(int(i));
            // The options are created without children, so a count of one means exactly one badge
            // was added.
            EXPECT_EQ(row->children()[i]->children().size(), 1u);
        }
    EXPECT_EQ(locked, (std::set<int>{1, 2, 3, 4, 5}));
    panel->SelectRandomLockedAd(2, 9);  // more than there are: bounded, and said
    EXPECT_EQ(log.CountContaining("9 locks asked, 5 options can take one"), 1);
}

// The panel's state carries through the test: delete_ hides the outer Done and keeps all three
// tools, scale then leaves its own tool and the inner Done, and Done restores the starting layout.
TEST_F(ControlsTest, DecorationModifiersHideWhatTheyShouldAndDoneBringsThemBack) {
    auto* panel = canvas->AddComponent<Decorations_UI_Holder>();
    auto element = [&](const char* n) { return &plat::CreateElement(*canvas, n, {10, 10})->gameObject(); };
    panel->donebutton = element("Done");
    panel->innerdoneButton = element("InnerDone");
    panel->moveButton = element("Move");
    panel->scaleButton = element("Scale");
    panel->rotateButton = element("Rotate");
    // Hidden beforehand, so the check after delete_ shows that this modifier does not bring the
    // inner Done up.
    panel->innerdoneButton->SetActive(false);
    auto* remove = canvas->AddComponent<ModifierButton>();
    remove->decorations_UI_Holder = panel;
    remove->decorationModify = DecorationModify::delete_;
    remove->OnButtonPressed();
    EXPECT_FALSE(panel->donebutton->activeSelf());
    EXPECT_FALSE(panel->innerdoneButton->activeSelf());
    EXPECT_TRUE(panel->moveButton->activeSelf() && panel->scaleButton->activeSelf() &&
                panel->rotateButton->activeSelf());

    panel->OnModefierButtonPressed(DecorationModify::scale);
    EXPECT_TRUE(panel->innerdoneButton->activeSelf());
    EXPECT_TRUE(panel->scaleButton->activeSelf());
    EXPECT_FALSE(panel->moveButton->activeSelf());
    EXPECT_FALSE(panel->rotateButton->activeSelf());
    EXPECT_EQ(panel->modifier, DecorationModify::scale);

    panel->OnDoneButtonPressed();
    EXPECT_TRUE(panel->donebutton->activeSelf());
    EXPECT_FALSE(panel->innerdoneButton->activeSelf());
    EXPECT_TRUE(panel->moveButton->activeSelf() && panel->rotateButton->activeSelf());
}

// Slots fill in the order of pickButtons. With two slots, the first call fills slot 0, moves the
// pulse to slot 1 and returns false; the second fills slot 1 and returns true. A third call
// returns true again and adds the log line, so the result means "full" and not "a flower was
// placed".
TEST_F(ControlsTest, ThePickMoreFrameFillsItsSlotsInTurnAndSaysWhenItIsFull) {
    auto* frame = canvas->AddComponent<PickMoreFlowersFrame>();
    std::vector<CountingPulse*> pulses;
    for (int i = 0; i < 2; ++i) {
        plat::UiImage* slot = plat::CreateImage(*canvas, "Slot", {80, 80}, nullptr);
        auto* b = slot->gameObject().AddComponent<PickFowerButton>();
        b->plusIcon = plat::CreateImage(slot->gameObject(), "Plus", {20, 20}, nullptr);
        b->flowerImage = plat::CreateImage(slot->gameObject(), "Flower", {60, 60}, nullptr);
        // Starts hidden, so finding it active later proves that filling the slot showed it.
        b->flowerImage->gameObject().SetActive(false);
        pulses.push_back(slot->gameObject().AddComponent<CountingPulse>());
        b->pulsingEffect = pulses.back();
        b->mybutton = slot->gameObject().AddComponent<plat::Button>();
        frame->pickButtons.push_back(b);
    }
    frame->collectedSprite = plat::MakeSprite(nullptr);
    frame->ActivateFirstEffect();
    EXPECT_TRUE(pulses[0]->running);

    const plat::SpritePtr flower = plat::MakeSprite(nullptr);
    EXPECT_FALSE(frame->ActivateNextFrame(flower, plat::Color::Red()));
    PickFowerButton& first = *frame->pickButtons[0];
    EXPECT_FALSE(pulses[0]->running);
    EXPECT_TRUE(pulses[1]->running);
    EXPECT_FALSE(first.mybutton->enabled());
    EXPECT_FALSE(first.plusIcon->gameObject().activeSelf());
    EXPECT_TRUE(first.flowerImage->gameObject().activeSelf());
    EXPECT_EQ(first.flowerImage->color, plat::Color::Red());
    EXPECT_EQ(first.gameObject().GetComponent<plat::UiImage>()->sprite, frame->collectedSprite);

    EXPECT_TRUE(frame->ActivateNextFrame(flower, plat::Color::Blue()));
    EXPECT_TRUE(frame->ActivateNextFrame(flower, plat::Color::Blue()));  // full: nothing more
    EXPECT_EQ(log.CountContaining("every slot is already filled"), 1);
}

// The times bracket the fade: 0.35 seconds after Skip the card is almost transparent but still
// active, and by 0.40 it is inactive. Presses are turned off before any frame runs, so the fading
// card cannot be pressed again.
TEST_F(ControlsTest, SkipStopsPressesAtOnceFadesAndHidesTheAdPrompt) {
    plat::UiImage* card = plat::CreatePanel(*canvas, "Prompt", {600, 400}, plat::Color::White());
    auto* group = card->gameObject().AddComponent<plat::CanvasGroup>();
    auto* prompt = card->gameObject().AddComponent<BottleRequireAdPanel>();
    prompt->cv = group;
    prompt->text = plat::CreateText(card->gameObject(), "Header", "", 40, {500, 80});
    prompt->SetHeaderText("More bottles?");
    EXPECT_EQ(prompt->text->text, "More bottles?");
    // With no manager in the scene, the prompt's advertisement button ends in the same notice as a
    // locked option.
    prompt->OnAdButtonPressed();
    EXPECT_TRUE(NoAdNoticeShown());

    prompt->OnSkipButtonPressed();
    EXPECT_FALSE(group->interactable);
    RunSeconds(0.35);
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_NEAR(group->alpha, 0.0f, 0.05f);
    RunSeconds(0.05);
    EXPECT_FALSE(card->gameObject().activeSelf());
    card->gameObject().SetActive(true);  // shown again, it takes presses again
    EXPECT_TRUE(group->interactable);
}

// The list is emptied before each row, so every press must add exactly one entry of its own
// length; a second vibration would fail as surely as a missing one.
TEST_F(ControlsTest, EveryPressVibratesItsOwnLength) {
    auto* arrows = canvas->AddComponent<ArrowsUi_LeftRight>();
    auto* colour = Option<SelectColorbutton>("Colour", false);
    colour->color = plat::Color::Green();
    RunFrames(1);
    EXPECT_EQ(colour->gameObject().children()[0]->GetComponent<plat::UiImage>()->color, plat::Color::Green());
    // None of its icon, image or effect fields are set, so the press has to work without them.
    auto* pick = canvas->AddComponent<PickFowerButton>();
    struct Press {
        const char* what;
        std::function<void()> press;
        int ms;
    };
    const Press presses[] = {
        {"left down", [&] { arrows->OnLeftButton_Down(); }, 40},
        {"left up", [&] { arrows->OnLeftButton_Up(); }, 40},
        {"right down", [&] { arrows->OnRightButton_Down(); }, 40},
        {"right up", [&] { arrows->OnRigthButton_Up(); }, 40},
        {"colour", [&] { colour->OnButtonPressed(); }, 50},
        {"pick", [&] { pick->OnPickButtonPressed(); }, 40},
    };
    for (const Press& p : presses) {
        ClearVibrations();
        p.press();
        EXPECT_EQ(vibrations(), (std::vector<int>{p.ms})) << p.what;
    }
    // The pick press runs after the colour press, so this also shows that it leaves the marker
    // alone.
    EXPECT_EQ(hud().lastOptionImage.get(), colour->gameObject().GetComponent<plat::UiImage>());
}

}  // namespace
