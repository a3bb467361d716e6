#pragma once
// The panel that asks whether to leave the game. The back key opens and closes it, but only
// on the home screen and only when no order popup is open there (the back key closes that
// popup first); other screens handle the back key themselves or ignore it.
#include "platform/sequence/behaviour.h"

class WaitExitPanel : public plat::Behaviour {
    PLAT_COMPONENT(WaitExitPanel)
public:
    plat::Ref<plat::GameObject> exitPanel;
    bool panelOpen = false;

    void OnExitButtonPressed();
    void OnStayButtonPressed();

    void Update() override;
    void Fields(plat::FieldVisitor& f) override {
        f("exitPanel", exitPanel)("panelOpen", panelOpen);
    }
};
