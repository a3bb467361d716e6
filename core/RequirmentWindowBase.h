#pragma once
// What the level asks of the order bubble: to fill itself with the order when the customer walks
// in. The bubble component derives from it.
#include "core/GameSteps.h"
#include "platform/sequence/behaviour.h"

class RequirmentWindowBase : public plat::Behaviour {
public:
    virtual void PrepareRequirments(LevelRequermentType levelRequermentType, int attachedItemId,
                                    int sentDiamondID) = 0;
};
