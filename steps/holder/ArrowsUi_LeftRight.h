#pragma once
// Left and right arrow buttons held down and released: each edge vibrates 40 ms and gives the
// level manager 1 (down) or 0 (up) for its side.
#include "platform/sequence/behaviour.h"

class ArrowsUi_LeftRight : public plat::Behaviour {
    PLAT_COMPONENT(ArrowsUi_LeftRight)
public:
    void OnLeftButton_Down();
    void OnLeftButton_Up();
    void OnRightButton_Down();
    void OnRigthButton_Up();
};
