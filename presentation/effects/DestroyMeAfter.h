#pragma once
// A flying coin's own end: at its first frame it schedules the removal of its object once the coin
// spawner's spawning and flying times have passed.
#include "platform/sequence/behaviour.h"

class DestroyMeAfter : public plat::Behaviour {
    PLAT_COMPONENT(DestroyMeAfter)
public:
    void Start() override;
};
