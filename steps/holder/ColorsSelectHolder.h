#pragma once
// The diamond's colour panel: one check-mark button per colour, at most one check mark shown.
// A press moves the mark to the pressed button after its colour change; the choosing step
// moves it by id (or hides it with -1) and paints the swatches from the level's colour table.
#include <vector>

#include "core/ContentRecords.h"
#include "steps/choosing/ColorsPanelView.h"
#include "steps/holder/ColorSelectButton.h"

namespace plat {
class UiImage;
}
class ColorsSelectHolder : public ColorsPanelView, public ColorButtonsPanel {
    PLAT_COMPONENT(ColorsSelectHolder)
public:
    std::vector<plat::Ref<plat::UiImage>> buttonColors;  // one swatch per colour, in colour order
    plat::Ref<ColorSelectButton> selectedButton;

    // Hides the mark of the selected button (if any), selects `button` and shows its mark.
    void ChangeSelectedItem(ColorSelectButton* button) override;
    // -1: hides the selected button's mark (it stays recorded). Otherwise the button of child
    // number `id` becomes the selected one with its mark shown.
    void SelectObjectWithId(int id) override;
    // Swatch i takes the colour of entry i of the table.
    void ChangeUIColors(const ColorData& data) override;

    void Fields(plat::FieldVisitor& f) override;
};
