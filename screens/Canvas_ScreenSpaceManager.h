#pragma once
// The overlay canvas's corner buttons: the shop and the daily rewards hide the settings
// button while they are open and show it again when they close.
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class Canvas_ScreenSpaceManager : public plat::Behaviour {
    PLAT_COMPONENT(Canvas_ScreenSpaceManager)
public:
    static plat::InstanceSlot<Canvas_ScreenSpaceManager> instance;

    plat::Ref<plat::GameObject> settingsButton;

    void ChangeSettingsButtonPressed(bool shown);

    void Awake() override { instance.Claim(this); }
    void OnDestroy() override { instance.Release(this); }
    void Fields(plat::FieldVisitor& f) override { f("settingsButton", settingsButton); }
};
