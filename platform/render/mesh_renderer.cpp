// Mesh renderer materials and bounds; see mesh_renderer.h.
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_service.h"

namespace plat {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      materials_(other.materials_),
      ownMaterials_(false),  // a copy shares until it asks for its own
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_) {}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    ownMaterials_ = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    if (!ownMaterials_) {
        for (MaterialPtr& m : materials_)
            if (m) m = m->Clone();
        ownMaterials_ = true;
    }
    return materials_;
}

void MeshRenderer::SetMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = true;
}

MaterialPtr MeshRenderer::material() {
    const auto& list = materials();
    return list.empty() ? nullptr : list[0];
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    materials();
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Bounds::Empty();
    const Mesh& mesh = *filter->sharedMesh();
    Bounds local = mesh.bounds;
    if (local.IsEmpty() || (local.extents == Vec3(0.0f) && mesh.positions.size() > 1)) {
        local = Bounds::Empty();
        for (const Vec3& p : mesh.positions) local.Encapsulate(p);
    }
    return local.Transformed(transform().localToWorld());
}

void MeshRenderer::OnEnable() { engine().Service<RenderService>().Add(this); }
void MeshRenderer::OnDisable() { engine().Service<RenderService>().Remove(this); }

}  // namespace plat
