#pragma once
// At its first frame the object's renderer takes a random material of the list.
#include <vector>

#include "platform/render/material.h"
#include "platform/sequence/behaviour.h"

class RandomMaterial : public plat::Behaviour {
    PLAT_COMPONENT(RandomMaterial)
public:
    std::vector<plat::MaterialPtr> materials;
    void Start() override;
};
