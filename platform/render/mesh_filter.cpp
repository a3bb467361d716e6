/*
 * Copies the shared mesh once and makes sharedMesh() follow the copy.
 */
#include "platform/render/mesh_filter.h"

namespace plat {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!own_ && shared_) {
        own_ = std::make_shared<Mesh>(*shared_);
        shared_ = own_;
    }
    return own_;
}

}  // namespace plat
