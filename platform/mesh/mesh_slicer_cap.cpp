// The caps of a plane cut: the rim segments the slicer gathered are chained into loops, a single
// convex loop is fanned from its centre, anything else (holes, concave sections) is ear-clipped;
// both pieces get the same triangles, wound outward, with the plane's normal and planar uv.
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/mesh/mesh_slicer.h"
#include "platform/mesh/polygon_triangulator.h"

namespace plat {

void MeshSlicer::BuildCaps(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                           std::uint32_t capPos, std::uint32_t capNeg) {
    const std::size_t k = nodePositions_.size();
    visited_.assign(k, 0);
    // A basis of the plane for 2D work and planar texture coordinates.
    const glm::vec3 nrm = plane.normal;
    const glm::vec3 helper = std::fabs(nrm.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 ax = glm::normalize(glm::cross(helper, nrm));
    const glm::vec3 ay = glm::cross(nrm, ax);
    // Chain the segments into loops.
    auto& loops = loops_;
    std::size_t usedLoops = 0;
    for (std::size_t startId = 0; startId < k; ++startId) {
        if (visited_[startId] || next_[startId] < 0) continue;
        loop_.clear();
        std::int32_t cur = static_cast<std::int32_t>(startId);
        bool closed = false;
        while (cur >= 0 && !visited_[cur]) {
            visited_[cur] = 1;
            loop_.push_back(cur);
            cur = next_[cur];
            if (cur == static_cast<std::int32_t>(startId)) {
                closed = true;
                break;
            }
        }
        if (!closed || loop_.size() < 3) {
            ++openLoops_;
            continue;
        }
        // The loop lists of the last cut are reused (one or two per cut).
        if (loops.size() <= usedLoops) loops.emplace_back();
        loops[usedLoops++].assign(loop_.begin(), loop_.end());
    }
    loops.resize(usedLoops);
    if (openLoops_ > 0)
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' is not closed along the cut; " +
                   std::to_string(openLoops_) + " cap outline(s) left open");
    if (loops.empty()) return;

    auto& pts2 = points2_;
    pts2.resize(k);
    glm::vec2 lo2(1e30f), hi2(-1e30f);
    for (const auto& l : loops)
        for (int id : l) {
            const glm::vec2 q(glm::dot(nodePositions_[id], ax), glm::dot(nodePositions_[id], ay));
            pts2[id] = q;
            lo2 = glm::min(lo2, q);
            hi2 = glm::max(hi2, q);
        }
    const glm::vec2 span = glm::max(hi2 - lo2, glm::vec2(1e-12f));
    auto nodeColor = [&](int id) {
        const CutPoint& c = cuts_[nodeCut_[id]];
        return glm::mix(mesh.colors[c.lo], mesh.colors[c.hi], c.t);
    };
    const bool hasNormals = normals_, hasUv = uv_, hasColors = colors_;

    // A convex single loop is fanned from its centroid (an extra point): no triangle is
    // degenerate even where the outline has collinear points, which plane cuts through vertices
    // produce.
    bool convex = loops.size() == 1;
    if (convex) {
        const auto& l = loops[0];
        const std::size_t m = l.size();
        // Turns within float noise of straight (tiny edges near a vertex the plane almost
        // touches) do not count against convexity.
        const float extent = glm::length(hi2 - lo2);
        // Edge i runs from corner i to i + 1; each edge's length serves both turns it meets.
        auto& edge = capEdge_;
        edge.resize(m);
        for (std::size_t i = 0, j = 1; i < m; ++i, j = j + 1 == m ? 0 : j + 1)
            edge[i] = pts2[l[j]] - pts2[l[i]];
        capLength_.resize(m);
        for (std::size_t i = 0; i < m; ++i) capLength_[i] = glm::length(edge[i]);
        float sign = 0.0f;
        for (std::size_t i = 0, j = 1; i < m && convex; ++i, j = j + 1 == m ? 0 : j + 1) {
            const glm::vec2 u = edge[i], v = edge[j];
            const float cr = u.x * v.y - u.y * v.x;
            const float noise = 1e-5f * extent * (capLength_[i] + capLength_[j]);
            if (std::fabs(cr) <= noise) continue;
            if (sign == 0.0f) sign = cr;
            if ((cr > 0.0f) != (sign > 0.0f)) convex = false;
        }
    }
    if (convex) {
        // Each cap: the centre, then the outline in loop order; triangles (centre, i, i + 1),
        // turned round for the positive piece whose rim the loop follows.
        const auto& l = loops[0];
        const std::size_t m = l.size();
        glm::vec3 centroid(0.0f);
        for (int id : l) centroid += nodePositions_[id];
        centroid /= static_cast<float>(m);
        capUv_.resize(m + 1);
        capUv_[0] = (glm::vec2(glm::dot(centroid, ax), glm::dot(centroid, ay)) - lo2) / span;
        for (std::size_t i = 0; i < m; ++i) capUv_[i + 1] = (pts2[l[i]] - lo2) / span;
        for (int s = 0; s < 2; ++s) {
            Mesh& out = s == 0 ? positive : negative;
            const std::uint32_t sub = s == 0 ? capPos : capNeg;
            if (out.subMeshes.size() <= sub) out.subMeshes.resize(sub + 1);
            const std::size_t base = out.positions.size();
            out.positions.resize(base + m + 1);
            glm::vec3* p = out.positions.data() + base;
            p[0] = centroid;
            for (std::size_t i = 0; i < m; ++i) p[i + 1] = nodePositions_[l[i]];
            if (hasNormals) {
                // Written one by one: g++ 12 turns resize(n, value) on a vec3 into a loop that
                // stalls on every element.
                out.normals.resize(base + m + 1);
                const glm::vec3 outward = s == 0 ? -nrm : nrm;
                glm::vec3* q = out.normals.data() + base;
                for (std::size_t i = 0; i <= m; ++i) q[i] = outward;
            }
            if (hasUv) out.uv.insert(out.uv.end(), capUv_.begin(), capUv_.end());
            if (hasColors) {
                out.colors.push_back(glm::vec4(1.0f));
                for (int id : l) out.colors.push_back(nodeColor(id));
            }
            auto& list = out.subMeshes[sub];
            const std::size_t at = list.size();
            list.resize(at + 3 * m);
            std::uint32_t* w = list.data() + at;
            const auto centre = static_cast<std::uint32_t>(base);
            for (std::size_t i = 0; i < m; ++i) {
                const auto here = static_cast<std::uint32_t>(base + 1 + i);
                const auto there = i + 1 == m ? centre + 1 : here + 1;
                w[3 * i] = centre;
                w[3 * i + 1] = s == 0 ? there : here;
                w[3 * i + 2] = s == 0 ? here : there;
            }
        }
        return;
    }

    // Anything else (holes, concave sections): ear clipping, triangles wound like the loops.
    auto& tris = capTriangles_;
    tris.clear();
    TriangulateLoops(pts2, loops, tris);
    auto addCap = [&](Mesh& out, std::uint32_t sub, const glm::vec3& normal, bool reverse) {
        if (out.subMeshes.size() <= sub) out.subMeshes.resize(sub + 1);
        std::vector<std::int32_t>& local = loop_;
        local.assign(k, -1);
        auto capVertex = [&](int id) -> std::uint32_t {
            if (local[id] >= 0) return static_cast<std::uint32_t>(local[id]);
            const auto index = static_cast<std::int32_t>(out.positions.size());
            out.positions.push_back(nodePositions_[id]);
            if (hasNormals) out.normals.push_back(normal);
            if (hasUv) out.uv.push_back((pts2[id] - lo2) / span);
            if (hasColors) out.colors.push_back(nodeColor(id));
            local[id] = index;
            return static_cast<std::uint32_t>(index);
        };
        auto& list = out.subMeshes[sub];
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const std::uint32_t a = capVertex(tris[i]);
            const std::uint32_t b = capVertex(tris[i + 1]);
            const std::uint32_t c = capVertex(tris[i + 2]);
            list.push_back(a);
            if (reverse) {
                list.push_back(c);
                list.push_back(b);
            } else {
                list.push_back(b);
                list.push_back(c);
            }
        }
    };
    // The loops run along the positive piece's open edges, so its cap runs against them.
    addCap(positive, capPos, -nrm, true);
    addCap(negative, capNeg, nrm, false);
}

}  // namespace plat
