#pragma once
// Triangle meshes as plain data: what the renderer draws, the physics meshes collide with, the
// slicer cuts and the painter maps texels through. Vertices are shared by index; each sub-mesh is
// one index list (three per triangle) drawn with the material of the same slot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/bounds.h"

namespace plat {

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty or one per position
    std::vector<glm::vec2> uv;       // empty or one per position
    std::vector<glm::vec4> colors;   // empty or one per position (RGBA, 0..1)
    std::vector<std::vector<std::uint32_t>> subMeshes;  // triangle lists, indices into positions
    Bounds bounds;  // local bounds of the positions; RecalculateBounds refreshes it

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t subMeshCount() const { return subMeshes.size(); }
    std::size_t TriangleCount() const;  // over all sub-meshes
    bool HasNormals() const { return normals.size() == positions.size() && !positions.empty(); }
    bool HasUv() const { return uv.size() == positions.size() && !positions.empty(); }
    bool HasColors() const { return colors.size() == positions.size() && !positions.empty(); }

    // Smooth normals: each vertex takes the area-weighted sum of its triangles' normals.
    // Triangles are wound clockwise seen from outside (left-handed world), so the normal of
    // (a, b, c) is normalize(cross(b - a, c - a)).
    void RecalculateNormals();
    void RecalculateBounds();

    // True when every attribute array is empty or as long as positions and every index is in
    // range with whole triangles. Meshes built by hand should be checked once.
    bool IsValid() const;

    // Bumped by MarkChanged(); a renderer re-uploads its buffers when the number moves.
    std::uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    // Triangle t of all sub-meshes counted in order: its three vertex indices.
    struct TriangleRef {
        std::uint32_t a, b, c;
        std::uint32_t subMesh;
    };
    std::vector<TriangleRef> AllTriangles() const;

    void Clear();

private:
    std::uint64_t revision_ = 0;
};

// Normal of a clockwise (outside view) triangle, not normalised: its length is twice the area.
inline glm::vec3 TriangleCross(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return glm::cross(b - a, c - a);
}

}  // namespace plat
