#pragma once
// Holds the mesh of an object for its MeshRenderer (and for anyone who reads or replaces the
// object's geometry, such as the slicer and the painter). Copies share the mesh; mesh() gives
// this object its own editable copy first.
#include <memory>

#include "platform/core/component.h"
#include "platform/mesh/mesh.h"

namespace plat {

class MeshFilter final : public Component {
    PLAT_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> mesh) : shared_(std::move(mesh)) {}
    MeshFilter(const MeshFilter& other) : Component(other), shared_(other.shared_) {}

    const std::shared_ptr<const Mesh>& sharedMesh() const { return shared_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
        shared_ = std::move(mesh);
        own_.reset();
    }
    // This object's own copy of the mesh, made on first use, so that edits stay on this object.
    // Call MarkChanged() on it after editing so that the GPU copy follows. Null without a mesh.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        own_ = std::move(mesh);
        shared_ = own_;
    }

private:
    std::shared_ptr<const Mesh> shared_;
    std::shared_ptr<Mesh> own_;  // when set, shared_ points at it
};

}  // namespace plat
