// Renderer materials; see renderer.h.
#include "platform/render/renderer.h"

namespace plat {

// Culling results and frame marks start at their defaults, so a copy is culled afresh.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      ownMaterials_(false),  // a copy shares until it asks for its own
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_),
      sortingOrder_(other.sortingOrder_) {}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

// Only slot 0 changes, yet the whole list counts as shared again, so the next materials() clones
// every slot that is set.
void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    ownMaterials_ = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!ownMaterials_) {
        for (MaterialPtr& m : materials_)
            if (m) m = m->Clone();
        ownMaterials_ = true;
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = true;
}

MaterialPtr Renderer::material() {
    const auto& list = materials();
    return list.empty() ? nullptr : list[0];
}

// Calling materials() first makes the other slots this renderer's own before slot 0 is replaced.
// The given material itself goes in uncloned, and later calls to material() return it as it is.
void Renderer::SetMaterial(MaterialPtr material) {
    materials();
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
}

}  // namespace plat
