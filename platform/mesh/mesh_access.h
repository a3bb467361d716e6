#pragma once
// How the slicer, the painter and mesh colliders reach the mesh an object draws and the
// materials and textures of its renderer. The renderer registers its functions at start-up
// (SetMeshAccess); until it does, or in tests, the MeshSlot component stands in for a mesh
// filter and renderer. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/texture_data.h"

namespace plat {

// Opaque handle of a renderer material (the renderer's own material type).
using MaterialHandle = std::shared_ptr<void>;

struct MeshAccess {
    // The mesh the object draws, or null.
    std::function<std::shared_ptr<const Mesh>(const GameObject&)> getMesh;
    // Makes the object draw `mesh` (adding whatever component it needs).
    std::function<void(GameObject&, std::shared_ptr<const Mesh>)> setMesh;
    // Number of material slots of the object's renderer (0 without one).
    std::function<int(const GameObject&)> materialCount;
    // Gives `piece` a renderer drawn like `source`'s; when `capSubMesh` is a slot beyond the
    // source's materials, that slot gets `capMaterial`.
    std::function<void(GameObject& piece, const GameObject& source,
                       const MaterialHandle& capMaterial, int capSubMesh)>
        copyRenderer;
    // Replaces the material of one slot with a private copy. False when there is no such slot.
    std::function<bool(GameObject&, int slot)> cloneMaterial;
    // Reads the named texture of a slot's material into `out`. False when there is none.
    std::function<bool(const GameObject&, int slot, const std::string& name, TextureData& out)>
        readTexture;
    // Writes the changed rectangle of `texels` into the named texture of a slot's material and
    // makes it visible (only that rectangle is uploaded).
    std::function<void(GameObject&, int slot, const std::string& name, const TextureData& texels,
                       const PixelRect& changed)>
        writeTexture;
};

// The functions in use; defaults work on MeshSlot.
const MeshAccess& GetMeshAccess();
// Installs the renderer's functions; members left empty keep the MeshSlot defaults.
void SetMeshAccess(MeshAccess access);
void ResetMeshAccess();

// Stand-in mesh filter and renderer: a mesh, a number of material slots and per-slot textures.
class MeshSlot : public Component {
    PLAT_COMPONENT(MeshSlot)
public:
    std::shared_ptr<const Mesh> mesh;
    int materialCount = 1;
    std::vector<MaterialHandle> materials;  // per slot, may be empty
    // Per slot: texture name -> texels. Copies share textures until a slot is cloned.
    struct SlotTextures {
        std::string name;
        std::shared_ptr<TextureData> texture;
    };
    std::vector<std::vector<SlotTextures>> textures;
    std::vector<bool> clonedSlots;

    std::shared_ptr<TextureData> FindTexture(int slot, const std::string& name) const;
};

}  // namespace plat
