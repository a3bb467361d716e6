// The in-game interface: the four-step progress tracker with its markers, the remaining-work
// counter, the Next, Done and Restart-step buttons, the level restart button, the joystick
// holder, the first-level tutorial overlay, the tap panel, the no-advertisement notice, the
// option selection mark, the second hint hand and the input blocker.
#include "core/GameManager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scene/interface.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/UIManager.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

// Builds the step bar and the work counter, and stores in UIManager what the game changes later.
// The order of names is the order of stateImages: index 0 is Pick and index 3 is Set, so a new or
// moved step must keep both this list and the code that indexes it in agreement.
void BuildTracker(GameObject& root, UIManager& ui) {
    plat::UiImage* bar = plat::CreatePanel(root, "LevelProgress", {720, 150}, kCream, {-40, -110});
    Anchor(bar->gameObject(), {0.5f, 1});
    bar->shadow.enabled = true;
    bar->shadow.offset = {0, -8};
    bar->shadow.color = Color(0.55f, 0.40f, 0.45f, 0.25f);
    ui.levelProgress = &bar->gameObject();
    GameObject& holder = plat::CreateElement(bar->gameObject(), "StateImagesHolder", {700, 150})->gameObject();
    // The group sits on the holder, not on the bar, so its alpha covers the track and discs while
    // the cream background keeps its own.
    ui.stateImagesHolder = holder.AddComponent<plat::CanvasGroup>();
    plat::CreatePanel(holder, "Track", {540, 14}, Color::FromBytes(236, 224, 236), {0, 8})->raycastTarget = false;
    const char* names[] = {"Pick", "Cut", "Polish", "Set"};
    for (int i = 0; i < 4; ++i) {
        // Gives -270, -90, 90 and 270: the outer discs are centred on the two ends of the 540-wide
        // track, which lies at the same height of 8. Another step count needs a new spacing or
        // track length.
        const float x = -270 + 180 * float(i);
        plat::UiImage* disc = plat::CreateImage(holder, std::string("State") + names[i], {92, 92},
                                                uiart::Icon("step_todo"), Color::White(), {x, 8});
        disc->raycastTarget = false;
        // Child 0: the "in progress" marker, a dot under the disc.
        plat::UiImage* marker = plat::CreateImage(disc->gameObject(), "Marker", {22, 22},
                                                  plat::CircleSprite(32), kButter, {0, -58});
        // The dot clears the disc by 1: its centre is 58 below the disc's, and the two radii are
        // 11 and 46.
        marker->raycastTarget = false;
        marker->gameObject().SetActive(false);
        ui.stateImages.push_back(disc);
    }
    // The discs already carry the to-do picture; these two are the ones to swap in as a step
    // starts and ends.
    ui.stateCompleteSprite = uiart::Icon("step_done");
    ui.stateProgressSprite = uiart::Icon("step_now");

    // Remaining work: a ring that fills, with the count inside; shown by the steps that count.
    plat::UiImage* counter = plat::CreateImage(root, "ProgressCounter", {170, 170},
                                               plat::CircleSprite(64), kCream, {-110, -300});
    Anchor(counter->gameObject(), {1, 1});
    // The ring is made of stacked circles: the 150 fill, then the 110 hole over it, leaving a band
    // 20 wide, then the number. Creating the hole before the fill would let the fill cover it.
    ui.counterFillImage = plat::CreateImage(counter->gameObject(), "Fill", {150, 150},
                                            plat::CircleSprite(64), kMint);
    ui.counterFillImage->type = plat::ImageType::Filled;
    ui.counterFillImage->fillAmount = 0;
    plat::CreateImage(counter->gameObject(), "Hole", {110, 110}, plat::CircleSprite(64), kCream);
    ui.remainProgressText = Label(counter->gameObject(), "RemainProgressText", "0", 54, {110, 80});
    counter->gameObject().SetActive(false);
    PopIn(counter->gameObject());
}

