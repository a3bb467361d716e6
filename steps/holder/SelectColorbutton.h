#pragma once
// A colour option: its first child shows the colour; a press (vibrating 50 ms) hands the colour
// to the level manager and makes the button the selected option on the HUD.
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"

class SelectColorbutton : public plat::Behaviour {
    PLAT_COMPONENT(SelectColorbutton)
public:
    plat::Color color = plat::Color::White();

    void OnButtonPressed();

    void Start() override;
};
