#pragma once
// The decoration panel: move, scale and rotate buttons and two Done buttons. Choosing move,
// scale or rotate leaves only that button and the inner Done shown and tells the HUD to hide
// the decoration panel and the Next button; the inner Done brings the three back.
#include "platform/sequence/behaviour.h"
#include "steps/holder/DecorationModify.h"

class Decorations_UI_Holder : public plat::Behaviour {
    PLAT_COMPONENT(Decorations_UI_Holder)
public:
    plat::Ref<plat::GameObject> donebutton, innerdoneButton;
    plat::Ref<plat::GameObject> horizontalLayoutGroup;  // not used
    plat::Ref<plat::GameObject> moveButton, scaleButton, rotateButton;
    DecorationModify modifier = DecorationModify::move;

    void OnModefierButtonPressed(DecorationModify decorationModify);
    void OnDoneButtonPressed();

    void Fields(plat::FieldVisitor& f) override;
};
