/*
 * Drives the prompt from being enabled to being hidden: Skip hands over to a timed sequence that
 * ends by deactivating the object, while the ad button leaves the panel open.
 */
#include "steps/holder/BottleRequireAdPanel.h"

#include "core/Vibration.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "screens/UIManager.h"

void BottleRequireAdPanel::OnEnable() {
    // Undoes the false that Closing leaves behind, so a panel shown again takes presses.
    if (cv) cv->interactable = true;
}

void BottleRequireAdPanel::SetHeaderText(const std::string& value) {
    if (text) text->SetText(value);
}

void BottleRequireAdPanel::OnAdButtonPressed() {
    Vibration::Vibrate(40);
    if (UIManager* hud = UIManager::instance.get()) hud->ShowNoAdPanel();
}

void BottleRequireAdPanel::OnSkipButtonPressed() {
    Vibration::Vibrate(40);
    StartSequence(Closing());
}

plat::Sequence BottleRequireAdPanel::Closing() {
    if (plat::CanvasGroup* group = cv.get()) {
        group->interactable = false;
        // The callback holds a Ref and checks it at each call, since the group may be gone
        // mid-fade.
        plat::TweenValue(group, group->alpha, 0.0f, 0.35f, [g = plat::Ref<plat::CanvasGroup>(group)](float a) {
            if (plat::CanvasGroup* live = g.get()) live->alpha = a;
        });
    }
    // Outlasts the 0.35 s fade by 0.01 s, and runs even without a group, so the panel still hides.
    co_await plat::Seconds(0.36);
    gameObject().SetActive(false);
}
