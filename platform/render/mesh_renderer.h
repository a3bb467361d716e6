#pragma once
// Draws the object's MeshFilter mesh: sub-mesh i with material i (the last material repeats
// when there are fewer materials than sub-meshes).
#include "platform/mesh/mesh.h"
#include "platform/render/renderer.h"

namespace plat {

class MeshRenderer final : public Renderer {
    PLAT_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { materials_.push_back(std::move(material)); }
    MeshRenderer(const MeshRenderer&) = default;

    Bounds bounds() const override;
    // The bounds of `mesh` (this object's mesh) in the world, as bounds() gives them.
    Bounds WorldBounds(const Mesh& mesh) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace plat
