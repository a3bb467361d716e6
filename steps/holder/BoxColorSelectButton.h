#pragma once
// One colour button of the gift box's panel. A press vibrates 35 ms, asks the holder step
// (through the level manager) to recolour the chosen piece's box and then moves the panel's
// check mark onto itself. Its id is its place among the panel's children.
#include <cstdint>

#include "platform/sequence/behaviour.h"

class BoxColorSelectHolder;

class BoxColorSelectButton : public plat::Behaviour {
    PLAT_COMPONENT(BoxColorSelectButton)
public:
    std::int32_t id = 0;
    plat::Ref<plat::GameObject> checkMarkImage;

    void OnButtonPressed();
    void ChangecheckMarkImageState(bool value);

    void Start() override;
    void Fields(plat::FieldVisitor& f) override { f("id", id)("checkMarkImage", checkMarkImage); }
};
