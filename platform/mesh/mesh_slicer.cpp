// Plane slicing in two passes over the mesh. The vertex pass classifies every vertex and writes it
// into the piece(s) it belongs to; the triangle pass copies whole triangles to their piece without
// branching and hands only the few that touch the plane to SplitTriangle. Each crossing edge gets
// one new vertex in each piece; every split triangle adds one directed segment of the positive
// piece's open rim, and the segments are chained through next_ into the cap's loops, which
// mesh_slicer_cap.cpp turns into the caps.
#include "platform/mesh/mesh_slicer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace plat {

namespace {

// Side codes in the top two bits of a vertex's entry; the rest is its index in its piece.
constexpr std::uint32_t kFront = 1, kBack = 2, kOnPlane = 3;
constexpr int kSideShift = 30;
constexpr std::uint32_t kIndexMask = (1u << kSideShift) - 1;
constexpr std::uint32_t kFirstTableSize = 64;

std::uint32_t HashKey(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<std::uint32_t>(k);
}

std::uint32_t PositionHash(const glm::vec3& p) {
    std::uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    const std::uint64_t key = (static_cast<std::uint64_t>(bits[0]) * 0x9E3779B1u) ^
                              (static_cast<std::uint64_t>(bits[1]) << 21) ^
                              (static_cast<std::uint64_t>(bits[2]) << 42) ^ bits[2];
    return HashKey(key);
}

// Attribute arrays empty or complete.
bool AttributesValid(const Mesh& m) {
    const std::size_t n = m.positions.size();
    return (m.normals.empty() || m.normals.size() == n) && (m.uv.empty() || m.uv.size() == n) &&
           (m.colors.empty() || m.colors.size() == n);
}

bool IndicesInRange(const Mesh& m) {
    const std::size_t n = m.positions.size();
    for (const auto& s : m.subMeshes)
        for (std::uint32_t i : s)
            if (i >= n) return false;
    return true;
}

void ClearMesh(Mesh& m) {
    m.positions.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    for (auto& s : m.subMeshes) s.clear();
}

template <typename T>
void GrowTo(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

// The same box as Mesh::RecalculateBounds (min and max are exact, so the order does not matter),
// four vertices per step: three four-float lanes hold x y z x / y z x y / z x y z.
typedef float F32x4 __attribute__((vector_size(16)));

void FitBounds(Mesh& m) {
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const std::size_t n = m.positions.size();
    if (n == 0) {
        m.bounds = Bounds();
        return;
    }
    const glm::vec3 first = m.positions[0];
    glm::vec3 l = first, h = first;
    std::size_t i = 0;
    if (n >= 4) {
        const F32x4 a0 = {first.x, first.y, first.z, first.x};
        const F32x4 b0 = {first.y, first.z, first.x, first.y};
        const F32x4 c0 = {first.z, first.x, first.y, first.z};
        F32x4 loA = a0, loB = b0, loC = c0, hiA = a0, hiB = b0, hiC = c0;
        const float* f = &m.positions[0].x;
        for (; i + 4 <= n; i += 4) {
            F32x4 a, b, c;
            std::memcpy(&a, f + 3 * i, sizeof a);
            std::memcpy(&b, f + 3 * i + 4, sizeof b);
            std::memcpy(&c, f + 3 * i + 8, sizeof c);
            loA = a < loA ? a : loA;
            loB = b < loB ? b : loB;
            loC = c < loC ? c : loC;
            hiA = a > hiA ? a : hiA;
            hiB = b > hiB ? b : hiB;
            hiC = c > hiC ? c : hiC;
        }
        const float lo[12] = {loA[0], loA[1], loA[2], loA[3], loB[0], loB[1],
                              loB[2], loB[3], loC[0], loC[1], loC[2], loC[3]};
        const float hi[12] = {hiA[0], hiA[1], hiA[2], hiA[3], hiB[0], hiB[1],
                              hiB[2], hiB[3], hiC[0], hiC[1], hiC[2], hiC[3]};
        for (int j = 0; j < 12; ++j) {
            l[j % 3] = std::min(l[j % 3], lo[j]);
            h[j % 3] = std::max(h[j % 3], hi[j]);
        }
    }
    for (; i < n; ++i) {
        l = glm::min(l, m.positions[i]);
        h = glm::max(h, m.positions[i]);
    }
    m.bounds.SetMinMax(l, h);
}

float AsFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t AsBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

// ---- Vertex pass -----------------------------------------------------------------------------

namespace {

// Where the vertex pass reads and writes; [0] is the positive piece, [1] the negative one.
struct VertexStreams {
    const glm::vec3* position;
    const glm::vec3* normal;
    const glm::vec2* uv;
    const glm::vec4* color;
    glm::vec3* outPosition[2];
    glm::vec3* outNormal[2];
    glm::vec2* outUv[2];
    glm::vec4* outColor[2];
};

// One loop per set of attributes, so that the loop has no branch but the rare one for vertices
// on the plane: each vertex goes to the piece its side picks by index, not by a jump.
template <bool kNormals, bool kUv, bool kColors>
void SortVertexRange(const VertexStreams& io, std::size_t n, const Plane& plane, float epsilon,
                     std::uint32_t* own, std::uint32_t* aux, std::size_t kept[2]) {
    std::uint32_t cp = 0, cn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = io.position[i];
        const float d = plane.GetDistanceToPoint(p);
        const std::uint32_t front = d > epsilon, back = d < -epsilon;
        const std::uint32_t on = 1u - (front | back);
        const std::uint32_t at = cp ^ ((cp ^ cn) & (0u - back));
        own[i] = at | (front + 2 * back + 3 * on) << kSideShift;
        const std::uint32_t bits = AsBits(d);
        aux[i] = bits ^ ((bits ^ cn) & (0u - on));
        io.outPosition[back][at] = p;
        if (kNormals) io.outNormal[back][at] = io.normal[i];
        if (kUv) io.outUv[back][at] = io.uv[i];
        if (kColors) io.outColor[back][at] = io.color[i];
        if (on) {
            io.outPosition[1][cn] = p;
            if (kNormals) io.outNormal[1][cn] = io.normal[i];
            if (kUv) io.outUv[1][cn] = io.uv[i];
            if (kColors) io.outColor[1][cn] = io.color[i];
        }
        cp += 1u - back;
        cn += 1u - front;
    }
    kept[0] = cp;
    kept[1] = cn;
}

}  // namespace

void MeshSlicer::SortVertices(const Mesh& mesh, const Plane& plane, float epsilon) {
    const std::size_t n = mesh.positions.size();
    own_.resize(n);
    aux_.resize(n);
    VertexStreams io{};
    io.position = mesh.positions.data();
    io.normal = normals_ ? mesh.normals.data() : nullptr;
    io.uv = uv_ ? mesh.uv.data() : nullptr;
    io.color = colors_ ? mesh.colors.data() : nullptr;
    for (int s = 0; s < 2; ++s) {
        GrowTo(keptPositions_[s], n);
        io.outPosition[s] = keptPositions_[s].data();
        if (normals_) {
            GrowTo(keptNormals_[s], n);
            io.outNormal[s] = keptNormals_[s].data();
        }
        if (uv_) {
            GrowTo(keptUv_[s], n);
            io.outUv[s] = keptUv_[s].data();
        }
        if (colors_) {
            GrowTo(keptColors_[s], n);
            io.outColor[s] = keptColors_[s].data();
        }
    }
    using Kernel = void (*)(const VertexStreams&, std::size_t, const Plane&, float, std::uint32_t*,
                            std::uint32_t*, std::size_t*);
    static constexpr Kernel kKernels[8] = {
        SortVertexRange<false, false, false>, SortVertexRange<false, false, true>,
        SortVertexRange<false, true, false>,  SortVertexRange<false, true, true>,
        SortVertexRange<true, false, false>,  SortVertexRange<true, false, true>,
        SortVertexRange<true, true, false>,   SortVertexRange<true, true, true>};
    kKernels[(normals_ ? 4 : 0) + (uv_ ? 2 : 0) + (colors_ ? 1 : 0)](io, n, plane, epsilon, own_.data(),
                                                                     aux_.data(), kept_);
}

// ---- Cut points and outline nodes ------------------------------------------------------------

void MeshSlicer::GrowNodeTable() {
    const std::uint32_t size = (nodeMask_ + 1) * 2;
    nodeHash_.assign(size, -1);
    nodeMask_ = size - 1;
    for (std::size_t id = 0; id < nodePositions_.size(); ++id) {
        std::uint32_t slot = PositionHash(nodePositions_[id]) & nodeMask_;
        while (nodeHash_[slot] >= 0) slot = (slot + 1) & nodeMask_;
        nodeHash_[slot] = static_cast<std::int32_t>(id);
    }
}

std::int32_t MeshSlicer::NodeAt(const glm::vec3& p, std::int32_t cut) {
    std::uint32_t slot = PositionHash(p) & nodeMask_;
    while (nodeHash_[slot] >= 0) {
        if (nodePositions_[nodeHash_[slot]] == p) return nodeHash_[slot];
        slot = (slot + 1) & nodeMask_;
    }
    if ((nodePositions_.size() + 1) * 2 > nodeMask_ + 1) {
        GrowNodeTable();
        slot = PositionHash(p) & nodeMask_;
        while (nodeHash_[slot] >= 0) slot = (slot + 1) & nodeMask_;
    }
    const auto id = static_cast<std::int32_t>(nodePositions_.size());
    nodePositions_.push_back(p);
    nodeCut_.push_back(cut);
    next_.push_back(-1);
    nodeHash_[slot] = id;
    return id;
}

std::int32_t MeshSlicer::CutPointOnEdge(std::uint32_t a, std::uint32_t b) {
    // A crossing edge is met from both of its triangles; the second time finds it in the short
    // list of cut edges at its lower-index end.
    const std::uint32_t low = std::min(a, b), high = std::max(a, b);
    for (std::int32_t id = vertexCut_[low]; id >= 0; id = cuts_[id].sibling)
        if (cuts_[id].lo == high || cuts_[id].hi == high) return id;
    // Order the ends by position, not index, so that the same geometric edge of an unwelded
    // mesh gives bit-identical points from both of its faces.
    const Mesh& mesh = *mesh_;
    const glm::vec3& pa = mesh.positions[a];
    const glm::vec3& pb = mesh.positions[b];
    const bool aFirst = pa.x < pb.x || (pa.x == pb.x && (pa.y < pb.y || (pa.y == pb.y && pa.z <= pb.z)));
    const std::uint32_t lo = aFirst ? a : b, hi = aFirst ? b : a;
    const float dl = AsFloat(aux_[lo]), dh = AsFloat(aux_[hi]);
    const float t = dl / (dl - dh);
    const glm::vec3& plo = aFirst ? pa : pb;
    const glm::vec3& phi = aFirst ? pb : pa;
    const auto id = static_cast<std::int32_t>(cuts_.size());
    // Both pieces use every cut edge; its vertices follow the kept ones in the order the edges
    // are met, and are written after the triangle pass.
    CutPoint& cut = cuts_.emplace_back();
    cut.lo = lo;
    cut.hi = hi;
    cut.t = t;
    cut.vert[0] = static_cast<std::uint32_t>(kept_[0] + edgeCuts_);
    cut.vert[1] = static_cast<std::uint32_t>(kept_[1] + edgeCuts_);
    cut.sibling = vertexCut_[low];
    vertexCut_[low] = id;
    cut.node = NodeAt(plo + (phi - plo) * t, id);
    ++edgeCuts_;
    return id;
}

void MeshSlicer::WriteCutVertices() {
    const Mesh& mesh = *mesh_;
    Mesh& pos = *pieces_[0];
    Mesh& neg = *pieces_[1];
    const std::size_t a = kept_[0], b = kept_[1], count = edgeCuts_;
    for (Mesh* out : {&pos, &neg}) {
        const std::size_t size = (out == &pos ? a : b) + count;
        out->positions.resize(size);
        if (normals_) out->normals.resize(size);
        if (uv_) out->uv.resize(size);
        if (colors_) out->colors.resize(size);
    }
    glm::vec3 *p0 = pos.positions.data() + a, *p1 = neg.positions.data() + b;
    glm::vec3 *n0 = pos.normals.data() + (normals_ ? a : 0), *n1 = neg.normals.data() + (normals_ ? b : 0);
    glm::vec2 *u0 = pos.uv.data() + (uv_ ? a : 0), *u1 = neg.uv.data() + (uv_ ? b : 0);
    glm::vec4 *c0 = pos.colors.data() + (colors_ ? a : 0), *c1 = neg.colors.data() + (colors_ ? b : 0);
    std::size_t j = 0;
    for (const CutPoint& c : cuts_) {
        if (c.lo == c.hi) continue;
        p0[j] = p1[j] = nodePositions_[c.node];
        if (normals_) {
            const glm::vec3 blend = glm::mix(mesh.normals[c.lo], mesh.normals[c.hi], c.t);
            const float len = glm::length(blend);
            n0[j] = n1[j] = len > 1e-20f ? blend / len : mesh.normals[c.lo];
        }
        if (uv_) u0[j] = u1[j] = glm::mix(mesh.uv[c.lo], mesh.uv[c.hi], c.t);
        if (colors_) c0[j] = c1[j] = glm::mix(mesh.colors[c.lo], mesh.colors[c.hi], c.t);
        ++j;
    }
}

std::int32_t MeshSlicer::CutPointAtVertex(std::uint32_t v) {
    if (vertexCut_[v] >= 0) return vertexCut_[v];
    const auto id = static_cast<std::int32_t>(cuts_.size());
    cuts_.push_back({v, v, 0.0f, -1, {own_[v] & kIndexMask, aux_[v]}, -1});
    cuts_.back().node = NodeAt(mesh_->positions[v], id);
    vertexCut_[v] = id;
    return id;
}

void MeshSlicer::AddBoundarySegment(std::int32_t fromCut, std::int32_t toCut) {
    const std::int32_t from = cuts_[fromCut].node, to = cuts_[toCut].node;
    if (from == to) return;
    // A segment met in both directions (the plane touching a ridge) is no boundary.
    if (next_[to] == from) {
        next_[to] = -1;
        return;
    }
    next_[from] = to;
}

// ---- Triangles that touch the plane ----------------------------------------------------------

void MeshSlicer::SplitTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                               const Plane& plane, IndexWriters& out) {
    // A vertex's index in piece s (asked only of pieces it belongs to).
    auto vert = [&](int s, std::uint32_t i) {
        const std::uint32_t e = own_[i];
        return s == 1 && e >> kSideShift == kOnPlane ? aux_[i] : e & kIndexMask;
    };
    auto cutVert = [&](int s, std::int32_t id) { return cuts_[id].vert[s]; };
    auto emit = [&](int s, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        std::uint32_t* w = out.w[s];
        w[0] = x;
        w[1] = y;
        w[2] = z;
        out.w[s] = w + 3;
    };
    auto sideOf = [&](std::uint32_t i) {
        const std::uint32_t k = own_[i] >> kSideShift;
        return k == kFront ? 1 : (k == kBack ? -1 : 0);
    };
    const std::uint32_t v[3] = {a, b, c};
    const int s[3] = {sideOf(a), sideOf(b), sideOf(c)};
    const int hi = std::max(s[0], std::max(s[1], s[2]));
    const int lo = std::min(s[0], std::min(s[1], s[2]));
    if (lo == 0 && hi == 0) {
        // Lying in the plane: it bounds the side its back faces.
        const Mesh& mesh = *mesh_;
        const glm::vec3 fn = TriangleCross(mesh.positions[a], mesh.positions[b], mesh.positions[c]);
        const int side = glm::dot(fn, plane.normal) > 0.0f ? 1 : 0;
        emit(side, vert(side, a), vert(side, b), vert(side, c));
        return;
    }
    if (lo >= 0 || hi <= 0) {
        const int side = lo >= 0 ? 0 : 1;
        emit(side, vert(side, a), vert(side, b), vert(side, c));
        if (side == 0) {  // an edge of a positive triangle lying in the plane
            for (int k = 0; k < 3; ++k)
                if (s[k] == 0 && s[(k + 1) % 3] == 0)
                    AddBoundarySegment(CutPointAtVertex(v[k]), CutPointAtVertex(v[(k + 1) % 3]));
        }
        return;
    }
    // Mixed triangle: rotate so that the vertex alone on its side (or on the plane) is first;
    // rotation keeps the winding.
    int first = 0;
    for (int k = 0; k < 3; ++k)
        if (s[k] == 0) first = k;
    const bool hasZero = s[first] == 0;
    if (!hasZero) {
        for (int k = 0; k < 3; ++k)
            if (s[k] != s[(k + 1) % 3] && s[k] != s[(k + 2) % 3]) first = k;
    }
    const std::uint32_t ra = v[first], rb = v[(first + 1) % 3], rc = v[(first + 2) % 3];
    const int sa = s[first], sb = s[(first + 1) % 3];
    if (hasZero) {
        // (z, b, c) with b and c on opposite sides: x on edge bc.
        const std::int32_t z = CutPointAtVertex(ra);
        const std::int32_t x = CutPointOnEdge(rb, rc);
        const int sideB = sb > 0 ? 0 : 1;
        emit(sideB, cutVert(sideB, z), vert(sideB, rb), cutVert(sideB, x));
        emit(1 - sideB, cutVert(1 - sideB, z), cutVert(1 - sideB, x), vert(1 - sideB, rc));
        if (sideB == 0)
            AddBoundarySegment(x, z);
        else
            AddBoundarySegment(z, x);
    } else {
        // a alone: triangle (a, xab, xca) on a's side, quad (xab, b, c, xca) on the other.
        const std::int32_t xab = CutPointOnEdge(ra, rb);
        const std::int32_t xca = CutPointOnEdge(rc, ra);
        const int sideA = sa > 0 ? 0 : 1, other = 1 - sideA;
        emit(sideA, vert(sideA, ra), cutVert(sideA, xab), cutVert(sideA, xca));
        const std::uint32_t qab = cutVert(other, xab), qca = cutVert(other, xca);
        emit(other, qab, vert(other, rb), vert(other, rc));
        emit(other, qab, vert(other, rc), qca);
        if (sideA == 0)
            AddBoundarySegment(xab, xca);
        else
            AddBoundarySegment(xca, xab);
    }
}

