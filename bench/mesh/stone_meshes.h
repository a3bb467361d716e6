#pragma once
// Convex test stones of about N triangles and a fixed list of cut planes through them.
#include <cmath>
#include <random>
#include <vector>

#include "platform/mesh/geometry.h"
#include "platform/mesh/mesh_builders.h"

namespace bench {

// A sphere of radius 0.5 with about `triangles` triangles: welded rings with normals and uv.
inline plat::Mesh Stone(int triangles) {
    const int slices = std::max(4, static_cast<int>(std::lround(std::sqrt(triangles))));
    const int stacks = std::max(3, triangles / (2 * slices) + 1);
    return plat::MakeSphere(0.5f, slices, stacks);
}

inline std::vector<plat::Plane> CutPlanes(int count, unsigned seed = 17) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<plat::Plane> planes;
    while (static_cast<int>(planes.size()) < count) {
        const glm::vec3 n(u(rng), u(rng), u(rng));
        if (glm::length(n) < 0.1f) continue;
        planes.emplace_back(n, glm::vec3(u(rng), u(rng), u(rng)) * 0.3f);
    }
    return planes;
}

}  // namespace bench
