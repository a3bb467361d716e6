/*
 * Hooks the UI button on the same object to OnButtonPressed. The recolouring goes out before the
 * check mark moves, and the holder answers by calling ChangecheckMarkImageState on the old and the
 * new button.
 */
#include "steps/holder/BoxColorSelectButton.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/ui/button.h"
#include "steps/holder/BoxColorSelectHolder.h"

void BoxColorSelectButton::Start() {
    if (plat::Button* button = gameObject().GetComponent<plat::Button>()) {
        // The listener holds a Ref instead of this, so a press that finds the component gone does
        // nothing.
        plat::Ref<BoxColorSelectButton> self(this);
        button->AddListener([self] {
            if (BoxColorSelectButton* b = self.get()) b->OnButtonPressed();
        });
    }
}

void BoxColorSelectButton::OnButtonPressed() {
    Vibration::Vibrate(35);
    // The level manager hands the colour to the holder step while it is the running step.
    if (LevelManager* level = LevelManager::instance.get()) level->OnColorChangedButton(id);
    if (auto* holder = gameObject().GetComponentInParent<BoxColorSelectHolder>())
        holder->ChangeSelectedItem(this);
}

void BoxColorSelectButton::ChangecheckMarkImageState(bool value) {
    if (checkMarkImage) checkMarkImage->SetActive(value);
}
