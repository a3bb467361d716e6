#pragma once
// The gift box panel of the holder step (the HUD's colorSizeSelectPanel): its colour buttons'
// holder, through which the step marks the box's current colour.
#include "platform/sequence/behaviour.h"

class BoxColorSelectHolder;

class ColorSizeSelectPanel : public plat::Behaviour {
    PLAT_COMPONENT(ColorSizeSelectPanel)
public:
    plat::Ref<BoxColorSelectHolder> boxColorSelectHolder;

    void Fields(plat::FieldVisitor& f) override { f("boxColorSelectHolder", boxColorSelectHolder); }
};
