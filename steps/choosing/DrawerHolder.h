#pragma once
// The drawers and box lids that open when a container is chosen (the holder step): the drawers
// slide out, then the lids swing open.
#include <vector>

#include "platform/sequence/behaviour.h"
#include "steps/choosing/Openers.h"

class DrawerHolder : public plat::Behaviour {
    PLAT_COMPONENT(DrawerHolder)
public:
    std::vector<plat::Ref<plat::GameObject>> drawers;
    std::vector<Openers> boxOpeners;

    // After 0.2 s every drawer slides to local z 0.347 over 0.6 s; 0.45 s later every lid turns
    // to its open angle over 0.35 s.
    void OpenDrawers();

    void Fields(plat::FieldVisitor& f) override { f("drawers", drawers)("boxOpeners", boxOpeners); }

private:
    plat::Sequence Opening();
};
