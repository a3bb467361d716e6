#pragma once
// Shuffles the depth order of a row of objects: at the first frame, for each entry in turn, its
// local z position is swapped with that of a random entry.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/sequence/behaviour.h"

class RandomizeTransforms : public plat::Behaviour {
    PLAT_COMPONENT(RandomizeTransforms)
public:
    std::vector<plat::Ref<plat::GameObject>> transforms;

    void Start() override;
    void Fields(plat::FieldVisitor& f) override { f("transforms", transforms); }
};
