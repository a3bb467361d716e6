/*
 * Connects the scene's buttons, labels and panels to the managers that do the work: presses are
 * passed to the level, game, advertisement or rewards object, and calls coming back show, hide or
 * relabel parts of the screen. Those objects are looked up at the moment of use and left out when
 * absent, as are unset scene references. Whatever takes time, such as the fades, the short notice
 * and the delayed Next button, runs as a sequence that tests its references or flags again after
 * waiting. openedPanel is the state shared with the settings drop-down, which reads it on opening
 * and sets it through OpenedPanel.
 */
#include "screens/UIManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "customer/CustomerOrderPanel.h"
#include "customer/CustomerRequirment_UI.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/particles/particle_system.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/AudioManagerMain.h"
#include "screens/Canvas_ScreenSpaceManager.h"

plat::InstanceSlot<UIManager> UIManager::instance;
// Static, so the last amount shown outlives this object and can be read without an instance.
int UIManager::currentCoinsAmount = 0;

namespace {

// Ignores an unset reference, which lets the callers below name optional scene parts without a
// check of their own.
void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const plat::Ref<plat::UiText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

plat::PlatformServices& Services(plat::Engine& engine) {
    return engine.Service<plat::PlatformServices>();
}

// Both ends are white and differ only in alpha, so blending between them changes the cover's
// opacity without tinting it.
constexpr plat::Color kOpaqueWhite{1, 1, 1, 1};
constexpr plat::Color kClearWhite{1, 1, 1, 0};

}  // namespace

// ---------------------------------------------------------------- lifecycle

void UIManager::Awake() {
    // The first instance keeps the slot. A second one destroys its own object and returns before
    // it can claim the two roles below.
    if (!instance.Claim(this)) {
        engine().Destroy(&gameObject());
        return;
    }
    current.Claim(this);
    // From here on a paid restartstep reward is delivered to OnRewardedAdPaid of this object.
    RewardedAdPayer::Claim(RewardTypes::restartstep, this);
}

// Gives back the three claims made in Awake, so that later lookups do not reach a destroyed
// object.
void UIManager::OnDestroy() {
    instance.Release(this);
    current.Release(this);
    RewardedAdPayer::Release(RewardTypes::restartstep, this);
}

// The scene opens under a white cover that clears, the counterpart of the fade to white in
// NextLevel.
void UIManager::Start() { StartSequence(FadeOut()); }

// ---------------------------------------------------------------- start of a level

void UIManager::EnableCustomerRequirment() {
    Vibration::Vibrate(50);
    if (customerOrderPanel) customerOrderPanel->gameObject().SetActive(true);
}

// Does the immediate half of starting a level: the game manager is told and the holders are
// swapped in this call, while StartGamePressed starts the level itself 0.1 s later. Code that runs
// in between sees the game panel open but the level not yet playing.
void UIManager::OnStartGamePressed(bool keepPanel) {
    // Set directly together with canRotate, giving the same result as
    // OpenedPanel(PanelType::game). The settings drop-down relies on this value to know that it
    // was opened during a level.
    openedPanel = PanelType::game;
    if (CameraRigSwipes* rig = CameraRigSwipes::current.get()) rig->canRotate = false;
    if (GameManager* game = GameManager::instance.get()) game->StartButtonPressed();
    SetMarker(0, true);
    StartSequence(StartGamePressed(keepPanel));
    Show(inGameHolder, true);
    Show(startGameHolder, false);
    if (customerREquirment_UI) customerREquirment_UI->gameObject().SetActive(false);
    // A canvas assigned in the scene wins; otherwise the one on this object is found once and
    // kept.
    if (!canvas) canvas = gameObject().GetComponent<plat::Canvas>();
    if (canvas) canvas->renderMode = plat::CanvasRenderMode::ScreenSpaceOverlay;
    // Paired with GameFinished in ShowEndScreenShare.
    Services(engine()).publisher().GameStarted();
}

// With keepPanel true the requirement panel's HidePanel is not called; everything else is the
// same.
plat::Sequence UIManager::StartGamePressed(bool keepPanel) {
    co_await plat::Seconds(0.1);
    if (LevelManager* level = LevelManager::instance.get()) level->StartLevelPlaying();
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("pop");
    Vibration::Vibrate(45);
    if (!keepPanel && customerREquirment_UI) customerREquirment_UI->HidePanel();
}

// ---------------------------------------------------------------- routed buttons

