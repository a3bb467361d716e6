// Mesh renderer bounds and registration; see mesh_renderer.h.
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_service.h"

namespace plat {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Bounds::Empty();
    return WorldBounds(*filter->sharedMesh());
}

Bounds MeshRenderer::WorldBounds(const Mesh& mesh) const {
    Bounds local = mesh.bounds;
    // Meshes built by hand may never have had their bounds computed.
    if (local.IsEmpty() || (local.extents == Vec3(0.0f) && mesh.positions.size() > 1)) {
        local = Bounds::Empty();
        for (const Vec3& p : mesh.positions) local.Encapsulate(p);
    }
    return local.Transformed(transform().localToWorld());
}

void MeshRenderer::OnEnable() { engine().Service<RenderService>().Add(this); }
void MeshRenderer::OnDisable() { engine().Service<RenderService>().Remove(this); }

}  // namespace plat
