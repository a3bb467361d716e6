#pragma once
// The gift box's size panel: one check-mark button per size, at most one mark shown.
#include "platform/sequence/behaviour.h"

class BoxSizeSelectButton;

class BoxSizeSelectHolder : public plat::Behaviour {
    PLAT_COMPONENT(BoxSizeSelectHolder)
public:
    plat::Ref<BoxSizeSelectButton> selectedButton;

    // Hides the mark of the selected button (if any), selects `button` and shows its mark.
    void ChangeSelectedItem(BoxSizeSelectButton* button);
    // -1: hides the selected button's mark (it stays recorded). Otherwise the button of child
    // number `id` becomes the selected one with its mark shown.
    void SelectObjectWithId(int id);

    void Fields(plat::FieldVisitor& f) override { f("selectedButton", selectedButton); }
};
