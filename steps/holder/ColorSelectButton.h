#pragma once
// One colour button of the diamond's colour panel. A press vibrates 35 ms, hands its colour id
// to the level manager (which recolours the diamond, or the box in the holder step) and then
// moves the panel's check mark onto itself. Its id is its place among the panel's children.
#include <cstdint>

#include "platform/sequence/behaviour.h"

class ColorSelectButton;

// The panel a colour button sits in, as the button sees it: it moves the check mark onto the
// pressed button. The colour panel derives from this beside ColorsPanelView; the button finds it
// by a cast of the ColorsPanelView among its parents.
class ColorButtonsPanel {
public:
    virtual ~ColorButtonsPanel() = default;
    virtual void ChangeSelectedItem(ColorSelectButton* button) = 0;
};

class ColorSelectButton : public plat::Behaviour {
    PLAT_COMPONENT(ColorSelectButton)
public:
    std::int32_t id = 0;
    plat::Ref<plat::GameObject> checkMarkImage;

    void OnButtonPressed();
    void ChangecheckMarkImageState(bool value);

    void Start() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    ColorButtonsPanel* Holder() const;
};
