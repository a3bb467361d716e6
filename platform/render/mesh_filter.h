#pragma once
// Holds the mesh of an object for its MeshRenderer (and for anyone who reads or replaces the
// object's geometry, such as the slicer and the painter). Copies share the mesh.
#include <memory>

#include "platform/core/component.h"
#include "platform/mesh/mesh.h"

namespace plat {

class MeshFilter final : public Component {
    PLAT_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // This object's own copy of the mesh, made on first use, so that edits stay on this object.
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace plat
