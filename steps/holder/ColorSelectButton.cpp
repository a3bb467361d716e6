/*
 * Hooks the UI button to a press that sends the colour id out first and moves the check mark
 * second, through the panel interface that Holder finds.
 */
#include "steps/holder/ColorSelectButton.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/ui/button.h"
#include "steps/choosing/ColorsPanelView.h"

void ColorSelectButton::Start() {
    if (plat::Button* button = gameObject().GetComponent<plat::Button>()) {
        plat::Ref<ColorSelectButton> self(this);
        button->AddListener([self] {
            if (ColorSelectButton* b = self.get()) b->OnButtonPressed();
        });
    }
}

ColorButtonsPanel* ColorSelectButton::Holder() const {
    // ColorButtonsPanel is not a component, so the view is looked up first and then cast across to
    // the panel's other base. The result is null when either is missing.
    return dynamic_cast<ColorButtonsPanel*>(gameObject().GetComponentInParent<ColorsPanelView>());
}

void ColorSelectButton::OnButtonPressed() {
    Vibration::Vibrate(35);
    if (LevelManager* level = LevelManager::instance.get()) level->OnColorChangedButton(id);
    if (ColorButtonsPanel* holder = Holder()) holder->ChangeSelectedItem(this);
}

void ColorSelectButton::ChangecheckMarkImageState(bool value) {
    if (checkMarkImage) checkMarkImage->SetActive(value);
}

void ColorSelectButton::Fields(plat::FieldVisitor& f) {
    f("id", id)("checkMarkImage", checkMarkImage);
}
