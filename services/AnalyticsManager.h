#pragma once
// The game's wrapper of the analytics SDK: starts it at the first frame of every scene and
// reports that the game was launched; level events can be reported through it.
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class AnalyticsManager : public plat::Behaviour {
    PLAT_COMPONENT(AnalyticsManager)
public:
    static plat::InstanceSlot<AnalyticsManager> instance;

    void ReportEventComplete(const std::string& eventName);
    void ReportEventFail(const std::string& eventName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override { instance.Release(this); }
};
