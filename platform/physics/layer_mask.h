#pragma once
// Layer masks: bit n selects objects on layer n (0-31).
#include <cstdint>
#include <initializer_list>

namespace plat {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
inline constexpr LayerMask Layers(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers) m |= LayerBit(l);
    return m;
}
inline constexpr bool MaskHas(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace plat
