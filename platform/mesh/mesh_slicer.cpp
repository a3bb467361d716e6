// Plane slicing. Each vertex is classified once; each crossing edge gets one new vertex shared by
// the triangles on both sides; every split triangle adds one directed segment of the positive
// piece's open boundary, and the segments are chained through next_ into the cap's loops.
#include "platform/mesh/mesh_slicer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/mesh/polygon_triangulator.h"

namespace plat {

namespace {

std::uint64_t EdgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

std::uint32_t HashKey(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<std::uint32_t>(k);
}

// Attribute arrays empty or complete.
bool AttributesValid(const Mesh& m) {
    const std::size_t n = m.positions.size();
    return (m.normals.empty() || m.normals.size() == n) && (m.uv.empty() || m.uv.size() == n) &&
           (m.colors.empty() || m.colors.size() == n);
}

void ClearMesh(Mesh& m) {
    m.positions.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    for (auto& s : m.subMeshes) s.clear();
}

// Copies the attributes of `src` vertex i (or the blend of lo/hi) to `dst`.
struct AttributeWriter {
    const Mesh& src;
    bool normals, uv, colors;

    std::int32_t Copy(Mesh& dst, std::uint32_t i) const {
        const auto index = static_cast<std::int32_t>(dst.positions.size());
        dst.positions.push_back(src.positions[i]);
        if (normals) dst.normals.push_back(src.normals[i]);
        if (uv) dst.uv.push_back(src.uv[i]);
        if (colors) dst.colors.push_back(src.colors[i]);
        return index;
    }
    std::int32_t Blend(Mesh& dst, std::uint32_t lo, std::uint32_t hi, float t,
                       const glm::vec3& position) const {
        const auto index = static_cast<std::int32_t>(dst.positions.size());
        dst.positions.push_back(position);
        if (normals) {
            const glm::vec3 n = glm::mix(src.normals[lo], src.normals[hi], t);
            const float len = glm::length(n);
            dst.normals.push_back(len > 1e-20f ? n / len : src.normals[lo]);
        }
        if (uv) dst.uv.push_back(glm::mix(src.uv[lo], src.uv[hi], t));
        if (colors) dst.colors.push_back(glm::mix(src.colors[lo], src.colors[hi], t));
        return index;
    }
};

}  // namespace

std::int32_t MeshSlicer::NodeAt(const glm::vec3& p) {
    std::uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    const std::uint64_t key = (static_cast<std::uint64_t>(bits[0]) * 0x9E3779B1u) ^
                              (static_cast<std::uint64_t>(bits[1]) << 21) ^
                              (static_cast<std::uint64_t>(bits[2]) << 42) ^ bits[2];
    std::uint32_t slot = HashKey(key) & nodeMask_;
    while (nodeHash_[slot] >= 0) {
        if (nodePositions_[nodeHash_[slot]] == p) return nodeHash_[slot];
        slot = (slot + 1) & nodeMask_;
    }
    const auto id = static_cast<std::int32_t>(nodePositions_.size());
    nodePositions_.push_back(p);
    nodeCut_.push_back(static_cast<std::int32_t>(cuts_.size()) - 1);
    nodeHash_[slot] = id;
    return id;
}

std::int32_t MeshSlicer::CutPointOnEdge(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t key = EdgeKey(a, b);
    std::uint32_t slot = HashKey(key) & hashMask_;
    while (hashValues_[slot] >= 0) {
        if (hashKeys_[slot] == key) return hashValues_[slot];
        slot = (slot + 1) & hashMask_;
    }
    // Order the ends by position, not index, so that the same geometric edge of an unwelded
    // mesh gives bit-identical points from both of its faces.
    const glm::vec3& pa = positions_[a];
    const glm::vec3& pb = positions_[b];
    const bool aFirst = pa.x < pb.x || (pa.x == pb.x && (pa.y < pb.y || (pa.y == pb.y && pa.z <= pb.z)));
    const std::uint32_t lo = aFirst ? a : b, hi = aFirst ? b : a;
    const float dl = dist_[lo], dh = dist_[hi];
    const float t = dl / (dl - dh);
    const auto id = static_cast<std::int32_t>(cuts_.size());
    cuts_.push_back({lo, hi, t, -1});
    const glm::vec3& plo = aFirst ? pa : pb;
    const glm::vec3& phi = aFirst ? pb : pa;
    cuts_.back().node = NodeAt(plo + (phi - plo) * t);
    hashKeys_[slot] = key;
    hashValues_[slot] = id;
    return id;
}

std::int32_t MeshSlicer::CutPointAtVertex(std::uint32_t v) {
    if (planeVertexCut_[v] >= 0) return planeVertexCut_[v];
    const auto id = static_cast<std::int32_t>(cuts_.size());
    cuts_.push_back({v, v, 0.0f, -1});
    cuts_.back().node = NodeAt(positions_[v]);
    planeVertexCut_[v] = id;
    return id;
}

void MeshSlicer::AddBoundarySegment(std::int32_t fromCut, std::int32_t toCut) {
    const std::int32_t from = cuts_[fromCut].node, to = cuts_[toCut].node;
    if (from == to) return;
    if (next_.size() < nodePositions_.size()) next_.resize(nodePositions_.size(), -1);
    // A segment met in both directions (the plane touching a ridge) is no boundary.
    if (next_[to] == from) {
        next_[to] = -1;
        return;
    }
    next_[from] = to;
}

bool MeshSlicer::Slice(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                       const SliceOptions& options) {
    ClearMesh(positive);
    ClearMesh(negative);
    openLoops_ = 0;
    const std::size_t n = mesh.positions.size();
    if (n == 0) return false;
    if (!AttributesValid(mesh)) {
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' is malformed; not cut");
        return false;
    }
    dist_.resize(n);
    side_.resize(n);
    int pos = 0, neg = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float d = plane.GetDistanceToPoint(mesh.positions[i]);
        dist_[i] = d;
        const std::int8_t s = d > options.epsilon ? 1 : (d < -options.epsilon ? -1 : 0);
        side_[i] = s;
        pos += s > 0;
        neg += s < 0;
    }
    // One pass checks the indices (whole triangles, all in range; reads are clamped until the
    // verdict) and counts the crossing triangles that size the edge table.
    std::size_t crossing = 0;
    std::uint32_t worst = 0;
    bool whole = true;
    const std::uint32_t last = static_cast<std::uint32_t>(n - 1);
    for (const auto& s : mesh.subMeshes) {
        whole = whole && s.size() % 3 == 0;
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const std::uint32_t ia = s[i], ib = s[i + 1], ic = s[i + 2];
            worst = std::max(worst, std::max(ia, std::max(ib, ic)));
            const int a = side_[std::min(ia, last)], b = side_[std::min(ib, last)],
                      c = side_[std::min(ic, last)];
            const bool above = std::max(a, std::max(b, c)) > 0;
            const bool below = std::min(a, std::min(b, c)) < 0;
            crossing += static_cast<std::size_t>(above && below);
        }
    }
    if (!whole || worst > last) {
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' is malformed; not cut");
        return false;
    }
    if (pos == 0 || neg == 0) return false;
    const std::size_t onPlane = n - static_cast<std::size_t>(pos) - static_cast<std::size_t>(neg);
    std::uint32_t cap = 16;
    while (cap < (crossing + onPlane) * 4) cap <<= 1;
    hashKeys_.resize(cap);
    hashValues_.assign(cap, -1);
    hashMask_ = cap - 1;
    cuts_.clear();
    next_.clear();
    positions_ = mesh.positions.data();
    nodePositions_.clear();
    nodeCut_.clear();
    nodeHash_.assign(cap, -1);
    nodeMask_ = cap - 1;
    // Vertices on the plane mark their cut point here; the marks are taken back after the cut,
    // so the table stays all -1 between cuts without a pass over it.
    if (planeVertexCut_.size() < n) planeVertexCut_.resize(n, -1);
    remap_[0].resize(n);  // written for every vertex below
    remap_[1].resize(n);

    const std::size_t subCount = mesh.subMeshes.size();
    const bool newCapSubMesh =
        options.cap && (options.capSubMesh < 0 || options.capSubMesh >= static_cast<int>(subCount));
    const std::size_t outSubs = subCount + (newCapSubMesh ? 1 : 0);
    // Resizing keeps the index lists' memory from the last cut (ClearMesh emptied them).
    positive.subMeshes.resize(outSubs);
    negative.subMeshes.resize(outSubs);
    // Room for the kept vertices, one per cut edge and the cap's outline and centre.
    for (Mesh* m : {&positive, &negative}) {
        const std::size_t estimate = static_cast<std::size_t>(m == &positive ? pos : neg) +
                                     3 * (onPlane + crossing) + 8;
        m->positions.reserve(estimate);
        if (mesh.HasNormals()) m->normals.reserve(estimate);
        if (mesh.HasUv()) m->uv.reserve(estimate);
        if (mesh.HasColors()) m->colors.reserve(estimate);
    }
    const AttributeWriter writer{mesh, mesh.HasNormals(), mesh.HasUv(), mesh.HasColors()};
    cutVertex_[0].clear();
    cutVertex_[1].clear();

    Mesh* outs[2] = {&positive, &negative};
    // Every vertex goes to the side(s) it lies on, in one pass; vertices on the plane go to both.
    for (int s = 0; s < 2; ++s) {
        Mesh& out = *outs[s];
        std::int32_t* remap = remap_[s].data();
        const int drop = s == 0 ? -1 : 1;  // the side this piece leaves out
        // Branch-free compaction into lists of the exact kept size: every vertex is written at
        // `next`, which only advances for the kept ones; the last slot is spare so that the
        // dropped vertices after the last kept one have somewhere to go.
        const std::size_t kept = static_cast<std::size_t>(s == 0 ? pos : neg) + onPlane;
        out.positions.resize(kept + 1);
        if (writer.normals) out.normals.resize(kept + 1);
        if (writer.uv) out.uv.resize(kept + 1);
        if (writer.colors) out.colors.resize(kept + 1);
        glm::vec3* op = out.positions.data();
        glm::vec3* on = writer.normals ? out.normals.data() : nullptr;
        glm::vec2* ou = writer.uv ? out.uv.data() : nullptr;
        glm::vec4* oc = writer.colors ? out.colors.data() : nullptr;
        const glm::vec3* ip = mesh.positions.data();
        const glm::vec3* in = writer.normals ? mesh.normals.data() : nullptr;
        const glm::vec2* iu = writer.uv ? mesh.uv.data() : nullptr;
        const std::int8_t* side = side_.data();
        std::size_t next = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t keep = side[i] != drop;
            const std::size_t at = std::min(next, kept);
            remap[i] = keep ? static_cast<std::int32_t>(next) : -1;
            op[at] = ip[i];
            if (on) on[at] = in[i];
            if (ou) ou[at] = iu[i];
            if (oc) oc[at] = mesh.colors[i];
            next += keep;
        }
        out.positions.pop_back();
        if (writer.normals) out.normals.pop_back();
        if (writer.uv) out.uv.pop_back();
        if (writer.colors) out.colors.pop_back();
    }
    const std::int32_t* remapSide[2] = {remap_[0].data(), remap_[1].data()};
    auto vert = [&](int s, std::uint32_t i) -> std::uint32_t {
        return static_cast<std::uint32_t>(remapSide[s][i]);
    };
    auto cutVert = [&](int s, std::int32_t id) -> std::uint32_t {
        auto& table = cutVertex_[s];
        if (table.size() < cuts_.size()) table.resize(cuts_.size(), -1);
        std::int32_t& r = table[id];
        if (r < 0) {
            const CutPoint& c = cuts_[id];
            if (c.lo == c.hi) {
                r = static_cast<std::int32_t>(vert(s, c.lo));
            } else {
                r = writer.Blend(*outs[s], c.lo, c.hi, c.t, nodePositions_[c.node]);
            }
        }
        return static_cast<std::uint32_t>(r);
    };
    // Index lists are written through pointers into scratch lists sized for the worst case (a
    // crossing triangle gives one side two triangles) and copied out after.
    // Two plain pointers (not an array) so that they stay in registers.
    std::uint32_t* write0 = nullptr;
    std::uint32_t* write1 = nullptr;
    auto emit = [&](int s, std::size_t, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        std::uint32_t* w = s ? write1 : write0;
        w[0] = a;
        w[1] = b;
        w[2] = c;
        if (s)
            write1 = w + 3;
        else
            write0 = w + 3;
    };
    auto emitOrig = [&](int s, std::size_t sub, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        emit(s, sub, vert(s, a), vert(s, b), vert(s, c));
    };

    for (std::size_t sub = 0; sub < subCount; ++sub) {
        const auto& idx = mesh.subMeshes[sub];
        for (int s = 0; s < 2; ++s) {
            auto& scratch = indexScratch_[s];
            if (scratch.size() < idx.size() * 2) scratch.resize(idx.size() * 2);
        }
        write0 = indexScratch_[0].data();
        write1 = indexScratch_[1].data();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            std::uint32_t v[3] = {idx[i], idx[i + 1], idx[i + 2]};
            int s[3] = {side_[v[0]], side_[v[1]], side_[v[2]]};
            const int hi = std::max(s[0], std::max(s[1], s[2]));
            const int lo = std::min(s[0], std::min(s[1], s[2]));
            if (lo == 0 && hi == 0) {
                // Lying in the plane: it bounds the side its back faces.
                const glm::vec3 fn = TriangleCross(mesh.positions[v[0]], mesh.positions[v[1]],
                                                   mesh.positions[v[2]]);
                emitOrig(glm::dot(fn, plane.normal) > 0.0f ? 1 : 0, sub, v[0], v[1], v[2]);
                continue;
            }
            if (lo >= 0 || hi <= 0) {
                const int out = lo >= 0 ? 0 : 1;
                emitOrig(out, sub, v[0], v[1], v[2]);
                if (out == 0) {  // an edge of a positive triangle lying in the plane
                    for (int k = 0; k < 3; ++k)
                        if (s[k] == 0 && s[(k + 1) % 3] == 0)
                            AddBoundarySegment(CutPointAtVertex(v[k]),
                                               CutPointAtVertex(v[(k + 1) % 3]));
                }
                continue;
            }
            // Mixed triangle: rotate so that the vertex alone on its side (or on the plane) is
            // first; rotation keeps the winding.
            int first = 0;
            for (int k = 0; k < 3; ++k)
                if (s[k] == 0) first = k;
            const bool hasZero = s[first] == 0;
            if (!hasZero) {
                for (int k = 0; k < 3; ++k)
                    if (s[k] != s[(k + 1) % 3] && s[k] != s[(k + 2) % 3]) first = k;
            }
            const std::uint32_t a = v[first], b = v[(first + 1) % 3], c = v[(first + 2) % 3];
            const int sa = s[first], sb = s[(first + 1) % 3];
            if (hasZero) {
                // (z, b, c) with b and c on opposite sides: x on edge bc.
                const std::int32_t z = CutPointAtVertex(a);
                const std::int32_t x = CutPointOnEdge(b, c);
                const int sideB = sb > 0 ? 0 : 1;
                emit(sideB, sub, cutVert(sideB, z), vert(sideB, b), cutVert(sideB, x));
                emit(1 - sideB, sub, cutVert(1 - sideB, z), cutVert(1 - sideB, x),
                     vert(1 - sideB, c));
                if (sideB == 0)
                    AddBoundarySegment(x, z);
                else
                    AddBoundarySegment(z, x);
            } else {
                // a alone: triangle (a, xab, xca) on a's side, quad (xab, b, c, xca) on the other.
                const std::int32_t xab = CutPointOnEdge(a, b);
                const std::int32_t xca = CutPointOnEdge(c, a);
                const int sideA = sa > 0 ? 0 : 1, other = 1 - sideA;
                emit(sideA, sub, vert(sideA, a), cutVert(sideA, xab), cutVert(sideA, xca));
                const std::uint32_t qab = cutVert(other, xab), qca = cutVert(other, xca);
                emit(other, sub, qab, vert(other, b), vert(other, c));
                emit(other, sub, qab, vert(other, c), qca);
                if (sideA == 0)
                    AddBoundarySegment(xab, xca);
                else
                    AddBoundarySegment(xca, xab);
            }
        }
        outs[0]->subMeshes[sub].assign(indexScratch_[0].data(), write0);
        outs[1]->subMeshes[sub].assign(indexScratch_[1].data(), write1);
    }

    for (const CutPoint& c : cuts_)
        if (c.lo == c.hi) planeVertexCut_[c.lo] = -1;
    if (options.cap) {
        const std::uint32_t capSub =
            newCapSubMesh ? static_cast<std::uint32_t>(subCount)
                          : static_cast<std::uint32_t>(options.capSubMesh);
        BuildCaps(mesh, plane, positive, negative, capSub, capSub);
    }
    positive.name = mesh.name;
    negative.name = mesh.name;
    positive.RecalculateBounds();
    negative.RecalculateBounds();
    positive.MarkChanged();
    negative.MarkChanged();
    if (positive.TriangleCount() == 0 || negative.TriangleCount() == 0) {
        ClearMesh(positive);
        ClearMesh(negative);
        positive.subMeshes.clear();
        negative.subMeshes.clear();
        return false;
    }
    return true;
}

