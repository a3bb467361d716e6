#pragma once
// One modifier button of the decoration panel (move, scale, rotate or delete); a press
// vibrates 40 ms and tells the level manager and the panel.
#include "platform/sequence/behaviour.h"
#include "steps/holder/DecorationModify.h"

class Decorations_UI_Holder;

class ModifierButton : public plat::Behaviour {
    PLAT_COMPONENT(ModifierButton)
public:
    plat::Ref<Decorations_UI_Holder> decorations_UI_Holder;
    DecorationModify decorationModify = DecorationModify::move;

    void OnButtonPressed();

    void Fields(plat::FieldVisitor& f) override {
        f("decorations_UI_Holder", decorations_UI_Holder)("decorationModify", decorationModify);
    }
};
