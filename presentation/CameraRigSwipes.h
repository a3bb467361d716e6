#pragma once
// The camera rig's look-around switch, as the interface sees it: swipes on the home screen turn
// the camera while canRotate is set. The rig derives from it and claims `current` when created.
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class CameraRigSwipes : public plat::Behaviour {
public:
    static plat::InstanceSlot<CameraRigSwipes> current;
    bool canRotate = true;

    void Fields(plat::FieldVisitor& f) override { f("canRotate", canRotate); }
};
