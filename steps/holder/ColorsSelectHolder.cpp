/*
 * Moves the single check mark between colour buttons and paints the swatches. ChangeSelectedItem
 * takes a button, SelectObjectWithId a child number; both hide the old mark before showing the new
 * one, so choosing the selected button again leaves its mark on.
 */
#include "steps/holder/ColorsSelectHolder.h"

#include <string>

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "steps/holder/ColorSelectButton.h"

void ColorsSelectHolder::ChangeSelectedItem(ColorSelectButton* button) {
    if (ColorSelectButton* old = selectedButton.get()) old->ChangecheckMarkImageState(false);
    selectedButton = button;
    if (button) button->ChangecheckMarkImageState(true);
}

void ColorsSelectHolder::SelectObjectWithId(int id) {
    ColorSelectButton* old = selectedButton.get();
    if (id == -1) {
        if (old) old->ChangecheckMarkImageState(false);
        return;
    }
    const auto& children = gameObject().children();
    // With four children, ids 0 to 3 are accepted; a refused id leaves mark and selection as they
    // were.
    if (id < 0 || size_t(id) >= children.size()) {
        plat::LogWarning("ColorsSelectHolder: no colour button " + std::to_string(id));
        return;
    }
    ColorSelectButton* button = children[size_t(id)]->GetComponent<ColorSelectButton>();
    if (!button) {
        plat::LogWarning("ColorsSelectHolder: child " + std::to_string(id) + " is not a button");
        return;
    }
    if (old) old->ChangecheckMarkImageState(false);
    selectedButton = button;
    button->ChangecheckMarkImageState(true);
}

void ColorsSelectHolder::ChangeUIColors(const ColorData& data) {
    for (size_t i = 0; i < data.colorComponents.size(); ++i) {
        // Colours beyond the last swatch are dropped.
        if (i >= buttonColors.size()) break;
        if (plat::UiImage* image = buttonColors[i].get()) image->color = data.colorComponents[i].color;
    }
}

void ColorsSelectHolder::Fields(plat::FieldVisitor& f) {
    f("buttonColors", buttonColors)("selectedButton", selectedButton);
}
