/*
 * Runs the end of a level: rating and coins, the photo, the question whether to keep it, the prize
 * gauge, sharing and the way to the next level. The steps are sequences ordered by flags. The
 * photo ends in OnSaveDiscardPressed, which opens the final interface and the question; the answer
 * comes back through OnSaveDiscardPressed and brings up the next-level buttons. Photo writes run
 * alongside and are collected in Update, and only a successful gallery write raises the image
 * count. Once leaving_ is set, further presses are ignored, and the scene change waits for the
 * remaining writes.
 */
#include "screens/ScreenShareEndPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "core/Vibration.h"
#include "customer/UiPictures.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/AudioManagerMain.h"
#include "screens/EndPrize_UI.h"
#include "screens/EndScreenShoot_UI.h"
#include "screens/HudPartners.h"
#include "screens/PhotoFiles.h"
#include "screens/UIManager.h"

plat::InstanceSlot<ScreenShareEndPanel> ScreenShareEndPanel::ins;

namespace {

// Accepts an empty reference, so callers need not test objects the scene left out.
void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Play(const char* sound) {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play(sound);
}

GameManager* Game() { return GameManager::instance.get(); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void ScreenShareEndPanel::Awake() {
    // A second panel removes itself before it reaches the reward claim, so it cannot become the
    // payer.
    if (!ins.Claim(this)) {
        engine().Destroy(&gameObject());
        return;
    }
    RewardedAdPayer::Claim(RewardTypes::doubleCoins, this);
}

void ScreenShareEndPanel::OnDestroy() {
    ins.Release(this);
    // Does nothing for a duplicate turned away in Awake, which never held the reward.
    RewardedAdPayer::Release(RewardTypes::doubleCoins, this);
}

void ScreenShareEndPanel::Start() {
    currentPrizeLevel = PlayerPrefs::GetInt(prizeLevelSaveID, 0);
    prizesWonCount = PlayerPrefs::GetInt(prizesWonCountSaveID, 0);
    mainCamera = plat::Camera::main();
    // The icon stands for the sharing bonus, which is paid once; a stored value other than 0 means
    // it has been paid.
    Show(shareMoneyIcon, PlayerPrefs::GetInt(shareSaveCode, 0) == 0);
}

// The count runs to the target known at this moment, so SetCoinsValueText has to be called before
// the panel is enabled for its value to be used.
void ScreenShareEndPanel::OnEnable() { LikesAnimations(likesTarget); }

void ScreenShareEndPanel::OnDisable() {
    // The picture is dropped only now, not when callDiscard is set, because the preview and the
    // share picture need it while the panel is open.
    if (callDiscard && t) DiscardImage();
}

// ---------------------------------------------------------------- rating, coins, likes

void ScreenShareEndPanel::SetStarsValue(float value) {
    // Both bounds are exclusive and one star is the least: 0.76 gives three stars, 0.75 gives two,
    // and 0.4 gives one.
    const int stars = value > 0.75f ? 3 : value > 0.4f ? 2 : 1;
    for (int i = 0; i < int(starsImages.size()); ++i)
        if (plat::UiImage* star = starsImages[size_t(i)].get())
            star->sprite = i < stars ? starFull : starEmpty;
    // Pictures and words are listed best first: three stars take index 0, one star index 2. A list
    // too short for the index leaves the picture or text as it was.
    const size_t picture = size_t(3 - stars);
    if (textStateImage && picture < textSatateSprites.size())
        textStateImage->sprite = textSatateSprites[picture];
    if (textStateText && picture < textStateWords.size())
        textStateText->SetText(textStateWords[picture]);
    if (EndScreenShoot_UI* card = endScreenShoot_UI.get()) {
        card->SetStarsCount(stars);
        card->headlineWord = picture < textStateWords.size() ? textStateWords[picture] : "";
    }
}

void ScreenShareEndPanel::SetCoinsValueText(int value) {
    plat::LogInfo(std::to_string(value));
    // Kept because the coin payments made later, after the question, on leaving and on sharing,
    // all read this value.
    MoneyCollected = value;
    for (const auto& text : earnedValueText)
        if (text) text->SetText(std::to_string(value));
    if (EndScreenShoot_UI* card = endScreenShoot_UI.get()) card->SetInitialvalue(value);
    // The crowd's reaction grows with the work; no random draw, so the level's stay as they are.
    likesTarget = std::max(0, value) * 17 + 23;
}

void ScreenShareEndPanel::ChangeAvatarImage(const std::string& sprite) {
    if (avatarImage) avatarImage->sprite = uipictures::Sprite(sprite);
}

void ScreenShareEndPanel::LikesAnimations(int to) {
    // Ends a count still running; otherwise two sequences would write different numbers to the
    // same text.
    StopSequence(likes_);
    likes_ = StartSequence(Likes(to));
}

// Counts up for 3.5 seconds with an eased curve. Ten coins set a target of 10 * 17 + 23 = 193, and
// halfway, at 1.75 seconds, the text shows about 96.
plat::Sequence ScreenShareEndPanel::Likes(int to) {
    for (float time = 0; time < 3.5f;) {
        time += plat::Time::deltaTime();
        const int shown = int(plat::SmoothStep(0.0f, float(to), time / 3.5f));
        if (likesText) likesText->SetText(std::to_string(shown) + " Likes!");
        co_await plat::NextFrame();
    }
}

// ---------------------------------------------------------------- the photo

void ScreenShareEndPanel::OnScreenShootButtonPressed() {
    // One photo per panel: capturing_ covers the running sequence and photoTaken_ the time after
    // it. photoTaken_ is set even when no pixels could be read, so there is no second attempt.
    if (capturing_ || photoTaken_ || leaving_) return;
    capturing_ = true;
    if (photoButton) photoButton->interactable = false;
    StartSequence(TakeScreenshotAndSave(screenRect));
    Play("photo");
}

// Clears the screen, waits for a frame drawn that way, reads the pixels under the photo frame,
// then shows the preview and undoes the preparation. Scene objects are held as Refs and tested
// again after each wait, since they may disappear in between.
plat::Sequence ScreenShareEndPanel::TakeScreenshotAndSave(plat::Ref<plat::RectTransform> rectT) {
    UIManager* hud = UIManager::instance.get();
    plat::Ref<plat::Canvas> hudCanvas = hud ? hud->canvas : plat::Ref<plat::Canvas>();
    plat::Ref<plat::GameObject> hudObject =
        hud ? plat::Ref<plat::GameObject>(&hud->gameObject()) : plat::Ref<plat::GameObject>();
    if (plat::Canvas* c = hudCanvas.get()) c->SetRenderMode(plat::CanvasRenderMode::ScreenSpaceOverlay);
    // The frame is hidden so that it does not appear in its own photo; its corners are still read
    // further down.
    if (rectT) rectT->gameObject().SetActive(false);
    Show(hudObject, false);
    // Every other interface goes too (step overlays, corner buttons): the photo shows the piece.
    std::vector<plat::Ref<plat::GameObject>> hidden;
    for (plat::Canvas* other : engine().FindObjectsOfType<plat::Canvas>()) {
        plat::GameObject& o = other->gameObject();
        // Leaves out this panel's own canvas, nested canvases, which disappear with their root,
        // and the HUD, which is already hidden.
        if (other == canvas.get() || !other->isRootCanvas() || &o == hudObject.get()) continue;
        // World-space canvases are part of the scene, so they stay in the picture.
        if (other->renderMode == plat::CanvasRenderMode::WorldSpace) continue;
        hidden.push_back(&o);
        o.SetActive(false);
    }
    if (!mainCamera) mainCamera = plat::Camera::main();
    plat::Ref<plat::Camera> camera = mainCamera;
    // Remembered before the photo's own angle is set, and put back at the end of the sequence.
    const float fov = camera ? camera->fieldOfView() : 0.0f;
    if (camera) camera->SetFieldOfView(fovFirstCapture);
    if (LevelManager* level = LevelManager::instance.get()) level->StopParticles();
    co_await plat::EndOfFrame();

    // The frame's rectangle in screen pixels (this panel's canvas is an overlay: world units
    // are pixels), read from the frame drawn without the interface over it.
    if (rectT) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot
        // is.
        const auto corners = rectT->GetWorldCorners();
        const plat::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Turns the frame's layout size into pixels: 500 units at a scale of 2 cover 1000 pixels.
        // Without a canvas one unit counts as one pixel.
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        const plat::RectInt r = photofiles::PhotoRectangle(centre, rectT->size(), scale,
                                                           plat::Screen::width(), plat::Screen::height());
        if (r.width > 0 && r.height > 0) {
            t = plat::Texture::Create(r.width, r.height, plat::TextureFormat::RGBA32, false);
            // A failed read empties t, which the later steps test: no preview is made, and a later
            // Save logs an error instead of writing.
            if (plat::ReadScreenPixels(*t, r)) {
                t->Apply();
                filePath = photofiles::WorkingCopyPath();
                // Slot -1 marks the working copy, whose completion does not concern the gallery.
                StartWrite(filePath, -1);
            } else {
                t.reset();
            }
        } else {
            plat::LogError("The photo frame covers no pixels of the screen");
        }
    }
    co_await plat::NextFrame();

    if (t) {
        generatedSprite = plat::Sprite::Create(
            t, plat::RectF{0, 0, float(t->width()), float(t->height())}, plat::Vec2(0.0f));
        if (plat::UiImage* preview = previewImage.get()) {
            preview->sprite = generatedSprite;
            preview->gameObject().SetActive(true);
        }
    }
    co_await plat::NextFrame();

    Show(previrwUIHolder, false);
    Show(hudObject, true);
    for (const auto& o : hidden) Show(o, true);
    // The mode is set outright, not restored from a saved value, so the HUD canvas is taken to be
    // a camera canvas.
    if (plat::Canvas* c = hudCanvas.get()) c->SetRenderMode(plat::CanvasRenderMode::ScreenSpaceCamera);
    Play("win");
    co_await plat::NextFrame();

    if (camera) camera->SetFieldOfView(fov);
    capturing_ = false;
    photoTaken_ = true;
    // Not an answer from the player: with questionShown_ still false, this call only leads on to
    // the final interface, which then asks the question.
    OnSaveDiscardPressed(false);
}

bool ScreenShareEndPanel::writesPending() const {
    return std::any_of(writes_.begin(), writes_.end(), [](const auto& w) { return !w.write->Done(); });
}

// Needs a texture in t. The pixels are copied during the call, so t may be dropped afterwards
// while the file is still being written.
void ScreenShareEndPanel::StartWrite(const std::string& path, int slot) {
    writes_.push_back({photofiles::WriteTextureAsync(*t, path), slot});
}

void ScreenShareEndPanel::Update() {
    // Finished writes are taken in the order they were started.
    while (!writes_.empty() && writes_.front().write->Done()) {
        // Copied before the entry is erased, so the write object stays alive while FinishWrite
        // reads its path and error.
        const PendingWrite done = writes_.front();
        writes_.erase(writes_.begin());
        FinishWrite(*done.write, done.slot);
    }
}

void ScreenShareEndPanel::FinishWrite(const photofiles::PngWrite& write, int slot) {
    if (!write.ok()) {
        plat::LogError("The photo could not be written to " + write.path() + " (" + write.error() + ")" +
                       (slot >= 0 ? "; the gallery is unchanged" : ""));
        return;
    }
    if (slot < 0) return;
    KeptPiecesGallery* gallery = KeptPiecesGallery::current.get();
    // The file was named after the slot that was current when the write began. If the gallery has
    // moved on, raising its count would credit a different slot.
    if (!gallery || gallery->GetCurrentNetIndex() != slot) {
        plat::LogError("The gallery changed while its photo was written; slot " +
                       std::to_string(slot) + " is left as it was");
        return;
    }
    // Only a complete file is counted: the stored state never refers to a half-written photo.
    gallery->IncrementImageCount();
    // WaitToShowHomeSellPanel reads this to decide whether there is a stored piece to offer for
    // sale.
    saved_ = true;
}

// ---------------------------------------------------------------- keep the photo?

void ScreenShareEndPanel::CheckThereisEmotySpaceOrNot() {
    // The final interface can be opened several times, but the question and the coin call in
    // AskToKeep may run only once.
    if (questionStarted_) return;
    questionStarted_ = true;
    StartSequence(AskToKeep());
}

plat::Sequence ScreenShareEndPanel::AskToKeep() {
    co_await plat::Seconds(1);
    // The player may have moved on during the wait; the coin call and the question are then both
    // skipped.
    if (leaving_) co_return;
    if (GameManager* game = Game()) game->AddCoinsAmountRefresh(MoneyCollected);
    // With noPlaceEmpty set there is no question. The next level follows after 0.35 seconds here
    // and 0.5 in LoadNextLevel, and leaving_ is set first so that no button starts a second load
    // meanwhile.
    if (noPlaceEmpty) {
        co_await plat::Seconds(0.35);
        leaving_ = true;
        StartSequence(LoadNextLevel(0));
        co_return;
    }
    KeptPiecesGallery* gallery = KeptPiecesGallery::current.get();
    if (saveButton) saveButton->interactable = gallery && gallery->IsThereIsEmptySpace();
    Show(saveDiscardPanel, true);
    // From here on, a call of OnSaveDiscardPressed counts as the player's answer.
    questionShown_ = true;
}

// Serves both as the step after the photo and as the answer to the question; questionShown_ tells
// the two apart. A Save with room stores the picture, and the other cases go on to the final
// interface.
void ScreenShareEndPanel::OnSaveDiscardPressed(bool saveObj) {
    KeptPiecesGallery* gallery = KeptPiecesGallery::current.get();
    const bool room = gallery && gallery->IsThereIsEmptySpace();
    if (questionShown_) {
        // One answer per question; a Save the full gallery refused leaves the question open.
        if (questionAnswered_ || leaving_) return;
        if (!(saveObj && !room)) questionAnswered_ = true;
    }
    Vibration::Vibrate(35);
    if (saveObj && !room) {
        callDiscard = true;
        StartSequence(WaitToEnableFinalUI(0.1));
        // Returns before the question panel is hidden below, so the player can still choose to
        // discard.
        return;
    }
    if (saveObj) {
        // The gallery cannot be null here: room is true only with a gallery, and a Save without
        // room has already returned.
        gallery->ActivateItems();
        SaveImage();
        GameManager* game = Game();
        // Above level 1 the final interface follows directly. At level 1 or below, or without a
        // game manager, the sell panel comes first.
        if (game && game->currentLevel > 1)
            StartSequence(WaitToEnableFinalUI(1.75));
        else
            StartSequence(WaitToShowHomeSellPanel());
    } else {
        // Only marks the picture. t must survive the automatic call after the photo, because the
        // player may still choose Save when the question appears.
        callDiscard = true;
        StartSequence(WaitToEnableFinalUI(0.1));
    }
    Show(saveDiscardPanel, false);
}

// Starts writing t to the gallery's current slot. Success is not known yet, so nothing is counted
// here; without a texture, a slot or a data folder it logs an error, and saved_ stays false.
void ScreenShareEndPanel::SaveImage() {
    if (!t) {
        plat::LogError("Texture Error saving");
        return;
    }
    KeptPiecesGallery* gallery = KeptPiecesGallery::current.get();
    const int slot = gallery ? gallery->GetCurrentNetIndex() : -1;
    if (slot < 0) {
        plat::LogError("The gallery has no free slot for the photo");
        return;
    }
    filePath = photofiles::GalleryPhotoPath(slot);
    if (filePath.empty()) {
        plat::LogError("The photo could not be written: there is no data folder; the gallery is unchanged");
        return;
    }
    plat::LogInfo("Saving");
    StartWrite(filePath, slot);
}

// Lets go of the picture in all three places that hold it: the texture, the sprite made from it
// and the preview. Files already written are not touched.
void ScreenShareEndPanel::DiscardImage() {
    t.reset();
    generatedSprite.reset();
    if (previewImage) previewImage->sprite.reset();
}

// ---------------------------------------------------------------- the final part

void ScreenShareEndPanel::ShowFinalUI() { StartSequence(WaitToEnableFinalUI(0.1)); }

// Runs after the photo and again after the answer. prizeChecked_ limits the prize step and the
// question to the first run, since a second prize step would count the level twice; the buttons
// appear only in a run that finds the question answered.
plat::Sequence ScreenShareEndPanel::WaitToEnableFinalUI(double time) {
    co_await plat::Seconds(time);
    Show(finalUIHolder, true);
    if (!prizeChecked_) {
        prizeChecked_ = true;
        CheckToShowPrizePanel();
        CheckThereisEmotySpaceOrNot();
    }
    if (questionAnswered_ && !leaving_) Show(nextLevelButtonsHolder, true);
    co_await plat::Seconds(1.2);
}

plat::Sequence ScreenShareEndPanel::WaitToShowHomeSellPanel() {
    // After this pause the sequence waits for an empty queue, not merely for finished writes:
    // saved_ is set in FinishWrite, which Update calls as it takes a write out.
    co_await plat::Seconds(1.7);
    while (!writes_.empty()) co_await plat::NextFrame();
    KeptPiecesGallery* gallery = KeptPiecesGallery::current.get();
    if (gallery && saved_) {
        gallery->ShowFirstSellPanel();
    } else {
        // Nothing was kept (no photo, or its file could not be written): straight on.
        StartSequence(WaitToEnableFinalUI(0.1));
    }
}

// Moves the gauge one level towards the next prize. With prizeChangeLevel at 5, the first level
// fills it from 0 to 0.2 and the fourth from 0.6 to 0.8; the fifth fills it from 0.8 to 1, wins
// the prize and sets the level count back to 0.
void ScreenShareEndPanel::CheckToShowPrizePanel() {
    EndPrize_UI* prize = endPrize_UI.get();
    // Once every prize is won the panel stays away and the stored counts no longer change.
    if (!prize || prizesWonCount >= prize->PrizesCount()) return;
    ++currentPrizeLevel;
    // A setting of zero or less counts as 1, so each level then wins a prize.
    const int levels = std::max(1, prizeChangeLevel);
    if (currentPrizeLevel < levels) {
        prize->gameObject().SetActive(true);
        prize->SetSpriteIndex(prizesWonCount);
        prize->SetPrizeValue(float(currentPrizeLevel - 1) / float(levels),
                             float(currentPrizeLevel) / float(levels));
    } else {
        currentPrizeLevel = 0;
        // The picture is chosen before prizesWonCount goes up, so the panel shows the prize just
        // won and not the next one.
        prize->SetSpriteIndex(prizesWonCount);
        prize->gameObject().SetActive(true);
        prize->SetPrizeValue(0.8f, 1.0f);
        ++prizesWonCount;
        PlayerPrefs::SetInt(prizesWonCountSaveID, prizesWonCount);
    }
    PlayerPrefs::SetInt(prizeLevelSaveID, currentPrizeLevel);
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------- next level

void ScreenShareEndPanel::OnNextLevelButtonPressed() { GoToNextLevel(true); }

void ScreenShareEndPanel::OnNextLevelButtonPressed_withAD() { GoToNextLevel(false); }

void ScreenShareEndPanel::OnRewardedAdPaid(RewardTypes reward) {
    if (reward == RewardTypes::doubleCoins) OnNextLevelButtonPressed_withAD();
}

void ScreenShareEndPanel::GoToNextLevel(bool withInterstitial) {
    // The plain button and a paid advertisement both end here, and whichever comes first takes the
    // level onward; a reward arriving later must not complete it again.
    if (leaving_) return;
    leaving_ = true;
    if (withInterstitial)
        if (RewardedAdRequests* ads = RewardedAdRequests::current.get()) ads->ShowInterstitial();
    Show(nextLevelButtonsHolder, false);
    Show(collectCoins, true);
    Play("coin");
    if (GameManager* game = Game()) game->LevelCompleted();
    // Together with the fixed half second this gives 1.75 seconds, during which the collected
    // coins are on screen.
    StartSequence(LoadNextLevel(1.25));
}

// Only asks for the advertisement and leaves leaving_ unset: if none is shown, nothing is reported
// back, and the plain next-level button must still work. The way on is OnRewardedAdPaid.
void ScreenShareEndPanel::Rewarded() {
    if (leaving_) return;
    if (RewardedAdRequests* ads = RewardedAdRequests::current.get())
        ads->ShowRewardedAd(RewardTypes::doubleCoins);
    else
        CallToDisplayCoin_Ad();
}

void ScreenShareEndPanel::CallToDisplayCoin_Ad() {
    Vibration::Vibrate(45);
    if (LevelInterface* hud = LevelInterface::current.get()) hud->ShowNoAdPanel();
}

plat::Sequence ScreenShareEndPanel::LoadNextLevel(double extraWait) {
    co_await plat::Seconds(extraWait + 0.5);
    // A photo still being written is finished first: the next scene reads the gallery.
    while (!writes_.empty()) co_await plat::NextFrame();
    // Without a HUD to load the next level, the game manager's restart is used instead.
    if (UIManager* hud = UIManager::instance.get())
        hud->LoadNextLevel();
    else if (GameManager* game = Game())
        game->OnRestartLevel();
    // Follows the load request without a wait in between; a sequence suspended here might not
    // resume once the scene changes.
    if (GameManager* game = Game()) game->AddCoinsAmount(MoneyCollected);
}

// ---------------------------------------------------------------- share

void ScreenShareEndPanel::OnShareScreenButton() {
    // A second run during the first would save the shifted preview position as the original and
    // leave the preview there.
    if (sharing_ || leaving_) return;
    sharing_ = true;
    StartSequence(ShareScreen());
}

// Reduces the panel to the enlarged preview, captures the whole screen, and puts the layout back
// after the file has been written and handed to the share service.
plat::Sequence ScreenShareEndPanel::ShareScreen() {
    Show(coinsHolder, false);
    Show(buttonsHolder, false);
    Show(finalTray, false);
    plat::Vec2 anchored{0.0f};
    if (plat::RectTransform* preview = preiviewHolder.get()) {
        preview->transform().SetLocalScale(plat::Vec3(1.4f));
        anchored = preview->anchoredPosition();
        preview->SetAnchoredPosition({0, -100});
    }
    Show(shareButtonHolder, false);
    // The changes above have to be drawn before the capture can show them.
    co_await plat::EndOfFrame();

    std::shared_ptr<photofiles::PngWrite> write;
    if (auto image = plat::CaptureScreen(plat::CurrentRenderService().backend(), 3)) {
        write = photofiles::WriteImageAsync(std::move(*image), photofiles::SharePicturePath());
    }
    co_await plat::NextFrame();
    if (write) {
        // The plain pointer stays valid because the local `write` owns the object for the whole
        // wait.
        photofiles::PngWrite* w = write.get();
        co_await plat::Until([w] { return w->Done(); });
    }

    if (write && write->ok()) {
        plat::ShareRequest request{write->path(), "Facetta", "Lets Create"};
        // The share can end after this panel is destroyed. The Ref then reads as empty, where a
        // captured `this` would dangle.
        plat::Ref<ScreenShareEndPanel> self(this);
        engine().Service<plat::PlatformServices>().share().Share(
            request, [self](plat::ShareResult result, const std::string& target) {
                if (ScreenShareEndPanel* panel = self.get()) panel->OnShareEnded(result, target);
                else plat::LogWarning("A share ended after its end screen had gone");
            });
    } else {
        plat::LogError("The share picture could not be written" +
                       (write ? " (" + write->error() + ")" : std::string(" (the screen could not be read)")));
    }
    co_await plat::NextFrame();

    // The layout returns without waiting for the outcome of the share, which arrives in
    // OnShareEnded.
    Show(shareButtonHolder, true);
    Show(coinsHolder, true);
    Show(buttonsHolder, true);
    Show(finalTray, true);
    if (plat::RectTransform* preview = preiviewHolder.get()) {
        preview->transform().SetLocalScale(plat::Vec3(1.0f));
        preview->SetAnchoredPosition(anchored);
    }
    sharing_ = false;
}

void ScreenShareEndPanel::OnShareEnded(plat::ShareResult result, const std::string& target) {
    plat::LogInfo(std::string("Share ended: ") + plat::ShareResultName(result) +
                  (target.empty() ? "" : " (" + target + ")"));
    // The bonus is paid for a completed share only, and only while the stored mark is 0. Any other
    // result leaves the mark alone, so a later share can still earn it.
    if (result != plat::ShareResult::Shared || PlayerPrefs::GetInt(shareSaveCode, 0) != 0) return;
    if (plat::GameObject* coins = collectCoins.get()) {
        // A copy is shown at the icon's place, so the original collectCoins remains where
        // GoToNextLevel expects it.
        plat::GameObject* copy = engine().Instantiate(*coins, coins->parent());
        if (shareMoneyIcon) copy->transform().SetPosition(shareMoneyIcon->transform().position());
        copy->SetActive(true);
    }
    Show(shareMoneyIcon, false);
    if (GameManager* game = Game()) game->AddCoinsAmount(MoneyCollected);
    PlayerPrefs::SetInt(shareSaveCode, 1);
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------- fields

void ScreenShareEndPanel::Fields(plat::FieldVisitor& f) {
    // Progress flags such as leaving_, photoTaken_ and saved_ are left out: they are set only by
    // the steps above.
    f("endScreenShoot_UI", endScreenShoot_UI)("previrwUIHolder", previrwUIHolder)(
        "screenRect", screenRect)("fovFirstCapture", fovFirstCapture)("finalUIHolder",
                                                                       finalUIHolder)(
        "preiviewHolder", preiviewHolder)("coinsHolder", coinsHolder)("buttonsHolder",
                                                                       buttonsHolder)(
        "shareButtonHolder", shareButtonHolder)("finalTray", finalTray)("previewImage", previewImage)("canvas", canvas)(
        "avatarImage", avatarImage)("likesText", likesText)("shareMoneyIcon", shareMoneyIcon)(
        "collectCoins", collectCoins)("nextLevelButtonsHolder", nextLevelButtonsHolder)(
        "saveDiscardPanel", saveDiscardPanel)("saveButton", saveButton)(
        "earnedValueText", earnedValueText)("starsImages", starsImages)("textStateImage",
                                                                         textStateImage)(
        "textStateText", textStateText)("endPrize_UI", endPrize_UI)("prizeChangeLevel",
                                                                    prizeChangeLevel)(
        "MoneyCollected", MoneyCollected)("mainCamera", mainCamera)("filePath", filePath)(
        "noPlaceEmpty", noPlaceEmpty)("callDiscard", callDiscard)("prizeLevelSaveID",
                                                                  prizeLevelSaveID)(
        "currentPrizeLevel", currentPrizeLevel)("prizesWonCountSaveID", prizesWonCountSaveID)(
        "prizesWonCount", prizesWonCount)("shareSaveCode", shareSaveCode)("photoButton",
                                                                           photoButton)(
        "likesTarget", likesTarget);
}
