/*
 * Hooks the UI button on the same object to a press that goes to the holder among its parents,
 * which then switches the marks through ChangecheckMarkImageState.
 */
#include "steps/holder/BoxSizeSelectButton.h"

#include "core/Vibration.h"
#include "platform/ui/button.h"
#include "steps/holder/BoxSizeSelectHolder.h"

void BoxSizeSelectButton::Start() {
    if (plat::Button* button = gameObject().GetComponent<plat::Button>()) {
        // Held as a Ref, so a press that finds the component gone does nothing.
        plat::Ref<BoxSizeSelectButton> self(this);
        button->AddListener([self] {
            if (BoxSizeSelectButton* b = self.get()) b->OnButtonPressed();
        });
    }
}

void BoxSizeSelectButton::OnButtonPressed() {
    Vibration::Vibrate(35);
    if (auto* holder = gameObject().GetComponentInParent<BoxSizeSelectHolder>())
        holder->ChangeSelectedItem(this);
}

void BoxSizeSelectButton::ChangecheckMarkImageState(bool value) {
    if (checkMarkImage) checkMarkImage->SetActive(value);
}
