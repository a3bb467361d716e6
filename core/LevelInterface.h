#pragma once
// What the game core and the customer ask of the in-game interface (the interface manager
// implements it and claims `current` when it is created). Kept this narrow so that the level
// logic can be run and tested without the interface.
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class SatsficationBar;
class InGame_CustomerRequirements;
class CustomerOrderPanel;
class CustomerRequirment_UI;

class LevelInterface : public plat::Behaviour {
public:
    static plat::InstanceSlot<LevelInterface> current;

    plat::Ref<plat::GameObject> mainUIExtraButtonsHolder;  // the home screen's extra buttons
    plat::Ref<SatsficationBar> satsficationBar;
    plat::Ref<InGame_CustomerRequirements> inGame_CustomerRequirements;
    plat::Ref<CustomerOrderPanel> customerOrderPanel;
    plat::Ref<CustomerRequirment_UI> customerREquirment_UI;

    virtual void UpdateCoinsText(int coins) = 0;
    virtual void ChangeLevelNumber(int level) = 0;
    virtual void SetAvatarImage(const std::string& sprite) = 0;
    virtual void SetAvatarName(const std::string& name) = 0;
    // The step progress tracker: 1, 2, 3 as the steps advance.
    virtual void ChangeProgressState(int value) = 0;
    virtual void ShowEndScreenShare() = 0;
    virtual void ShowNoAdPanel() = 0;
    virtual void OnStartGamePressed(bool withAd) = 0;
    // The result photo's percentage count-up (its SetPercentageValue).
    virtual void SetResultPhotoPercentage(int count) = 0;

    void Fields(plat::FieldVisitor& f) override {
        f("mainUIExtraButtonsHolder", mainUIExtraButtonsHolder)("satsficationBar", satsficationBar)(
            "inGame_CustomerRequirements", inGame_CustomerRequirements)(
            "customerOrderPanel", customerOrderPanel)("customerREquirment_UI",
                                                      customerREquirment_UI);
    }
};
