#pragma once
// Geometry an element makes in its own rectangle's space: triangles with texture coordinates and
// colours, one texture for the lot. The interface moves it to the screen and batches it.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace plat {

struct UiMeshVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Color color = Color::White();
};

struct UiMesh {
    std::vector<UiMeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    TexturePtr texture;  // none: plain colour

    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    // Corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const UiMeshVertex& ll, const UiMeshVertex& ul, const UiMeshVertex& ur,
                 const UiMeshVertex& lr);
    void AddTriangle(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c);
    // Area covered by the triangles (tests and fills).
    float Area() const;
};

}  // namespace plat
