#pragma once
// Checks on meshes shared by the slicing and physics tests: closedness by welded position,
// convexity and outward-facing caps.
#include <map>
#include <tuple>

#include "platform/mesh/mesh.h"

namespace plat::test {

// Directed edges of all triangles, with positions welded exactly; closed when every edge has
// exactly one reverse twin. Returns the number of unmatched directed edges.
inline int OpenEdgeCount(const Mesh& m) {
    using Key = std::tuple<float, float, float>;
    std::map<Key, int> weld;
    auto id = [&](std::uint32_t i) {
        const glm::vec3& p = m.positions[i];
        return weld.emplace(Key{p.x, p.y, p.z}, static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (const auto& s : m.subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const int v[3] = {id(s[i]), id(s[i + 1]), id(s[i + 2])};
            for (int k = 0; k < 3; ++k)
                if (v[k] != v[(k + 1) % 3]) ++edges[{v[k], v[(k + 1) % 3]}];
        }
    int open = 0;
    for (const auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        const int twin = it == edges.end() ? 0 : it->second;
        open += std::abs(n - twin);
    }
    return open;
}

// Largest distance of a vertex in front of any triangle's plane (<= tiny for convex meshes).
// Slivers (smallest height below 1e-2) are skipped: their planes are only float noise.
inline float ConvexityViolation(const Mesh& m) {
    float worst = 0.0f;
    for (const auto& s : m.subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec3 a = m.positions[s[i]], b = m.positions[s[i + 1]],
                            c = m.positions[s[i + 2]];
            const glm::vec3 n = TriangleCross(a, b, c);
            const float len = glm::length(n);
            const float longest = std::max(glm::length(b - a),
                                           std::max(glm::length(c - b), glm::length(a - c)));
            if (longest <= 0.0f || len / longest < 1e-2f) continue;
            for (const auto& p : m.positions) worst = std::max(worst, glm::dot(n / len, p - a));
        }
    return worst;
}

}  // namespace plat::test
