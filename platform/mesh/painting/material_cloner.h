#pragma once
// Gives one material slot of the object's renderer a private copy of its material (and of its
// textures), so that painting changes this object only.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat {

class MaterialCloner : public Component {
    PLAT_COMPONENT(MaterialCloner)
public:
    int slot = 0;

    MaterialCloner() = default;
    explicit MaterialCloner(int slotIndex) : slot(slotIndex) {}
    void Fields(FieldVisitor& v) override { v("slot", slot); }
    void Awake() override;
    bool cloned() const { return cloned_; }

private:
    bool cloned_ = false;
};

}  // namespace plat
