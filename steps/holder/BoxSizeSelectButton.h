#pragma once
// One size button of the gift box's panel. A press vibrates 35 ms and moves the panel's
// check mark onto itself; no size is applied to anything. Its id is its place among the
// panel's children.
#include <cstdint>

#include "platform/sequence/behaviour.h"

class BoxSizeSelectHolder;

class BoxSizeSelectButton : public plat::Behaviour {
    PLAT_COMPONENT(BoxSizeSelectButton)
public:
    std::int32_t id = 0;
    plat::Ref<plat::GameObject> checkMarkImage;

    void OnButtonPressed();
    void ChangecheckMarkImageState(bool value);

    void Start() override;
    void Fields(plat::FieldVisitor& f) override { f("id", id)("checkMarkImage", checkMarkImage); }
};
