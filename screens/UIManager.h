#pragma once
// The screen-space interface of the game scene: the home screen with its start and shop
// buttons, the in-game interface with the step progress tracker and the Next, Done and
// Restart-step buttons, coin counters, level and day labels, the white fade between levels and
// the panels the crafting steps open and close. Interface buttons reach the level manager
// through here, and other parts find the interface objects they need here.
#include <string>
#include <vector>

#include "core/LevelInterface.h"
#include "platform/core/instance_slot.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"
#include "screens/HudPartners.h"
#include "screens/PanelType.h"

namespace plat {
class UiText;
class UiImage;
class RectTransform;
class CanvasGroup;
class Canvas;
class ParticleSystem;
}  // namespace plat

class UIManager : public LevelInterface, public RewardedAdPayer {
    PLAT_COMPONENT(UIManager)
public:
    static plat::InstanceSlot<UIManager> instance;

    PanelType openedPanel = PanelType::main;
    std::vector<plat::Ref<plat::UiText>> coinsText;
    // inGame_CustomerRequirements, customerOrderPanel, satsficationBar, customerREquirment_UI
    // and mainUIExtraButtonsHolder are the level interface's fields.
    plat::Ref<plat::GameObject> inGameHolder;
    plat::Ref<plat::GameObject> startGameHolder;
    std::vector<plat::Ref<plat::UiText>> levelNumberText;
    plat::Ref<plat::UiText> dayCountText;
    std::vector<plat::Ref<plat::UiImage>> customerImages;  // three marks
    plat::SpritePtr completeCustomerSprite;
    plat::Ref<plat::GameObject> secondHandHolder;
    plat::Ref<RequireAdPanelView> bottleRequireAdPanel;
    plat::Ref<plat::GameObject> noAdAvailble;
    plat::Ref<plat::GameObject> colorSizeSelectPanel, colorFlowersPanel, pickMoreFlowersFrame;
    plat::Ref<plat::GameObject> shopButtonHolders;
    plat::Ref<plat::GameObject> startGameButton;
    plat::Ref<plat::GameObject> joyStickHolder;
    plat::Ref<plat::RectTransform> tutorialBlackImage;
    plat::Ref<plat::UiText> tutorialBlackText;
    plat::Ref<plat::GameObject> levelProgress;
    plat::Ref<plat::CanvasGroup> stateImagesHolder;
    std::vector<plat::Ref<plat::UiImage>> stateImages;  // four; child 0 is the marker
    plat::SpritePtr stateCompleteSprite, stateProgressSprite;
    plat::Ref<plat::UiImage> counterFillImage;
    plat::Ref<plat::UiText> remainProgressText;
    plat::Ref<plat::GameObject> nextButton, doneButton, restartStepButton;
    plat::SpritePtr selectedItemSprite, normalItemSprite;
    plat::Ref<plat::RectTransform> selectImage;
    plat::Ref<plat::UiImage> fadeImage;
    plat::Ref<plat::ParticleSystem> explostionWhite;
    plat::Ref<plat::Canvas> canvas;
    plat::Ref<plat::GameObject> screenShareEndPanel;
    plat::Ref<plat::UiImage> endBG;
    plat::Ref<ResultPhotoView> endScreenShoot_UI;
    plat::Ref<plat::GameObject> selectPandantPanel;
    plat::Ref<plat::GameObject> modifierSelctionMenu;
    plat::Ref<plat::GameObject> tapToOpenPanel;
    plat::Ref<plat::UiText> tapToOpenText;
    plat::Ref<plat::GameObject> arrowSelectMenu;
    plat::Ref<plat::GameObject> restartButton, settingsButton, shopButton;
    plat::Ref<plat::GameObject> bottomArrows;
    plat::Ref<plat::GameObject> blockerImage;  // may be absent
    static int currentCoinsAmount;
    plat::Ref<plat::UiImage> lastOptionImage;
    bool noAdPanelActive = false;
    bool deavtivateNextButtonCalled = false;

    // ---- start of a level
    void EnableCustomerRequirment();
    void OnStartGamePressed(bool keepPanel) override;

    // ---- buttons routed to the level manager
    void OnNextButtonPressed();
    void OnDoneButtonPressed();
    void OnRestartStepButtonPressed();
    void OnRestartStepButtonPressedwithads();
    // The rewarded advertisement asked for by the button above has paid: restart the step.
    void OnRewardedAdPaid(RewardTypes reward) override;
    void OnTapToOpenPressed();
    void OnDailyRewardPressed();

    // ---- labels and counters
    void UpdateCoinsText(int value) override;
    void ChangeLevelNumber(int n) override;
    void ChangeProgressState(int value) override;
    void SetProgessTrackerActive(bool active);
    void SetProgressTrackValues(int remainCount, float fillValue);
    void SetProressFillValue(float fillValue);
    void SetAvatarImage(const std::string& picture) override;
    void SetAvatarName(const std::string& name) override;
    void SetResultPhotoPercentage(int count) override;

    // ---- step buttons
    void ActivateDoneButton();
    void DeActivateDoneButton();
    void ActivateNextButton();
    void DeActivateNextButton();
    void WaitActivateNextButton(float time);
    plat::RectTransform* GetNextButtonRect() const;
    plat::RectTransform* ReturnNextButtonTrans() const { return GetNextButtonRect(); }
    void ChangeRestartButtonState(bool shown);

    // ---- panels and small effects
    void ShowEndScreenShare() override;
    void ChangeEndScreenBG(const plat::TexturePtr& texture);
    void ShowNoAdPanel() override;
    void EnableRequireAdPanel(const std::string& header);
    void ActivateTapToOpen();
    void ActivateTapToOpen(const std::string& text);
    void ChangePandantState(bool shown);
    void ChangeModifierSelctionMenu(bool shown);
    void ChangeArrowSelectState(bool shown);
    void SetStartGameHolderState(bool shown);
    void EnableArrowButtons();
    void DisableArrowButtons();
    void ShowSecondHandHolder(plat::Vec2 anchoredPosition);
    void PlayWiteExplosion();
    void ActivateUIBlockerState(bool shown);
    void DisableRestartAndSettings();
    void DisableForFirstLevel();
    void ReturnLastNormalImage(plat::UiImage* image);
    void OnShopButtonPressed();
    void OnShopBackButtonPressed();
    // The privacy-policy button.
    void OnButtonPressed();

    // ---- the opened panel; writing it lets the camera look around only on the home screen
    PanelType OpenedPanel() const { return openedPanel; }
    void OpenedPanel(PanelType value);

    // ---- fades and the next level
    void FadeINCall();
    void LoadNextLevel();

    // ---- entry points that do nothing
    void FortuneWheelDoubleCoinCallBack() {}
    void DoubleCoinsRewardReturn() {}
    void AddCoinsAmount(int) {}
    void OnShowVideoToDoubleCoins() {}
    void ShowDailyRewardReady() {}
    void DailyRewardNotReady() {}
    void OnLeftArrowPressed() {}
    void OnRightArrowPressed() {}
    void OnArrowReleased() {}
    void ChangeDecorationPanelState(bool) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence StartGamePressed(bool keepPanel);
    plat::Sequence WaitNextButton(float time);
    plat::Sequence NoAdPanel();
    plat::Sequence FadeOut();
    plat::Sequence FadeIN();
    plat::Sequence NextLevel();
    void SetMarker(int image, bool shown);
    void SetShopState(bool inShop);
};
