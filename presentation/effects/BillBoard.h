#pragma once
// Faces the main camera every frame, after everything else has moved (world up kept up), then
// turns half round about its own y axis so that its front shows.
#include "platform/sequence/behaviour.h"

class BillBoard : public plat::Behaviour {
    PLAT_COMPONENT(BillBoard)
public:
    void LateUpdate() override;
};
