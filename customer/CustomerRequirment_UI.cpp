/*
 * Fills a panel's texts and pictures and slides the panel sideways by tweening its anchored x.
 * Each slide goes through SlideTo, which holds the one running tween, and the two sequences swap
 * the arrow picture once the panel has arrived. panelShown decides which way the next press moves
 * the panel, and rotineActive is raised by a sequence for the length of its slide so that presses
 * are dropped meanwhile. HidePanel works without a sequence and turns the arrow at once.
 */
#include "customer/CustomerRequirment_UI.h"

#include "platform/tween/tweens.h"
#include "core/Vibration.h"
#include "customer/UiPictures.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void CustomerRequirment_UI::Start() { myRect = &plat::EnsureRectTransform(gameObject()); }

void CustomerRequirment_UI::SetAvatarImage(const std::string& sprite) {
    if (avatarImage) avatarImage->sprite = uipictures::Sprite(sprite);
}

void CustomerRequirment_UI::SetRequirmentData(const std::string& name, const std::string& sprite,
                                              int coinCount) {
    if (itemText) itemText->SetText(name);
    if (itemImage) itemImage->sprite = uipictures::Sprite(sprite);
    if (coinsText) coinsText->SetText(std::to_string(coinCount));
}

void CustomerRequirment_UI::SetUp(const std::string& sprite,
                                  const std::vector<plat::Color>& colors) {
    if (itemImage) itemImage->sprite = uipictures::Sprite(sprite);
    uipictures::AddSwatches(colorPrefab.get(), colorHolder.get(), colors);
}

void CustomerRequirment_UI::SetArrow(const std::string& sprite) {
    if (arrowImage) arrowImage->sprite = uipictures::Sprite(sprite);
}

void CustomerRequirment_UI::SlideTo(float x, float seconds) {
    // A slide can be asked for before Start has stored the rect, so it is fetched here when still
    // unset.
    if (!myRect) myRect = &plat::EnsureRectTransform(gameObject());
    plat::RectTransform* rect = myRect.get();
    // The previous tween is stopped first, or two of them would write x at the same time.
    slide_.Kill();
    slide_ = plat::TweenValueTo<float>(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float v) { rect->SetAnchoredPosition({v, rect->anchoredPosition().y}); }, x,
        seconds);
}

void CustomerRequirment_UI::HidePanel() {
    panelShown = false;
    // -200 lies 50 units further left than the -150 of a pressed hide.
    SlideTo(-200, 0.3f);
    SetArrow(openArrow);
}

void CustomerRequirment_UI::ShowPanelCall() {
    panelShown = true;
    StartSequence(ShowSequence());
}

void CustomerRequirment_UI::OnPanelPressed() {
    Vibration::Vibrate(30);
    if (rotineActive) return;
    if (panelShown) {
        StartSequence(HideSequence());
    } else {
        panelShown = true;
        StartSequence(ShowSequence());
    }
}

plat::Sequence CustomerRequirment_UI::ShowSequence() {
    co_await plat::NextFrame();
    rotineActive = true;
    SlideTo(15, 0.4f);
    // The wait outlasts the 0.4 s slide by 0.01 s, so the arrow turns only when the panel stands
    // still.
    co_await plat::Seconds(0.41);
    SetArrow(closeArrow);
    panelShown = true;
    rotineActive = false;
}

plat::Sequence CustomerRequirment_UI::HideSequence() {
    rotineActive = true;
    SlideTo(-150, 0.4f);
    co_await plat::Seconds(0.41);
    SetArrow(openArrow);
    rotineActive = false;
    panelShown = false;
}

void CustomerRequirment_UI::Fields(plat::FieldVisitor& f) {
    f("avatarImage", avatarImage)("itemText", itemText)("itemImage", itemImage)(
        "coinsText", coinsText)("arrowImage", arrowImage)("closeArrow", closeArrow)(
        "openArrow", openArrow)("panelShown", panelShown)("bootleImage", bootleImage)(
        "colorPrefab", colorPrefab)("colorHolder", colorHolder)("rotineActive", rotineActive)(
        "myRect", myRect);
}
