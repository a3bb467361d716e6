// Small helpers of the draw list; see draw_list.h.
#include "platform/render/draw_list.h"

namespace plat {

void DynamicGeometry::AddQuad(const DynamicVertex& a, const DynamicVertex& b,
                              const DynamicVertex& c, const DynamicVertex& d) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

}  // namespace plat
