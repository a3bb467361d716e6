/*
 * Appends quads and triangles to an element's mesh, with indices counted from the vertices already
 * present, and sums the area they cover.
 */
#include "platform/ui/ui_mesh.h"

#include <cmath>

namespace plat {

void UiMesh::AddQuad(const UiMeshVertex& ll, const UiMeshVertex& ul, const UiMeshVertex& ur,
                     const UiMeshVertex& lr) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {ll, ul, ur, lr});
    // Two triangles share the diagonal from ll to ur; with 4 vertices present they are 4, 5, 6 and
    // 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

float UiMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
             c = vertices[indices[i + 2]].position;
        // The absolute value makes winding irrelevant; overlapping triangles count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace plat