void MeshSlicer::BuildCaps(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                           std::uint32_t capPos, std::uint32_t capNeg) {
    const std::size_t k = nodePositions_.size();
    if (next_.size() < k) next_.resize(k, -1);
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
    // Triangles wound like the boundary loops. A convex single loop is fanned from its centroid
    // (an extra point, index k): no triangle is degenerate even where the outline has
    // collinear points, which plane cuts through vertices produce.
    auto& tris = capTriangles_;
    tris.clear();
    bool convex = loops.size() == 1;
    glm::vec3 centroid(0.0f);
    if (convex) {
        const auto& l = loops[0];
        const std::size_t m = l.size();
        // Turns within float noise of straight (tiny edges near a vertex the plane almost
        // touches) do not count against convexity.
        const float extent = glm::length(hi2 - lo2);
        float sign = 0.0f;
        for (std::size_t i = 0; i < m && convex; ++i) {
            const glm::vec2 a = pts2[l[i]], b = pts2[l[(i + 1) % m]], c = pts2[l[(i + 2) % m]];
            const float cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            const float noise = 1e-5f * extent * (glm::length(b - a) + glm::length(c - b));
            if (std::fabs(cr) <= noise) continue;
            if (sign == 0.0f) sign = cr;
            if ((cr > 0.0f) != (sign > 0.0f)) convex = false;
        }
        if (convex) {
            for (int id : l) centroid += nodePositions_[id];
            centroid /= static_cast<float>(m);
            const int apex = static_cast<int>(k);
            pts2.push_back({glm::dot(centroid, ax), glm::dot(centroid, ay)});
            for (std::size_t i = 0; i < m; ++i) {
                tris.push_back(apex);
                tris.push_back(l[i]);
                tris.push_back(l[(i + 1) % m]);
            }
        }
    }
    if (!convex) TriangulateLoops(pts2, loops, tris);

    const glm::vec2 span = glm::max(hi2 - lo2, glm::vec2(1e-12f));
    const bool hasNormals = mesh.HasNormals(), hasUv = mesh.HasUv(), hasColors = mesh.HasColors();
    auto addCap = [&](Mesh& out, std::uint32_t sub, const glm::vec3& normal, bool reverse) {
        if (out.subMeshes.size() <= sub) out.subMeshes.resize(sub + 1);
        std::vector<std::int32_t>& local = loop_;
        local.assign(k + 1, -1);
        auto capVertex = [&](int id) -> std::uint32_t {
            if (local[id] >= 0) return static_cast<std::uint32_t>(local[id]);
            const auto index = static_cast<std::int32_t>(out.positions.size());
            const bool apex = id == static_cast<int>(k);
            out.positions.push_back(apex ? centroid : nodePositions_[id]);
            if (hasNormals) out.normals.push_back(normal);
            if (hasUv) out.uv.push_back((pts2[id] - lo2) / span);
            if (hasColors) {
                if (apex) {
                    out.colors.push_back(glm::vec4(1.0f));
                } else {
                    const CutPoint& c = cuts_[nodeCut_[id]];
                    out.colors.push_back(glm::mix(mesh.colors[c.lo], mesh.colors[c.hi], c.t));
                }
            }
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

bool SliceMesh(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
               const SliceOptions& options) {
    MeshSlicer slicer;
    return slicer.Slice(mesh, plane, positive, negative, options);
}

double MeshVolume(const Mesh& mesh) {
    double v = 0.0;
    for (const auto& s : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::dvec3 a(mesh.positions[s[i]]), b(mesh.positions[s[i + 1]]),
                c(mesh.positions[s[i + 2]]);
            v += glm::dot(a, glm::cross(b, c));
        }
    return v / 6.0;
}

}  // namespace plat