// Next and Done share one size and place, so showing both at once would put Done over Next.
// Restart-step stands to their left, measured from the screen's left edge.
void BuildStepButtons(GameObject& root, UIManager& ui) {
    plat::Button* next = LabelButton(root, "NextButton", "Next", {500, 160}, kMint, {0, 330}, {0.5f, 0});
    next->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnNextButtonPressed);
    next->gameObject().SetActive(false);
    PopIn(next->gameObject());
    ui.nextButton = &next->gameObject();

    plat::Button* done = LabelButton(root, "DoneButton", "Done", {500, 160}, kButter, {0, 330}, {0.5f, 0});
    done->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnDoneButtonPressed);
    done->gameObject().SetActive(false);
    PopIn(done->gameObject());
    ui.doneButton = &done->gameObject();

    plat::Button* restartStep = IconButton(root, "RestartStepButton", "restart", 150, kRose, {130, 330}, {0, 0});
    restartStep->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnRestartStepButtonPressed);
    restartStep->gameObject().SetActive(false);
    PopIn(restartStep->gameObject());
    ui.restartStepButton = &restartStep->gameObject();

    // Unlike the buttons above, this one starts visible. It hangs under the counter on the right:
    // the counter ends 385 below the top edge and this begins at 420.
    plat::Button* restart = IconButton(root, "RestartButton", "reload", 120, kLavender, {-90, -480}, {1, 1});
    // The manager is looked up at each press, so it need not exist while the interface is being
    // built; with none present the press does nothing.
    restart->AddListener([] {
        if (GameManager* game = GameManager::instance.get()) game->OnRestartLevel();
    });
    ui.restartButton = &restart->gameObject();
}

// Everything made here starts hidden, and whoever shows a piece has to activate it through its
// UIManager field.
void BuildOverlays(GameObject& root, UIManager& ui) {
    GameObject& stick = plat::CreateElement(root, "JoyStickHolder", {340, 340}, {0, 560}, {0.5f, 0}, {0.5f, 0})->gameObject();
    plat::CreateJoystick(stick, "Joystick", 300);
    stick.SetActive(false);
    ui.joyStickHolder = &stick;

    plat::UiImage* tutorial = plat::CreatePanel(root, "TutorialBlackImage", {980, 260},
                                                Color(0.16f, 0.10f, 0.20f, 0.78f), {0, -150});
    // The panel takes no touches itself, so it does not block a tap meant for the diamond the text
    // speaks of.
    tutorial->raycastTarget = false;
    ui.tutorialBlackImage = &tutorial->rectTransform();
    ui.tutorialBlackText = Label(tutorial->gameObject(), "TutorialBlackText",
                                 "Tap the sparkling diamond!", 56, {920, 220}, {0, 0}, Color::White());
    tutorial->gameObject().SetActive(false);

    // Low, where Done stands (they are never shown together): above it sits what it opens or
    // seats, such as the piece in its box that "Attach!" fits the diamonds into.
    plat::Button* tap = LabelButton(root, "TapToOpenPanel", "", {620, 150}, kSky, {0, 330}, {0.5f, 0});
    tap->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnTapToOpenPressed);
    plat::CreateImage(tap->gameObject(), "Hand", {100, 100}, uiart::Icon("hand"), Color::White(), {-230, 0})
        ->raycastTarget = false;
    // The button's own label is left empty because this separate text holds the changing caption.
    // It spans -170 to 270, just right of the hand, which ends at -180.
    ui.tapToOpenText = Label(tap->gameObject(), "TapToOpenText", "Tap to open", 56, {440, 120}, {50, 4},
                             Color::White());
    tap->gameObject().SetActive(false);
    PopIn(tap->gameObject());
    ui.tapToOpenPanel = &tap->gameObject();

    plat::UiImage* noAd = plat::CreatePanel(root, "NoAdAvailble", {780, 150}, Color::FromBytes(90, 70, 110), {0, 260});
    Label(noAd->gameObject(), "Text", "No video right now - try again soon!", 44, {740, 120}, {0, 2},
          Color::White());
    // Flattened to zero height, so activating the notice is not enough to make it visible: its
    // vertical scale must also be raised.
    noAd->transform().SetLocalScale({1, 0, 1});
    noAd->gameObject().SetActive(false);
    ui.noAdAvailble = &noAd->gameObject();

    plat::UiImage* select = plat::CreateImage(root, "SelectImage", {64, 64}, plat::CircleSprite(32), kMint);
    plat::CreateImage(select->gameObject(), "Check", {44, 44}, uiart::Icon("check"))->raycastTarget = false;
    // Mark and check both ignore touches, so an option lying under them can still be pressed. No
    // position is given here; the mark has to be moved onto the chosen option.
    select->raycastTarget = false;
    select->gameObject().SetActive(false);
    ui.selectImage = &select->rectTransform();

    plat::UiImage* hand = plat::CreateImage(root, "SecondHandHolder", {150, 150}, uiart::Icon("hand"));
    hand->raycastTarget = false;
    hand->gameObject().SetActive(false);
    ui.secondHandHolder = &hand->gameObject();
}

}  // namespace

// The overlays come last so that they are drawn over the tracker and the step buttons. Right after
// this call only the step bar and the level restart button are active under the root.
void BuildInGameInterface(plat::Engine&, UIManager& ui, GameObject& inGameRoot) {
    BuildTracker(inGameRoot, ui);
    BuildStepButtons(inGameRoot, ui);
    BuildOverlays(inGameRoot, ui);
}

}  // namespace scene
