#pragma once
// Press feedback for a button: at its first frame it joins the button's click and, on every
// click, punches the button's scale by 0.1 on each axis over 0.22 s.
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

class ButtonClickAnim : public plat::Behaviour {
    PLAT_COMPONENT(ButtonClickAnim)
public:
    void OnClick();

    void Start() override;

private:
    plat::Tween punch_;
};
