#pragma once
// What the interface asks of components that other parts of the game build: the camera rig's
// look-around switch, the advertisement manager's rewarded advertisement, the daily rewards'
// opening, the result photo and the advertisement-gated option panel. Each of those components
// derives from its role here (the singletons claim `current` when they are created), so the
// interface works, and is tested, without knowing anything else of them.
#include <cstdint>
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

// What a rewarded advertisement pays for.
enum class RewardTypes : std::int32_t {
    addCoins = 0,
    doubleCoins = 1,
    floor = 2,
    wallpaper = 3,
    restartstep = 4
};

// The camera rig: swipes on the home screen turn the camera while canRotate is set.
class CameraRigSwipes : public plat::Behaviour {
public:
    static plat::InstanceSlot<CameraRigSwipes> current;
    bool canRotate = true;

    void Fields(plat::FieldVisitor& f) override { f("canRotate", canRotate); }
};

// The advertisement manager: shows the loaded rewarded advertisement and pays `reward` back.
class RewardedAdRequests : public plat::Behaviour {
public:
    static plat::InstanceSlot<RewardedAdRequests> current;
    virtual void ShowRewardedAd(RewardTypes reward) = 0;
};

// The daily-reward calendar, opened by the home screen's gift button.
class DailyRewardsOpener : public plat::Behaviour {
public:
    static plat::InstanceSlot<DailyRewardsOpener> current;
    virtual void OnOpenButtonPressed() = 0;
};

// The result photo of the end screen: the customer's avatar and the percentage count-up.
class ResultPhotoView : public plat::Behaviour {
public:
    virtual void SetSprite(const std::string& picture) = 0;
    virtual void SetAvatarName(const std::string&) {}  // the photo shows no name
    virtual void SetPercentageValue(int count) = 0;
};

// The advertisement-gated option panel of the holder controls.
class RequireAdPanelView : public plat::Behaviour {
public:
    virtual void SetHeaderText(const std::string& value) = 0;
};
