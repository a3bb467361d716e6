#pragma once
// A row of gallery slots; it only groups them in the scene.
#include <vector>

#include "economy/Home_Button.h"

class HolderRow : public plat::Behaviour {
    PLAT_COMPONENT(HolderRow)
public:
    std::vector<plat::Ref<Home_Button>> buttons;

    // Bound in the scene; they take their argument and do nothing.
    void OnAddItemPressed(int) {}
    void OnSellItemPressed(int) {}

    void Fields(plat::FieldVisitor& f) override { f("buttons", buttons); }
};
