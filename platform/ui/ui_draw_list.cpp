/*
 * Gathers triangles into shared vertex and index arrays, shifting each mesh's indices past the
 * vertices already there.
 */
#include "platform/ui/ui_draw_list.h"

namespace plat {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::Add(const TexturePtr& texture, const std::vector<UiVertex>& verts,
                     const std::vector<std::uint32_t>& idx) {
    if (idx.empty()) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    // Only the last batch is tried: joining an earlier one with the same texture would draw these
    // triangles beneath what came between.
    if (batches.empty() || batches.back().texture != texture) {
        UiBatch b;
        b.texture = texture;
        b.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(b);
    }
    for (std::uint32_t i : idx) indices.push_back(base + i);
    batches.back().indexCount += static_cast<std::uint32_t>(idx.size());
}

}  // namespace plat
