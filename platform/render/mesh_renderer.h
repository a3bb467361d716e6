#pragma once
// Draws the object's MeshFilter mesh: sub-mesh i with material i (the last material repeats
// when there are fewer materials than sub-meshes). Materials are shared assets; material() and
// materials() hand out this renderer's own copies, made on first use, as the game expects
// when it changes a colour on one object only.
#include <vector>

#include "platform/core/component.h"
#include "platform/mesh/bounds.h"
#include "platform/render/material.h"

namespace plat {

class MeshRenderer final : public Component {
    PLAT_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { materials_.push_back(std::move(material)); }
    MeshRenderer(const MeshRenderer& other);

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own copies (cloned from the shared ones on first use).
    const std::vector<MaterialPtr>& materials();
    // Gives the renderer a new material list; they become its own (no further copying).
    void SetMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr material();
    void SetMaterial(MaterialPtr material);

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

    // World-space box around the mesh (empty without a mesh).
    Bounds bounds() const;
    // Seen by a camera in the last drawn frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ == lastFrame_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    std::vector<MaterialPtr> materials_;
    bool ownMaterials_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    int visibleFrame_ = -1;
    int lastFrame_ = -2;
};

}  // namespace plat
