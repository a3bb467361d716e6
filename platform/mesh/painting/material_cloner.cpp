// Cloning happens once, when the cloner wakes.
#include "platform/mesh/painting/material_cloner.h"

#include "platform/core/log.h"
#include "platform/mesh/mesh_access.h"

namespace plat {

// Asks the mesh access hook to clone the material in `slot`; an absent hook and a refused clone
// both leave cloned_ false and log a warning.
void MaterialCloner::Awake() {
    const auto& access = GetMeshAccess();
    cloned_ = access.cloneMaterial && access.cloneMaterial(gameObject(), slot);
    if (!cloned_)
        LogWarning("MaterialCloner: '" + gameObject().name() + "' has no material slot " +
                   std::to_string(slot));
}

}  // namespace plat
