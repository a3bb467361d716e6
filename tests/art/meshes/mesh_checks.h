#pragma once
// Checks shared by the art mesh tests: closed, consistently wound, outward, unit normals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_slicer.h"

namespace art::test {

// Every edge of the welded mesh (positions merged within `weld`) is run as often in one
// direction as in the other: each surface is closed and its triangles agree on the winding.
// (Parts of a prop that touch may share an edge; each closed part still balances it.)
inline ::testing::AssertionResult IsClosedAndConsistent(const plat::Mesh& mesh, float weld = 1e-5f) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i] / weld;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        welded[i] = ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    int triangles = 0;
    for (const auto& t : mesh.AllTriangles()) {
        const std::uint32_t v[3] = {welded[t.a], welded[t.b], welded[t.c]};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // collapsed by the weld
        ++triangles;
        for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
    }
    if (triangles == 0) return ::testing::AssertionFailure() << mesh.name << ": no triangles";
    for (const auto& [e, count] : edges) {
        const auto back = edges.find({e.second, e.first});
        const int reverse = back == edges.end() ? 0 : back->second;
        if (reverse != count)
            return ::testing::AssertionFailure() << mesh.name << ": edge run " << count
                                                 << " times one way and " << reverse
                                                 << " times the other";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult HasUnitNormals(const plat::Mesh& mesh) {
    if (!mesh.HasNormals()) return ::testing::AssertionFailure() << mesh.name << ": no normals";
    for (const auto& n : mesh.normals)
        if (std::fabs(glm::length(n) - 1.0f) > 1e-4f)
            return ::testing::AssertionFailure() << mesh.name << ": normal of length " << glm::length(n);
    return ::testing::AssertionSuccess();
}

// Closed, outward (positive volume), valid, unit normals, uv present.
inline void ExpectSolid(const plat::Mesh& mesh, float weld = 1e-5f) {
    EXPECT_TRUE(mesh.IsValid()) << mesh.name;
    EXPECT_TRUE(IsClosedAndConsistent(mesh, weld));
    EXPECT_GT(plat::MeshVolume(mesh), 0.0) << mesh.name;
    EXPECT_TRUE(HasUnitNormals(mesh));
    EXPECT_TRUE(mesh.HasUv()) << mesh.name;
}

}  // namespace art::test
