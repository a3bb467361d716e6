#pragma once
// Which upgrade kinds have switched to advertisements for this run of the game: the first
// upgrade of a kind is paid in coins, every later one of the run needs a rewarded advertisement.
// The object survives scene loads; a copy that finds the slot taken removes itself.
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class Shop_DontDestroyCheck : public plat::Behaviour {
    PLAT_COMPONENT(Shop_DontDestroyCheck)
public:
    static plat::InstanceSlot<Shop_DontDestroyCheck> instance;

    bool floorWithAd = false;
    bool wallPaperWithAD = false;

    void Awake() override;
    void Fields(plat::FieldVisitor& f) override {
        f("floorWithAd", floorWithAd)("wallPaperWithAD", wallPaperWithAD);
    }
};
