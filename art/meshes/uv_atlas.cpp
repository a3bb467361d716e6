// The cube atlas of flat meshes.
#include "art/meshes/uv_atlas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Gives each triangle texture coordinates by flattening it along the dominant axis of its normal.
// One bounding corner and one span, the largest extent, scale the whole mesh, so proportions match
// between cells before they are fitted to the atlas. Each corner then goes to its triangle's cell,
// and cellOf remembers which cell claimed a vertex first. When a later triangle needs another
// cell, the vertex is duplicated and its index rewritten, so vertex counts can grow.
void AssignCubeAtlasUv(plat::Mesh& mesh, float margin) {
    if (mesh.positions.empty()) return;
    mesh.RecalculateBounds();
    const glm::vec3 lo = mesh.bounds.min();
    const float span = std::max({mesh.bounds.size().x, mesh.bounds.size().y, mesh.bounds.size().z, 1e-9f});
    mesh.uv.assign(mesh.positions.size(), glm::vec2(0.0f));
    std::vector<int> cellOf(mesh.positions.size(), -1);
    // Projection axes per cell (u axis, v axis), chosen so the picture is not mirrored.
    const int axesU[6] = {2, 2, 0, 0, 0, 0};
    const int axesV[6] = {1, 1, 2, 2, 1, 1};
    const bool flipU[6] = {true, false, false, true, false, true};
    auto project = [&](const glm::vec3& p, int cell) {
        const glm::vec3 q = (p - lo) / span;
        float u = q[axesU[cell]], v = q[axesV[cell]];
        if (flipU[cell]) u = 1.0f - u;
        const int col = cell % 3, row = cell / 3;
        const float k = 1.0f - 2.0f * margin;
        return glm::vec2((static_cast<float>(col) + margin + u * k) / 3.0f,
                         (static_cast<float>(row) + margin + v * k) / 2.0f);
    };
    for (auto& list : mesh.subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const glm::vec3 n = plat::TriangleCross(mesh.positions[list[t]], mesh.positions[list[t + 1]],
                                                    mesh.positions[list[t + 2]]);
            const glm::vec3 a = glm::abs(n);
            const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
            // Cells run +X, -X, +Y, -Y, +Z, -Z. A normal of (0, 0, -2) gives axis 2 and cell 5,
            // which is column 2, row 1. A zero-area triangle falls into cell 0.
            const int cell = axis * 2 + (n[axis] < 0.0f ? 1 : 0);
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint32_t& idx = list[t + k];
                if (cellOf[idx] != -1 && cellOf[idx] != cell) {
                    // Shared with a triangle of another cell: give this corner its own vertex.
                    mesh.positions.push_back(mesh.positions[idx]);
                    // Positions has just grown by one, so this holds only if normals ran parallel
                    // to it; an absent array stays absent.
                    if (mesh.normals.size() + 1 == mesh.positions.size())
                        mesh.normals.push_back(mesh.normals[idx]);
                    if (mesh.colors.size() + 1 == mesh.positions.size())
                        mesh.colors.push_back(mesh.colors[idx]);
                    mesh.uv.emplace_back(0.0f);
                    cellOf.push_back(-1);
                    idx = static_cast<std::uint32_t>(mesh.positions.size() - 1);
                }
                cellOf[idx] = cell;
                mesh.uv[idx] = project(mesh.positions[idx], cell);
            }
        }
    }
}

}  // namespace art
