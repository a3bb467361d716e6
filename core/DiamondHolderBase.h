#pragma once
// What the level knows of a display holder's diamond: its kind and its colour number, compared
// with the order when the level is scored. The display holder component derives from it.
#include "platform/sequence/behaviour.h"

class DiamondHolderBase : public plat::Behaviour {
public:
    int colorId = 0;    // index into ColorData.colorComponents
    int diamondID = 0;  // index into Requirements_Data.containerDatas

    void Fields(plat::FieldVisitor& f) override { f("colorId", colorId)("diamondID", diamondID); }
};
