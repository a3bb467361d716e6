#pragma once
// A box lid that opens when its drawer comes out: the lid object and its open local rotation.
#include "platform/core/fields.h"
#include "platform/core/game_object.h"

struct Openers {
    plat::Ref<plat::GameObject> upperPart;
    plat::Vec3 openAngle{0.0f};  // degrees

    void Fields(plat::FieldVisitor& f) { f("upperPart", upperPart)("openAngle", openAngle); }
};
