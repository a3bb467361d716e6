#pragma once
// The end-of-level screen: rates the work with stars and a rating picture, shows the coins
// earned and a likes count, photographs the finished piece inside an on-screen frame, asks
// whether to keep the photo in the home gallery, shows prize progress, shares the screen, and
// leads to the next level through a plain button (with an interstitial) or a rewarded one.
//
// Payments, in the order the flow makes them: the keep-photo question pays the level's coins
// when it is asked, the first really successful share pays them once per installation, and the
// next-level buttons pay them as the next level loads.
//
// Photo files are written off the frame (screens/PhotoFiles.h); a photo counts in the gallery
// only once its file is complete, and the next level loads only after pending writes finish.
#include <memory>
#include <string>
#include <vector>

#include "core/LevelEndScreen.h"
#include "platform/render/texture.h"
#include "platform/services/share.h"
#include "platform/ui/sprite.h"
#include "screens/FinalInterfaceScreen.h"
#include "screens/HudPartners.h"

namespace plat {
class UiImage;
class UiText;
class RectTransform;
class Canvas;
class Camera;
class Button;
}  // namespace plat

namespace photofiles {
class PngWrite;
}

class EndScreenShoot_UI;
class EndPrize_UI;

class ScreenShareEndPanel : public LevelEndScreen, public FinalInterfaceScreen, public RewardedAdPayer {
    PLAT_COMPONENT(ScreenShareEndPanel)
public:
    static plat::InstanceSlot<ScreenShareEndPanel> ins;

    plat::Ref<EndScreenShoot_UI> endScreenShoot_UI;
    plat::Ref<plat::GameObject> previrwUIHolder;
    plat::Ref<plat::RectTransform> screenRect;
    float fovFirstCapture = 50;
    plat::Ref<plat::GameObject> finalUIHolder;
    plat::Ref<plat::RectTransform> preiviewHolder;
    plat::Ref<plat::GameObject> coinsHolder, buttonsHolder, shareButtonHolder;
    plat::Ref<plat::GameObject> finalTray;  // the backdrop of the final part (off in the share picture)
    plat::Ref<plat::UiImage> previewImage;
    plat::Ref<plat::Canvas> canvas;
    plat::Ref<plat::UiImage> avatarImage;
    plat::Ref<plat::UiText> likesText;
    plat::Ref<plat::GameObject> shareMoneyIcon;
    plat::Ref<plat::GameObject> collectCoins;
    plat::Ref<plat::GameObject> nextLevelButtonsHolder;
    plat::Ref<plat::GameObject> saveDiscardPanel;
    plat::Ref<plat::Button> saveButton;
    std::vector<plat::Ref<plat::UiText>> earnedValueText;
    std::vector<plat::Ref<plat::UiImage>> starsImages;  // three
    plat::Ref<plat::UiImage> textStateImage;
    plat::SpritePtr starEmpty, starFull;
    std::vector<plat::SpritePtr> textSatateSprites;  // for three, two and one star
    // The word written on the rating picture, in the same order (the pictures carry no text).
    plat::Ref<plat::UiText> textStateText;
    std::vector<std::string> textStateWords{"Amazing!", "Great!", "Good"};
    plat::Ref<EndPrize_UI> endPrize_UI;
    int prizeChangeLevel = 5;
    plat::SpritePtr generatedSprite;
    plat::TexturePtr t;
    int MoneyCollected = 0;
    plat::Ref<plat::Camera> mainCamera;
    std::string filePath;
    bool noPlaceEmpty = false;
    bool callDiscard = false;
    std::string prizeLevelSaveID = "prizeLevelSaveID";
    int currentPrizeLevel = 0;
    std::string prizesWonCountSaveID = "prizesWonCountSaveID";
    int prizesWonCount = 0;
    std::string shareSaveCode = "shareSaveCode";
    // The photo button and the likes shown when the panel opens (scene content).
    plat::Ref<plat::Button> photoButton;
    int likesTarget = 0;

    // ---- filled by the level manager and the order panel
    void SetStarsValue(float value) override;
    void SetCoinsValueText(int value) override;
    void ChangeAvatarImage(const std::string& sprite) override;
    void SetLikesCount(int) {}

    // ---- the advertisement manager and the keep-or-sell panel
    void OnNextLevelButtonPressed_withAD();
    void OnRewardedAdPaid(RewardTypes reward) override;
    void ShowFinalUI() override;

    // ---- bound to the panel's buttons and moments
    void OnNextLevelButtonPressed();
    void Rewarded();
    void CallToDisplayCoin_Ad();
    void OnScreenShootButtonPressed();
    void OnSaveDiscardPressed(bool saveObj);
    void OnSavePressed() { OnSaveDiscardPressed(true); }
    void OnDiscardPressed() { OnSaveDiscardPressed(false); }
    void CheckThereisEmotySpaceOrNot();
    void CheckToShowPrizePanel();
    void LikesAnimations(int to);
    void DiscardImage();
    void OnShareScreenButton();
    void OnShareEnded(plat::ShareResult result, const std::string& target);

    void SaveImage();

    // What the panel is doing, for the autoplay driver and tests.
    bool photoTaken() const { return photoTaken_; }
    bool questionAnswered() const { return questionAnswered_; }
    bool leaving() const { return leaving_; }
    bool sharing() const { return sharing_; }
    bool writesPending() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence TakeScreenshotAndSave(plat::Ref<plat::RectTransform> rectT);
    plat::Sequence AskToKeep();
    plat::Sequence LoadNextLevel(double extraWait);
    plat::Sequence WaitToEnableFinalUI(double time);
    plat::Sequence WaitToShowHomeSellPanel();
    plat::Sequence Likes(int to);
    plat::Sequence ShareScreen();
    // Starts a PNG write of `t`; `slot` >= 0 counts it in the gallery once the file is complete.
    void StartWrite(const std::string& path, int slot);
    void FinishWrite(const photofiles::PngWrite& write, int slot);
    void GoToNextLevel(bool withInterstitial);

    struct PendingWrite {
        std::shared_ptr<photofiles::PngWrite> write;
        int slot = -1;
    };
    std::vector<PendingWrite> writes_;
    plat::SequenceHandle likes_;
    bool capturing_ = false;
    bool photoTaken_ = false;
    bool questionStarted_ = false;
    bool questionShown_ = false;
    bool questionAnswered_ = false;
    bool saved_ = false;
    bool leaving_ = false;
    bool sharing_ = false;
    bool prizeChecked_ = false;
};
