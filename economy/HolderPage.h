#pragma once
// A page of gallery rows; it only groups them in the scene.
#include <vector>

#include "economy/HolderRow.h"

class HolderPage : public plat::Behaviour {
    PLAT_COMPONENT(HolderPage)
public:
    std::vector<plat::Ref<HolderRow>> rows;

    void Fields(plat::FieldVisitor& f) override { f("rows", rows); }
};