void UIManager::OnNextButtonPressed() {
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// A press starts a hand-over, so it switches its button off first: a second tap before the
// next step has set up must not reach that step. The step switches Done on again when its own
// result may be accepted.
void UIManager::OnDoneButtonPressed() {
    DeActivateDoneButton();
    if (LevelManager* level = LevelManager::instance.get()) level->OnDoneButtonPressed();
}

void UIManager::OnRestartStepButtonPressed() {
    if (LevelManager* level = LevelManager::instance.get()) level->OnRestartStepButtonPressed();
}

// Only asks for the advertisement. The restart itself comes later, through OnRewardedAdPaid, so
// without a manager the step is left as it is and a warning is logged.
void UIManager::OnRestartStepButtonPressedwithads() {
    if (RewardedAdRequests* ads = RewardedAdRequests::current.get())
        ads->ShowRewardedAd(RewardTypes::restartstep);
    else
        plat::LogWarning("No advertisement manager for the step restart");
}

// Takes the same path as the free restart button and ignores other reward types.
void UIManager::OnRewardedAdPaid(RewardTypes reward) {
    if (reward == RewardTypes::restartstep) OnRestartStepButtonPressed();
}

void UIManager::OnTapToOpenPressed() {
    // Hidden before the level is told, because the level may answer by showing the panel again; in
    // the other order that new prompt would be switched off.
    Show(tapToOpenPanel, false);
    if (LevelManager* level = LevelManager::instance.get()) level->TapToActionPressed();
}

void UIManager::OnDailyRewardPressed() {
    if (DailyRewardsOpener* rewards = DailyRewardsOpener::current.get())
        rewards->OnOpenButtonPressed();
    else
        plat::LogWarning("No daily rewards in this scene");
}

// ---------------------------------------------------------------- labels and counters

void UIManager::UpdateCoinsText(int value) {
    currentCoinsAmount = value;
    for (const auto& text : coinsText) SetText(text, std::to_string(value));
}

// Turns the running customer number into a day and a row of pictures. Day 1 has two customers and
// later days change at each multiple of three, so 3 to 5 read "Day 2" and 6 to 8 read "Day 3".
void UIManager::ChangeLevelNumber(int n) {
    for (const auto& text : levelNumberText) SetText(text, "Customer " + std::to_string(n));
    // Stops at the end of the list and skips empty entries. It only sets the completed picture and
    // never takes it back, so images beyond the count keep the one they have.
    auto mark = [this](int count) {
        for (int i = 0; i < count && i < int(customerImages.size()); ++i)
            if (plat::UiImage* image = customerImages[size_t(i)].get())
                image->sprite = completeCustomerSprite;
    };
    if (n == 1 || n == 2) {
        SetText(dayCountText, "Day 1");
        mark(n);
        // The first day has just two customers, so the third picture is removed.
        if (customerImages.size() > 2 && customerImages[2])
            customerImages[2]->gameObject().SetActive(false);
        return;
    }
    // For n = 7, q is 2: the label reads "Day 3" and 7 - 6 = 1 picture is marked. The max keeps
    // the label at "Day 1" or above even for a negative n.
    const int q = n / 3;
    SetText(dayCountText, "Day " + std::to_string(std::max(1, q + 1)));
    mark(n == 3 * q ? 3 : std::clamp(n - 3 * q, 0, 3));
}

// The marker is the first child of a state image. An index outside the list, an unset image or one
// without children is skipped, so callers need not know how many steps the scene shows.
void UIManager::SetMarker(int image, bool shown) {
    if (image < 0 || image >= int(stateImages.size()) || !stateImages[size_t(image)]) return;
    const auto& children = stateImages[size_t(image)]->gameObject().children();
    if (!children.empty()) children.front()->SetActive(shown);
}

void UIManager::ChangeProgressState(int value) {
    Vibration::Vibrate(75);
    // Values 0 and 1 both finish the first image, 2 the second and 3 the third. Any other value
    // leaves done at -1 and the pictures alone, though the vibration and the holder's alpha still
    // apply.
    int done = -1;
    if (value == 0 || value == 1) done = 0;
    else if (value == 2) done = 1;
    else if (value == 3) done = 2;
    // Needs a following image to hand over to. With value 2, image 1 becomes complete and loses
    // its marker while image 2 goes into progress and gains one; with only three images, value 3
    // changes nothing because 2 + 1 is not below 3.
    if (done >= 0 && done + 1 < int(stateImages.size())) {
        if (plat::UiImage* finished = stateImages[size_t(done)].get())
            finished->sprite = stateCompleteSprite;
        SetMarker(done, false);
        if (plat::UiImage* next = stateImages[size_t(done + 1)].get())
            next->sprite = stateProgressSprite;
        SetMarker(done + 1, true);
    }
    if (stateImagesHolder) stateImagesHolder->alpha = 1.0f;
}

// Switches the label's parent rather than the label, so whatever sits beside the number goes with
// it.
void UIManager::SetProgessTrackerActive(bool active) {
    if (!remainProgressText) return;
    if (plat::GameObject* parent = remainProgressText->gameObject().parent())
        parent->SetActive(active);
}

// A count below zero is shown as 0, while the fill value is passed on unchanged.
void UIManager::SetProgressTrackValues(int remainCount, float fillValue) {
    SetText(remainProgressText, std::to_string(std::max(remainCount, 0)));
    SetProressFillValue(fillValue);
}

void UIManager::SetProressFillValue(float fillValue) {
    if (counterFillImage) counterFillImage->fillAmount = fillValue;
}

void UIManager::SetAvatarImage(const std::string& picture) {
    if (endScreenShoot_UI) endScreenShoot_UI->SetSprite(picture);
    if (customerREquirment_UI) customerREquirment_UI->SetAvatarImage(picture);
}

void UIManager::SetAvatarName(const std::string& name) {
    if (endScreenShoot_UI) endScreenShoot_UI->SetAvatarName(name);
}

void UIManager::SetResultPhotoPercentage(int count) {
    if (endScreenShoot_UI) endScreenShoot_UI->SetPercentageValue(count);
}

// ---------------------------------------------------------------- step buttons

void UIManager::ActivateDoneButton() { Show(doneButton, true); }
void UIManager::DeActivateDoneButton() { Show(doneButton, false); }
void UIManager::ActivateNextButton() { Show(nextButton, true); }

// The flag also cancels a delayed show that is still waiting; hiding the button alone would let
// WaitNextButton bring it back.
void UIManager::DeActivateNextButton() {
    deavtivateNextButtonCalled = true;
    Show(nextButton, false);
}

// Clears the flag first, so a hide made before this call does not count against it. With a time of
// 2 and DeActivateNextButton called after 1 s, the wait ends, finds the flag set and leaves the
// button hidden.
void UIManager::WaitActivateNextButton(float time) {
    deavtivateNextButtonCalled = false;
    StartSequence(WaitNextButton(time));
}

plat::Sequence UIManager::WaitNextButton(float time) {
    co_await plat::Seconds(time);
    if (!deavtivateNextButtonCalled) Show(nextButton, true);
}

// Null when no Next button is assigned, so callers have to test the result.
plat::RectTransform* UIManager::GetNextButtonRect() const {
    return nextButton ? nextButton->GetComponent<plat::RectTransform>() : nullptr;
}

void UIManager::ChangeRestartButtonState(bool shown) { Show(restartStepButton, shown); }

// ---------------------------------------------------------------- panels and small effects

void UIManager::ShowEndScreenShare() {
    Show(screenShareEndPanel, true);
    Show(levelProgress, false);
    Services(engine()).publisher().GameFinished(0);
}

// Wraps the whole texture: one of 512 by 1024 gives the rectangle 0, 0, 512, 1024. A null texture
// leaves the earlier background in place.
void UIManager::ChangeEndScreenBG(const plat::TexturePtr& texture) {
    if (!endBG || !texture) return;
    endBG->sprite = plat::Sprite::Create(
        texture, plat::RectF{0, 0, float(texture->width()), float(texture->height())},
        plat::Vec2(0.0f));
}

// Requests made while the notice is already on screen are dropped, so two sequences never scale it
// at once.
void UIManager::ShowNoAdPanel() {
    if (noAdPanelActive || !noAdAvailble) return;
    StartSequence(NoAdPanel());
}

// Grows the notice for 0.25 s, leaves it up until 0.8 s, then shrinks it for 0.25 s. The last wait
// of 0.26 s is slightly longer than the shrink, so the object is switched off only after it has
// closed, about 1.06 s after the start.
plat::Sequence UIManager::NoAdPanel() {
    noAdPanelActive = true;
    plat::Ref<plat::GameObject> notice = noAdAvailble;
    notice->SetActive(true);
    plat::TweenScaleY(*notice, 1.0f, 0.25f);
    co_await plat::Seconds(0.8);
    // The notice may have been destroyed during a wait, so it is tested after each one; the flag
    // is cleared at the end in either case.
    if (notice) plat::TweenScaleY(*notice, 0.0f, 0.25f);
    co_await plat::Seconds(0.26);
    if (notice) notice->SetActive(false);
    noAdPanelActive = false;
}

void UIManager::EnableRequireAdPanel(const std::string& header) {
    if (!bottleRequireAdPanel) return;
    // The header is set before the panel is activated, so the panel does not appear with the
    // previous text.
    bottleRequireAdPanel->SetHeaderText(header);
    bottleRequireAdPanel->gameObject().SetActive(true);
}

void UIManager::ActivateTapToOpen() { Show(tapToOpenPanel, true); }

// Replaces the prompt's text before showing it; the overload without an argument shows whatever
// text is already there.
void UIManager::ActivateTapToOpen(const std::string& text) {
    SetText(tapToOpenText, text);
    Show(tapToOpenPanel, true);
}

void UIManager::ChangePandantState(bool shown) { Show(selectPandantPanel, shown); }
void UIManager::ChangeModifierSelctionMenu(bool shown) { Show(modifierSelctionMenu, shown); }
void UIManager::ChangeArrowSelectState(bool shown) { Show(arrowSelectMenu, shown); }
void UIManager::SetStartGameHolderState(bool shown) { Show(startGameHolder, shown); }
void UIManager::EnableArrowButtons() { Show(bottomArrows, true); }
void UIManager::DisableArrowButtons() { Show(bottomArrows, false); }

void UIManager::ShowSecondHandHolder(plat::Vec2 anchoredPosition) {
    if (!secondHandHolder) return;
    secondHandHolder->SetActive(true);
    plat::EnsureRectTransform(*secondHandHolder).SetAnchoredPosition(anchoredPosition);
}

void UIManager::PlayWiteExplosion() {
    if (explostionWhite) explostionWhite->Play();
}

void UIManager::ActivateUIBlockerState(bool shown) { Show(blockerImage, shown); }

void UIManager::DisableRestartAndSettings() {
    Show(restartButton, false);
    Show(settingsButton, false);
}

void UIManager::DisableForFirstLevel() { Show(shopButton, false); }

// Moves the selection from the previous item image to this one: the old image gets the normal
// sprite back and the marker is attached to the new one. The new image's own sprite is left to the
// caller. Picking the same image again does nothing, which keeps its sprite from being reset.
void UIManager::ReturnLastNormalImage(plat::UiImage* image) {
    if (!image || image == lastOptionImage.get()) return;
    if (plat::UiImage* previous = lastOptionImage.get()) previous->sprite = normalItemSprite;
    lastOptionImage = image;
    if (plat::RectTransform* marker = selectImage.get()) {
        marker->gameObject().SetActive(true);
        marker->transform().SetParent(&image->transform(), false);
        // Equal anchors at (1, 0) with a zero offset pin the marker to that corner of the picked
        // image, whatever the image's size.
        marker->SetAnchors(plat::Vec2(1, 0), plat::Vec2(1, 0));
        marker->SetAnchoredPosition(plat::Vec2(0.0f));
        marker->ApplyChain();
    }
}

// One flag drives both directions, so entering and leaving the shop stay exact opposites: true
// shows the shop buttons and hides the start button, the extra buttons, the settings button and
// the character, and false reverses each of them.
void UIManager::SetShopState(bool inShop) {
    Vibration::Vibrate(40);
    Show(mainUIExtraButtonsHolder, !inShop);
    Show(startGameButton, !inShop);
    Show(shopButtonHolders, inShop);
    if (Canvas_ScreenSpaceManager* corner = Canvas_ScreenSpaceManager::instance.get())
        corner->ChangeSettingsButtonPressed(!inShop);
    if (LevelManager* level = LevelManager::instance.get()) level->SetCharcterState(!inShop);
}

void UIManager::OnShopButtonPressed() { SetShopState(true); }
void UIManager::OnShopBackButtonPressed() { SetShopState(false); }

void UIManager::OnButtonPressed() {
    Vibration::Vibrate(35);
    plat::PlatformServices& services = Services(engine());
    // A configured address wins; otherwise the notice shipped with the game.
    const std::string& url = services.settings().privacyPolicyUrl;
    if (url.empty()) {
        services.browser().OpenShippedPage("privacy.html");
        return;
    }
    services.browser().Open(url);
}

// Swiping the camera is allowed on the main panel only. Opening the settings therefore freezes it,
// and closing them frees it again only if the panel given back is main.
void UIManager::OpenedPanel(PanelType value) {
    openedPanel = value;
    if (CameraRigSwipes* rig = CameraRigSwipes::current.get())
        rig->canRotate = value == PanelType::main;
}

// ---------------------------------------------------------------- fades

plat::Sequence UIManager::FadeOut() {
    plat::Ref<plat::UiImage> fade = fadeImage;
    if (!fade) co_return;
    fade->gameObject().SetActive(true);
    // The first pass runs with t = 0 before any wait, so the cover is fully white from the start.
    // The blend factor is 2 * t: at 0.25 s the cover is half clear, at 0.5 s it is gone, and min
    // holds the factor at 1 when a long frame overshoots.
    for (float t = 0;; t += plat::Time::deltaTime()) {
        // Tested on every pass, because the image can be destroyed between frames.
        if (!fade) co_return;
        fade->color = plat::Color::Lerp(kOpaqueWhite, kClearWhite, std::min(1.0f, 2 * t));
        // Checked after the colour is set, so the last pass draws the cover fully clear before it
        // is switched off.
        if (t >= 0.5f) {
            fade->gameObject().SetActive(false);
            co_return;
        }
        co_await plat::NextFrame();
    }
}

// The reverse of FadeOut with the same timing, except that the image stays active and white at the
// end, keeping the screen covered while the next scene loads.
plat::Sequence UIManager::FadeIN() {
    plat::Ref<plat::UiImage> fade = fadeImage;
    if (!fade) co_return;
    fade->gameObject().SetActive(true);
    for (float t = 0;; t += plat::Time::deltaTime()) {
        if (!fade) co_return;
        fade->color = plat::Color::Lerp(kClearWhite, kOpaqueWhite, std::min(1.0f, 2 * t));
        if (t >= 0.5f) co_return;
        co_await plat::NextFrame();
    }
}

void UIManager::FadeINCall() { StartSequence(FadeIN()); }

void UIManager::LoadNextLevel() { StartSequence(NextLevel()); }

// Waits for the whole fade, so the reload happens behind a white screen. Without a fade image
// FadeIN returns at once and the reload follows directly.
plat::Sequence UIManager::NextLevel() {
    co_await FadeIN();
    if (GameManager* game = GameManager::instance.get()) game->OnRestartLevel();
}

// ---------------------------------------------------------------- fields

void UIManager::Fields(plat::FieldVisitor& f) {
    // The base class visits its own fields first; the list after it adds those of this class,
    // including run-time state such as openedPanel and the two flags.
    LevelInterface::Fields(f);
    f("openedPanel", openedPanel)("coinsText", coinsText)("inGameHolder", inGameHolder)(
        "startGameHolder", startGameHolder)("levelNumberText", levelNumberText)(
        "dayCountText", dayCountText)("customerImages", customerImages)(
        "secondHandHolder", secondHandHolder)("bottleRequireAdPanel", bottleRequireAdPanel)(
        "noAdAvailble", noAdAvailble)("colorSizeSelectPanel", colorSizeSelectPanel)(
        "colorFlowersPanel", colorFlowersPanel)("pickMoreFlowersFrame", pickMoreFlowersFrame)(
        "shopButtonHolders", shopButtonHolders)("startGameButton", startGameButton)(
        "joyStickHolder", joyStickHolder)("tutorialBlackImage", tutorialBlackImage)(
        "tutorialBlackText", tutorialBlackText)("levelProgress", levelProgress)(
        "stateImagesHolder", stateImagesHolder)("stateImages", stateImages)(
        "counterFillImage", counterFillImage)("remainProgressText", remainProgressText)(
        "nextButton", nextButton)("doneButton", doneButton)("restartStepButton",
                                                             restartStepButton)(
        "selectImage", selectImage)("fadeImage", fadeImage)("explostionWhite", explostionWhite)(
        "canvas", canvas)("screenShareEndPanel", screenShareEndPanel)("endBG", endBG)(
        "endScreenShoot_UI", endScreenShoot_UI)("selectPandantPanel", selectPandantPanel)(
        "modifierSelctionMenu", modifierSelctionMenu)("tapToOpenPanel", tapToOpenPanel)(
        "tapToOpenText", tapToOpenText)("arrowSelectMenu", arrowSelectMenu)(
        "restartButton", restartButton)("settingsButton", settingsButton)("shopButton",
                                                                           shopButton)(
        "bottomArrows", bottomArrows)("blockerImage", blockerImage)("lastOptionImage",
                                                                     lastOptionImage)(
        "noAdPanelActive", noAdPanelActive)("deavtivateNextButtonCalled",
                                            deavtivateNextButtonCalled);
}
