#pragma once
// A bounding-volume tree over a mesh's triangles, in the mesh's own space. Answers the nearest
// ray hit (triangle, barycentrics, texture coordinate), the triangles touching a box, and the
// closest surface point. Built once per mesh revision; queries do not allocate.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/bounds.h"
#include "platform/mesh/geometry.h"
#include "platform/mesh/mesh.h"

namespace plat {

struct TriangleHit {
    float distance = 0.0f;      // ray parameter (world distance when the ray direction is unit)
    int triangleIndex = -1;     // over all sub-meshes in order, as Mesh::AllTriangles
    glm::vec3 barycentric{0.0f};  // weights of the triangle's three vertices
    glm::vec3 normal{0.0f};     // geometric face normal, unit, mesh space
};

class TriangleBvh {
public:
    TriangleBvh() = default;
    explicit TriangleBvh(const Mesh& mesh) { Build(mesh); }

    void Build(const Mesh& mesh);
    bool empty() const { return triangles_.empty(); }
    std::size_t triangleCount() const { return triangles_.size(); }
    Bounds bounds() const;

    // Nearest triangle hit along origin + t * dir with t in [0, maxT]. dir need not be unit.
    // With frontOnly, triangles facing away from the ray are passed through.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT, TriangleHit& hit,
                 bool frontOnly = false) const;

    // Calls visit(triangleIndex, a, b, c) for every triangle whose bounds overlap [lo, hi];
    // visit returns true to stop early. Returns true when stopped early.
    template <class Visit>
    bool VisitOverlapping(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const;

    // Closest point of the surface to p (mesh space); fills the triangle index and that
    // triangle's cross(b - a, c - a).
    glm::vec3 ClosestPoint(const glm::vec3& p, int* triangleIndex = nullptr,
                           glm::vec3* faceCross = nullptr) const;

    // The mesh's triangle in original order: vertex positions and indices.
    struct Tri {
        glm::vec3 a, b, c;
        std::uint32_t original;  // index over all sub-meshes
    };
    const std::vector<Tri>& triangles() const { return triangles_; }  // in tree order

private:
    struct Node {
        glm::vec3 lo;
        std::uint32_t first;  // first triangle (leaf) or right child (inner)
        glm::vec3 hi;
        std::uint32_t count;  // > 0: leaf with `count` triangles
    };
    std::uint32_t BuildRange(std::uint32_t first, std::uint32_t count,
                             std::vector<glm::vec3>& centroids, int depth);

    std::vector<Node> nodes_;
    std::vector<Tri> triangles_;
};

template <class Visit>
bool TriangleBvh::VisitOverlapping(const glm::vec3& lo, const glm::vec3& hi, Visit&& visit) const {
    if (nodes_.empty()) return false;
    std::uint32_t stack[96];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
        const Node& n = nodes_[stack[--sp]];
        if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z ||
            n.hi.z < lo.z)
            continue;
        if (n.count > 0) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                const Tri& t = triangles_[i];
                if (visit(static_cast<int>(t.original), t.a, t.b, t.c)) return true;
            }
        } else {
            const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
            stack[sp++] = n.first;
            stack[sp++] = self + 1;
        }
    }
    return false;
}

// Texture coordinate at a hit: the barycentric blend of the triangle's uv (zero without uv).
glm::vec2 HitTextureCoord(const Mesh& mesh, int triangleIndex, const glm::vec3& barycentric);

}  // namespace plat
