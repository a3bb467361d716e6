#pragma once
// Floats a body on water: every physics step, when the body is below `waterLevel` + `floatHeight`,
// a lift against gravity grows the deeper it is, damped by its vertical speed and stirred by a
// random amount from `randomRange`.
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequence/behaviour.h"

class FloatBoat : public plat::Behaviour {
    PLAT_COMPONENT(FloatBoat)
public:
    plat::Ref<plat::Rigidbody> rg;
    float waterLevel = 1.0f;
    float floatHeight = 0.5f;
    float bounceDamp = 0.05f;
    plat::Vec2 randomRange{-0.1f, 0.1f};

    void FixedUpdate() override;
    void Fields(plat::FieldVisitor& f) override {
        f("rg", rg)("waterLevel", waterLevel)("floatHeight", floatHeight)("bounceDamp", bounceDamp)("randomRange",
                                                                                                    randomRange);
    }
};
