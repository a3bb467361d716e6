/*
 * Fills the order panel each time it is enabled: it joins a random sentence from three phrase
 * lists and chooses one portrait, which also goes to the end screen and the level interface.
 * Closing locks the input, fades and shrinks the panel, and then deactivates it; the next enabling
 * unlocks it again.
 */
#include "customer/CustomerOrderPanel.h"

#include "presentation/PanelEase.h"

#include "core/GameManager.h"
#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "platform/tween/tweens.h"
#include "core/Vibration.h"
#include "customer/CharcterHolder.h"
#include "customer/UiPictures.h"
#include "platform/core/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
const std::string& Pick(const std::vector<std::string>& list) {
    static const std::string kEmpty;
    // An empty list gives a shared empty string, so the returned reference is valid in both cases.
    return list.empty() ? kEmpty : list[size_t(plat::Random::Range(0, int(list.size())))];
}
}  // namespace

void CustomerOrderPanel::OnEnable() {
    if (!cv) cv = gameObject().GetComponent<plat::CanvasGroup>();
    // Close leaves the group locked, so it has to be unlocked here.
    if (cv) cv->interactable = true;
    SetupPanel(customerOrderType::normal);
}

// The order type is not used: every type gets the same kind of sentence.
void CustomerOrderPanel::SetupPanel(customerOrderType) {
    std::string sentence = Pick(phrases.part1);
    sentence += " ";
    sentence += Pick(phrases.part2);
    sentence += " ";
    sentence += Pick(phrases.part3);
    if (customerRequireText) customerRequireText->SetText(sentence);
    // Asked for once and reused, because the random fallback could give a different face on a
    // second call.
    const std::string avatar = Portrait();
    if (avatarImage) avatarImage->sprite = uipictures::Sprite(avatar);
    if (LevelManager* level = LevelManager::instance.get())
        if (LevelEndScreen* end = level->screenShareEndPanel.get()) end->ChangeAvatarImage(avatar);
    // The in-game order panel and the result card show the same face.
    if (LevelInterface* ui = LevelInterface::current.get()) ui->SetAvatarImage(avatar);
}

std::string CustomerOrderPanel::Portrait() const {
    // The customer standing at the counter, then the level's chosen avatar; a random one only
    // when neither is there.
    if (LevelManager* level = LevelManager::instance.get())
        if (CharcterHolderBase* customer = level->charcterHolder.get())
            if (!customer->avatarSprite.empty()) return customer->avatarSprite;
    if (GameManager* game = GameManager::instance.get()) {
        std::string chosen = game->GetSelectedAvatar();
        if (!chosen.empty()) return chosen;
    }
    return Pick(phrases.avatars_Data.avatarsSprites);
}

void CustomerOrderPanel::OnCloseButtonPressed() {
    Vibration::Vibrate(50);
    StartSequence(Close());
}

void CustomerOrderPanel::CloseFromBackKey() {
    // The back key does not pass through the canvas group, so the lock is tested here; otherwise a
    // second press would start another Close.
    if (cv && !cv->interactable) return;
    OnCloseButtonPressed();
}

plat::Sequence CustomerOrderPanel::Close() {
    if (plat::CanvasGroup* group = cv.get()) {
        // Locked before the fade starts, so the buttons cannot be pressed while the panel is
        // leaving.
        group->interactable = false;
        plat::TweenValueTo<float>(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
            0.35f);
    }
    PanelEase::ShrinkAway(&gameObject(), 0.35f);
    // Slightly longer than the 0.35 s animations, so they can finish before the object is switched
    // off.
    co_await plat::Seconds(0.36);
    gameObject().SetActive(false);
}

void CustomerOrderPanel::OnGoButtonPressed() {
    // Without a current level interface the press does nothing; the panel is not closed from here.
    if (LevelInterface* ui = LevelInterface::current.get()) ui->OnStartGamePressed(false);
}

void CustomerOrderPanel::Fields(plat::FieldVisitor& f) {
    f("customerRequireText", customerRequireText)("avatarImage", avatarImage)("cv", cv);
}
