#pragma once
// The gift box's colour panel: one check-mark button per box colour, at most one mark shown.
// The holder step marks the box's colour when the panel opens (SelectObjectWithId).
#include "platform/sequence/behaviour.h"

class BoxColorSelectButton;

class BoxColorSelectHolder : public plat::Behaviour {
    PLAT_COMPONENT(BoxColorSelectHolder)
public:
    plat::Ref<BoxColorSelectButton> selectedButton;

    // Hides the mark of the selected button (if any), selects `button` and shows its mark.
    void ChangeSelectedItem(BoxColorSelectButton* button);
    // -1: hides the selected button's mark (it stays recorded). Otherwise the button of child
    // number `id` becomes the selected one with its mark shown.
    void SelectObjectWithId(int id);

    void Fields(plat::FieldVisitor& f) override { f("selectedButton", selectedButton); }
};
