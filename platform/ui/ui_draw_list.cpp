#include "platform/ui/ui_draw_list.h"

namespace plat {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

namespace {
// SplitMix64's finaliser: spreads a number over all 64 bits.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

void UiDrawList::Add(const TexturePtr& texture, const std::vector<UiVertex>& verts,
                     const std::vector<std::uint32_t>& idx, std::uint64_t part) {
    if (idx.empty()) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    if (batches.empty() || batches.back().texture != texture) {
        UiBatch b;
        b.texture = texture;
        b.firstIndex = static_cast<std::uint32_t>(indices.size());
        b.content = part ? Mix(part) | 1 : 0;
        batches.push_back(b);
    } else {
        UiBatch& b = batches.back();
        b.content = b.content && part ? Mix(b.content ^ Mix(part + 0x9e3779b97f4a7c15ULL)) | 1 : 0;
    }
    for (std::uint32_t i : idx) indices.push_back(base + i);
    batches.back().indexCount += static_cast<std::uint32_t>(idx.size());
}

}  // namespace plat
