#pragma once
// What the interface draws in a frame, as plain values: coloured, textured triangles in screen
// pixels (origin lower-left), in canvas order, split into batches that share one texture. A
// batch without a texture is plain colour. Drawn with alpha blending, no depth, no culling.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace plat {

struct UiVertex {
    Vec2 position{0.0f};  // screen pixels
    Vec2 uv{0.0f};
    Vec4 color{1.0f};     // straight (not premultiplied) alpha
};

struct UiBatch {
    TexturePtr texture;  // none: white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint64_t textureId() const { return texture ? texture->id() : 0; }
};

struct UiDrawList {
    int width = 0, height = 0;  // the screen it was made for
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    // Made from the interface's state of this number (UiSystem::revision); 0: unknown.
    std::uint64_t revision = 0;

    void Clear();
    // Appends triangles (indices into `verts`), joining the last batch when the texture matches.
    void Add(const TexturePtr& texture, const std::vector<UiVertex>& verts,
             const std::vector<std::uint32_t>& idx);
    size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace plat
