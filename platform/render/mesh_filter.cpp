#include "platform/render/mesh_filter.h"

namespace plat {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (mesh_ && !owned_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        owned_ = true;
    }
    return mesh_;
}

}  // namespace plat
