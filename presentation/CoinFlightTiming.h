#pragma once
// How long a flying coin of the interface lives: the coin spawner's spawning and flying times
// added up. The spawner derives from this and claims `current` when it is created, so a coin
// reads its tuning without knowing the spawner.
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class CoinFlightTiming : public plat::Behaviour {
public:
    static plat::InstanceSlot<CoinFlightTiming> current;
    // Seconds from the start of a burst until its last coin has landed.
    virtual double CoinLifetime() const = 0;
};
