// Procedural closed meshes for tests, benchmarks and simple props.
#include "platform/mesh/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// One full turn in radians. MakeSphere halves it for the pole-to-pole angle.
constexpr float kTau = 6.28318530717958647692f;
}

// Builds each face from its own four vertices, because corners shared between faces would need
// three different normals. Size components should be positive: a negative one mirrors the
// positions while the normals stay as listed.
Mesh MakeBox(const glm::vec3& size) {
    Mesh m;
    m.name = "Box";
    const glm::vec3 h = size * 0.5f;
    // For each face: normal, and the two in-face axes (u to the right, v up seen from outside).
    struct Face {
        // The winding relies on cross(v, u) equalling n in every row; swapping or negating one
        // axis alone would turn that face inside out.
        glm::vec3 n, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<std::uint32_t> idx;
    for (const Face& f : faces) {
        // Taken before the face's vertices are added, so the second face starts at 4 and gets
        // indices 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const auto& c : corners) {
            // Maps corner values 0 and 1 to -1 and +1, then scales per axis by the half size. For
            // size (2, 4, 6), corner (0, 0) of the -Z face becomes (-1, -2, -3).
            const glm::vec3 p = f.n * h + f.u * ((c.x - 0.5f) * 2.0f) * h +
                                f.v * ((c.y - 0.5f) * 2.0f) * h;
            m.positions.push_back(p);
            m.normals.push_back(f.n);
            m.uv.push_back(c);
        }
        // Seen from outside, corners run lower-left, upper-left, upper-right, lower-right:
        // clockwise.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.subMeshes.push_back(std::move(idx));
    m.RecalculateBounds();
    return m;
}

Mesh MakeSphere(float radius, int slices, int stacks) {
    // Fewer than 3 slices or 2 stacks would enclose no volume, so smaller, zero or negative counts
    // are raised.
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    Mesh m;
    m.name = "Sphere";
    // Rings 1..stacks-1 carry slices+1 vertices (a seam column for uv); the poles one each.
    m.positions.push_back({0, radius, 0});
    m.normals.push_back({0, 1, 0});
    m.uv.push_back({0.5f, 1.0f});
    for (int i = 1; i < stacks; ++i) {
        // Angle down from the north pole: with 4 stacks, ring 2 lies at a quarter turn, on the
        // equator.
        const float phi = kTau * 0.5f * static_cast<float>(i) / stacks;
        for (int j = 0; j <= slices; ++j) {
            const float theta = kTau * static_cast<float>(j) / slices;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uv.push_back({static_cast<float>(j) / slices, 1.0f - static_cast<float>(i) / stacks});
        }
    }
    // South pole index, read before the push: 1 + (stacks - 1) * (slices + 1), or 11 for 4 slices
    // and 3 stacks.
    const auto south = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back({0, -radius, 0});
    m.normals.push_back({0, -1, 0});
    m.uv.push_back({0.5f, 0.0f});
    // The seam column j = slices duplicates j = 0 in position only; snap it exactly.
    for (int i = 1; i < stacks; ++i) {
        // Sine and cosine of a rounded full turn need not equal those of 0. Without the copy,
        // welding by exact position, as MeshSlicer's NodeAt does, could leave a crack along the
        // seam.
        const std::size_t row = 1 + static_cast<std::size_t>(i - 1) * (slices + 1);
        m.positions[row + slices] = m.positions[row];
    }
    // Valid for i in 1..stacks-1 and j in 0..slices. It does not wrap: j + 1 may reach the seam
    // column, where u is 1 rather than 0.
    auto ring = [&](int i, int j) {
        return static_cast<std::uint32_t>(1 + (i - 1) * (slices + 1) + j);
    };
    std::vector<std::uint32_t> idx;
    // With theta growing from +X towards +Z, (top, next, below) is clockwise from outside in a
    // left-handed world.
    for (int j = 0; j < slices; ++j) idx.insert(idx.end(), {0u, ring(1, j + 1), ring(1, j)});
    // Joins neighbouring rings with two triangles per cell; with 2 stacks there is one ring and
    // the pole fans alone close the sphere.
    for (int i = 1; i + 1 < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a = ring(i, j), b = ring(i, j + 1), c = ring(i + 1, j + 1),
                                d = ring(i + 1, j);
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    // The ring order is the reverse of the north fan's because this pole lies below its ring.
    for (int j = 0; j < slices; ++j)
        idx.insert(idx.end(), {south, ring(stacks - 1, j), ring(stacks - 1, j + 1)});
    m.subMeshes.push_back(std::move(idx));
    m.RecalculateBounds();
    return m;
}

// Needs major greater than minor, or the tube runs into itself around the axis.
Mesh MakeTorus(float major, float minor, int ringSegments, int tubeSegments) {
    ringSegments = std::max(ringSegments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    Mesh m;
    m.name = "Torus";
    for (int i = 0; i < ringSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / ringSegments;
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j < tubeSegments; ++j) {
            const float b = kTau * static_cast<float>(j) / tubeSegments;
            // Unit length without normalising, since dir is a unit vector perpendicular to Y.
            // Angle b starts on the outer rim and first turns upward.
            const glm::vec3 n = dir * std::cos(b) + glm::vec3(0, 1, 0) * std::sin(b);
            m.positions.push_back(dir * major + n * minor);
            m.normals.push_back(n);
            m.uv.push_back({static_cast<float>(i) / ringSegments,
                            static_cast<float>(j) / tubeSegments});
        }
    }
    // Both indices wrap, so the last segment joins the first by index and needs no position snap.
    // With 3 by 3 segments, at(3, 3) is vertex 0.
    auto at = [&](int i, int j) {
        return static_cast<std::uint32_t>((i % ringSegments) * tubeSegments + (j % tubeSegments));
    };
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < ringSegments; ++i)
        for (int j = 0; j < tubeSegments; ++j) {
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1),
                                d = at(i, j + 1);
            // Here j climbs the outer side, whereas the sphere's i descends, so the corners are
            // taken as a, c, b to stay clockwise from outside.
            idx.insert(idx.end(), {a, c, b, a, d, c});
        }
    m.subMeshes.push_back(std::move(idx));
    m.RecalculateBounds();
    return m;
}

Mesh MakeQuad(const glm::vec2& size) {
    Mesh m;
    m.name = "Quad";
    const glm::vec2 h = size * 0.5f;
    m.positions = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    // One-sided: both triangles face -Z, with the same corner order as the box's -Z face.
    m.normals.assign(4, glm::vec3(0, 0, -1));
    m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.subMeshes.push_back({0, 1, 2, 0, 2, 3});
    m.RecalculateBounds();
    return m;
}

}  // namespace plat