// ---- The cut ---------------------------------------------------------------------------------

bool MeshSlicer::Slice(const Mesh& mesh, const Plane& plane, Mesh& positive, Mesh& negative,
                       const SliceOptions& options) {
    ClearMesh(positive);
    ClearMesh(negative);
    openLoops_ = 0;
    const std::size_t n = mesh.positions.size();
    if (n == 0) return false;
    bool whole = AttributesValid(mesh);
    for (const auto& s : mesh.subMeshes) whole = whole && s.size() % 3 == 0;
    if (!whole) {
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' is malformed; not cut");
        return false;
    }
    if (n > kIndexMask) {
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' has too many vertices; not cut");
        return false;
    }
    mesh_ = &mesh;
    pieces_[0] = &positive;
    pieces_[1] = &negative;
    normals_ = mesh.HasNormals();
    uv_ = mesh.HasUv();
    colors_ = mesh.HasColors();
    SortVertices(mesh, plane, options.epsilon);
    const std::size_t front = n - kept_[1], back = n - kept_[0];
    if (front == 0 || back == 0) {
        // The indices are checked with the triangles; a plane that misses checks them here so
        // that a broken mesh is reported either way.
        if (!IndicesInRange(mesh))
            LogWarning("MeshSlicer: mesh '" + mesh.name + "' is malformed; not cut");
        return false;
    }

    cuts_.clear();
    edgeCuts_ = 0;
    nodePositions_.clear();
    nodeCut_.clear();
    next_.clear();
    // The table keeps the size the last cut needed and grows when a cut needs more.
    if (nodeMask_ == 0) nodeMask_ = kFirstTableSize - 1;
    nodeHash_.assign(nodeMask_ + 1, -1);
    // The marks are taken back after the cut, so the table stays all -1 without a pass over it.
    if (vertexCut_.size() < n) vertexCut_.resize(n, -1);

    const std::size_t subCount = mesh.subMeshes.size();
    const bool newCapSubMesh =
        options.cap && (options.capSubMesh < 0 || options.capSubMesh >= static_cast<int>(subCount));
    const std::size_t outSubs = subCount + (newCapSubMesh ? 1 : 0);
    // Resizing keeps the index lists' memory from the last cut (ClearMesh emptied them).
    positive.subMeshes.resize(outSubs);
    negative.subMeshes.resize(outSubs);
    for (int s = 0; s < 2; ++s) {
        Mesh& out = *pieces_[s];
        const std::size_t kept = kept_[s];
        const std::size_t room = kept + lastExtra_ + 16;
        out.positions.reserve(room);
        out.positions.assign(keptPositions_[s].data(), keptPositions_[s].data() + kept);
        if (normals_) {
            out.normals.reserve(room);
            out.normals.assign(keptNormals_[s].data(), keptNormals_[s].data() + kept);
        }
        if (uv_) {
            out.uv.reserve(room);
            out.uv.assign(keptUv_[s].data(), keptUv_[s].data() + kept);
        }
        if (colors_) {
            out.colors.reserve(room);
            out.colors.assign(keptColors_[s].data(), keptColors_[s].data() + kept);
        }
    }

    // A triangle is kept by the list its corners' side bits pick if they all lie on one side;
    // the rest go to SplitTriangle. The index check rides along (reads are
    // clamped until the verdict).
    const std::uint32_t last = static_cast<std::uint32_t>(n - 1);
    const std::uint32_t* own = own_.data();
    std::uint32_t worst = 0;
    for (std::size_t sub = 0; sub < subCount && worst <= last; ++sub) {
        const auto& list = mesh.subMeshes[sub];
        const std::uint32_t* idx = list.data();
        const std::size_t count = list.size();
        GrowTo(indexScratch_[0], count * 2 + 3);
        GrowTo(indexScratch_[1], count * 2 + 3);
        std::uint32_t* w0 = indexScratch_[0].data();
        std::uint32_t* w1 = indexScratch_[1].data();
        for (std::size_t i = 0; i < count; i += 3) {
            std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
            worst = std::max(worst, std::max(a, std::max(b, c)));
            a = std::min(a, last);
            b = std::min(b, last);
            c = std::min(c, last);
            const std::uint32_t oa = own[a], ob = own[b], oc = own[c];
            const std::uint32_t k = (oa | ob | oc) >> kSideShift;
            // Written to both lists, kept by the one whose end moves on: picking the list would
            // be a jump, and in a mesh whose triangles come in no order it goes either way.
            const std::uint32_t ia = oa & kIndexMask, ib = ob & kIndexMask, ic = oc & kIndexMask;
            w0[0] = ia;
            w0[1] = ib;
            w0[2] = ic;
            w1[0] = ia;
            w1[1] = ib;
            w1[2] = ic;
            // By table, not by comparison: the compiler turns the comparisons back into jumps.
            static constexpr std::uint8_t kStep[2][4] = {{0, 3, 0, 0}, {0, 0, 3, 0}};
            w0 += kStep[0][k];
            w1 += kStep[1][k];
            if (k == kOnPlane) {
                IndexWriters out{{w0, w1}};
                SplitTriangle(a, b, c, plane, out);
                w0 = out.w[0];
                w1 = out.w[1];
            }
        }
        positive.subMeshes[sub].assign(indexScratch_[0].data(), w0);
        negative.subMeshes[sub].assign(indexScratch_[1].data(), w1);
    }

    for (const CutPoint& c : cuts_) vertexCut_[std::min(c.lo, c.hi)] = -1;
    if (worst > last) {
        LogWarning("MeshSlicer: mesh '" + mesh.name + "' is malformed; not cut");
        ClearMesh(positive);
        ClearMesh(negative);
        positive.subMeshes.clear();
        negative.subMeshes.clear();
        return false;
    }
    WriteCutVertices();
    if (options.cap) {
        const std::uint32_t capSub =
            newCapSubMesh ? static_cast<std::uint32_t>(subCount)
                          : static_cast<std::uint32_t>(options.capSubMesh);
        BuildCaps(mesh, plane, positive, negative, capSub, capSub);
    }
    lastExtra_ = std::max(positive.positions.size() - kept_[0], negative.positions.size() - kept_[1]);
    positive.name = mesh.name;
    negative.name = mesh.name;
    FitBounds(positive);
    FitBounds(negative);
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
