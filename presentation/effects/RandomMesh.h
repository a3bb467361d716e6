#pragma once
// At its first frame the object's mesh becomes a random one of the list.
#include <memory>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/sequence/behaviour.h"

class RandomMesh : public plat::Behaviour {
    PLAT_COMPONENT(RandomMesh)
public:
    std::vector<std::shared_ptr<const plat::Mesh>> meshes;
    void Start() override;
};
