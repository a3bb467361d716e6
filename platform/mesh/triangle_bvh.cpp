// Tree building by binned surface-area heuristic, and the stack-based queries.
#include "platform/mesh/triangle_bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {
// Sorts a mesh's triangles into a tree of boxes, so that ray and closest-point queries can skip
// the boxes that cannot improve their result. Build copies the triangles and BuildRange splits
// them recursively, reordering them so that a leaf is one contiguous range. The queries walk the
// nodes with a small fixed stack, nearer child first, and report the triangle's number in the mesh
// rather than its place in the tree. HitTextureCoord then turns such a number and its barycentric
// weights into a texture coordinate. The tree holds copies, so Build has to run again after the
// mesh changes.
constexpr std::uint32_t kLeafSize = 4;
constexpr int kBins = 12;
constexpr int kMaxSahDepth = 40;  // below this depth splits go by median (stack bound)

// Intersects the ray's parameter ranges between the three pairs of box planes. A zero direction
// component has an infinite inverse: an origin strictly between those planes gets an unlimited
// range there, and the other axes decide. tEnter is clamped to 0, so a ray starting inside the box
// enters at 0.
inline bool RayAabbInline(const glm::vec3& o, const glm::vec3& inv, const glm::vec3& lo,
                          const glm::vec3& hi, float maxT, float& tEnter) {
    const glm::vec3 a = (lo - o) * inv;
    const glm::vec3 b = (hi - o) * inv;
    const glm::vec3 tmin = glm::min(a, b), tmax = glm::max(a, b);
    const float t0 = std::max(std::max(tmin.x, tmin.y), std::max(tmin.z, 0.0f));
    const float t1 = std::min(std::min(tmax.x, tmax.y), std::min(tmax.z, maxT));
    tEnter = t0;
    return t0 <= t1;
}

// Half the surface area, which is enough for comparing costs. The clamp makes the inverted box of
// an empty bin count as 0.
float Area(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 d = glm::max(hi - lo, glm::vec3(0.0f));
    return d.x * d.y + d.y * d.z + d.z * d.x;
}
}  // namespace

void TriangleBvh::Build(const Mesh& mesh) {
    nodes_.clear();
    triangles_.clear();
    const auto tris = mesh.AllTriangles();
    triangles_.reserve(tris.size());
    std::vector<glm::vec3> centroids;
    centroids.reserve(tris.size());
    for (std::uint32_t i = 0; i < tris.size(); ++i) {
        const auto& t = tris[i];
        // Triangles with an index outside the positions are left out, but i still counts them, so
        // the stored number keeps matching the mesh's triangle list.
        if (t.a >= mesh.positions.size() || t.b >= mesh.positions.size() ||
            t.c >= mesh.positions.size())
            continue;
        Tri tri{mesh.positions[t.a], mesh.positions[t.b], mesh.positions[t.c], i};
        triangles_.push_back(tri);
        centroids.push_back((tri.a + tri.b + tri.c) / 3.0f);
    }
    // No nodes at all marks an empty tree, and the queries test for that before touching the root.
    if (triangles_.empty()) return;
    nodes_.reserve(triangles_.size() * 2 / kLeafSize + 2);
    BuildRange(0, static_cast<std::uint32_t>(triangles_.size()), centroids, 0);
}

std::uint32_t TriangleBvh::BuildRange(std::uint32_t first, std::uint32_t count,
                                      std::vector<glm::vec3>& centroids, int depth) {
    // The node is addressed by index throughout, because the recursive calls append to nodes_ and
    // may move its storage, which would leave a reference dangling.
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    glm::vec3 clo = lo, chi = hi;
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Tri& t = triangles_[i];
        lo = glm::min(lo, glm::min(t.a, glm::min(t.b, t.c)));
        hi = glm::max(hi, glm::max(t.a, glm::max(t.b, t.c)));
        // Centroids get bounds of their own: they choose the axis and the bins, while the node's
        // box must enclose the whole triangles.
        clo = glm::min(clo, centroids[i]);
        chi = glm::max(chi, centroids[i]);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    // Pick the split axis and bin by the surface-area heuristic.
    const glm::vec3 extent = chi - clo;
    int axis = 0;
    if (extent.y > extent[axis]) axis = 1;
    if (extent.z > extent[axis]) axis = 2;
    std::uint32_t mid = first + count / 2;
    if (extent[axis] > 0.0f && depth < kMaxSahDepth) {
        struct Bin {
            glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
            std::uint32_t n = 0;
        } bins[kBins];
        // With centroids from 0 to 6 the scale is 2, so 1.6 falls in bin 3. The largest, 6, would
        // give bin 12 and is clamped to 11.
        const float scale = kBins / extent[axis];
        auto binOf = [&](std::uint32_t i) {
            int b = static_cast<int>((centroids[i][axis] - clo[axis]) * scale);
            return std::clamp(b, 0, kBins - 1);
        };
        for (std::uint32_t i = first; i < first + count; ++i) {
            Bin& b = bins[binOf(i)];
            const Tri& t = triangles_[i];
            b.lo = glm::min(b.lo, glm::min(t.a, glm::min(t.b, t.c)));
            b.hi = glm::max(b.hi, glm::max(t.a, glm::max(t.b, t.c)));
            ++b.n;
        }
        float rightArea[kBins];
        std::uint32_t rightCount[kBins];
        glm::vec3 rlo = bins[kBins - 1].lo, rhi = bins[kBins - 1].hi;
        std::uint32_t rn = 0;
        // Sweeps from the right so that entry i describes bins i to 11 together. The second sweep
        // can then price a split before bin i without rebuilding the right side.
        for (int i = kBins - 1; i > 0; --i) {
            rlo = glm::min(rlo, bins[i].lo);
            rhi = glm::max(rhi, bins[i].hi);
            rn += bins[i].n;
            rightArea[i] = Area(rlo, rhi);
            rightCount[i] = rn;
        }
        float best = std::numeric_limits<float>::max();
        int bestSplit = -1;
        glm::vec3 llo = bins[0].lo, lhi = bins[0].hi;
        std::uint32_t ln = 0;
        for (int i = 1; i < kBins; ++i) {
            llo = glm::min(llo, bins[i - 1].lo);
            lhi = glm::max(lhi, bins[i - 1].hi);
            ln += bins[i - 1].n;
            // A split with an empty side would not shrink the range, so the recursion would not
            // progress.
            if (ln == 0 || rightCount[i] == 0) continue;
            // Triangle count times box area on both sides: 2 triangles in area 3 and 6 in area 5
            // cost 36. The parent's area is left out, being the same for all the candidates.
            const float cost = ln * Area(llo, lhi) + rightCount[i] * rightArea[i];
            if (cost < best) {
                best = cost;
                bestSplit = i;
            }
        }
        if (bestSplit > 0) {
            std::uint32_t i = first, j = first + count;
            while (i < j) {
                // Partitions in place. After a swap i stays put, since the triangle brought in
                // from the back has not been tested yet. Centroids must move along with their
                // triangles, as binOf reads them by the same index.
                if (binOf(i) < bestSplit) {
                    ++i;
                } else {
                    --j;
                    std::swap(triangles_[i], triangles_[j]);
                    std::swap(centroids[i], centroids[j]);
                }
            }
            mid = i;
        }
    }
    if (mid == first || mid == first + count || depth >= kMaxSahDepth) {
        // Median split along the widest axis keeps the depth logarithmic.
        mid = first + count / 2;
        // Orders indices instead of triangles so that one permutation serves both arrays. The
        // temporaries are needed because the copies go back over the range being read.
        std::vector<std::uint32_t> order(count);
        for (std::uint32_t i = 0; i < count; ++i) order[i] = first + i;
        std::nth_element(order.begin(), order.begin() + count / 2, order.end(),
                         [&](std::uint32_t x, std::uint32_t y) {
                             return centroids[x][axis] < centroids[y][axis];
                         });
        std::vector<Tri> tris(count);
        std::vector<glm::vec3> cents(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            tris[i] = triangles_[order[i]];
            cents[i] = centroids[order[i]];
        }
        std::copy(tris.begin(), tris.end(), triangles_.begin() + first);
        std::copy(cents.begin(), cents.end(), centroids.begin() + first);
    }
    // The left side must be built first: its root then lands directly after this node, and the
    // queries find it at index + 1 without a stored link.
    BuildRange(first, mid - first, centroids, depth + 1);
    const std::uint32_t right = BuildRange(mid, first + count - mid, centroids, depth + 1);
    // With count 0, first holds the right child's index; in a leaf it is the first triangle.
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

Bounds TriangleBvh::bounds() const {
    if (nodes_.empty()) return Bounds();
    return Bounds::FromMinMax(nodes_[0].lo, nodes_[0].hi);
}

// Finds the nearest hit up to maxT, measured in multiples of dir's length. On a miss hit is left
// untouched.
bool TriangleBvh::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT,
                          TriangleHit& hit, bool frontOnly) const {
    if (nodes_.empty()) return false;
    const glm::vec3 invDir(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    float best = maxT;
    int bestTri = -1;
    float bu = 0.0f, bv = 0.0f;
    // A descent leaves at most one waiting sibling per level. Up to 40 levels of binned splits,
    // then halving of a 32-bit count, stay below 96 entries.
    std::uint32_t stack[96];
    int sp = 0;
    float tNode;
    if (!RayAabbInline(origin, invDir, nodes_[0].lo, nodes_[0].hi, best, tNode)) return false;
    stack[sp++] = 0;
    while (sp > 0) {
        const Node& n = nodes_[stack[--sp]];
        if (n.count > 0) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                const Tri& t = triangles_[i];
                float tt, u, v;
                if (RayTriangle(origin, dir, t.a, t.b, t.c, best, tt, u, v, frontOnly)) {
                    // Shrinking best also tightens the box tests that follow, so farther subtrees
                    // drop out.
                    best = tt;
                    bestTri = static_cast<int>(i);
                    bu = u;
                    bv = v;
                }
            }
            continue;
        }
        const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
        const std::uint32_t l = self + 1, r = n.first;
        float tl, tr;
        const bool hl = RayAabbInline(origin, invDir, nodes_[l].lo, nodes_[l].hi, best, tl);
        const bool hr = RayAabbInline(origin, invDir, nodes_[r].lo, nodes_[r].hi, best, tr);
        if (hl && hr) {  // visit the nearer child first
            // The stack is last in, first out, so the nearer child is pushed last.
            if (tl < tr) {
                stack[sp++] = r;
                stack[sp++] = l;
            } else {
                stack[sp++] = l;
                stack[sp++] = r;
            }
        } else if (hl) {
            stack[sp++] = l;
        } else if (hr) {
            stack[sp++] = r;
        }
    }
    if (bestTri < 0) return false;
    const Tri& t = triangles_[bestTri];
    hit.distance = best;
    hit.triangleIndex = static_cast<int>(t.original);
    hit.barycentric = glm::vec3(1.0f - bu - bv, bu, bv);
    // The normal follows the winding a, b, c and is not turned towards the ray. A triangle without
    // area gets the up vector instead of a division by zero.
    const glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
    const float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    return true;
}

// With an empty tree p itself comes back and neither output is written. faceCross is not
// normalised: its length is twice the triangle's area.
glm::vec3 TriangleBvh::ClosestPoint(const glm::vec3& p, int* triangleIndex,
                                    glm::vec3* faceCross) const {
    if (nodes_.empty()) return p;
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestPoint = p;
    int bestTri = -1;
    std::uint32_t stack[96];
    int sp = 0;
    stack[sp++] = 0;
    auto boxDist2 = [&](const Node& n) {
        // Squared distance to the box, 0 inside it, and a lower bound for the triangles within.
        // For a box from 0 to 1 and p = (3, 0.5, 0.5) it is 4.
        const glm::vec3 q = glm::clamp(p, n.lo, n.hi) - p;
        return glm::dot(q, q);
    };
    while (sp > 0) {
        const Node& n = nodes_[stack[--sp]];
        // Tested on popping, because best may have shrunk since the node was pushed.
        if (boxDist2(n) > best) continue;
        if (n.count > 0) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                const Tri& t = triangles_[i];
                const glm::vec3 q = ClosestPointOnTriangle(p, t.a, t.b, t.c);
                const float d2 = glm::dot(q - p, q - p);
                if (d2 < best) {
                    best = d2;
                    bestPoint = q;
                    bestTri = static_cast<int>(i);
                }
            }
            continue;
        }
        const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
        const std::uint32_t l = self + 1, r = n.first;
        if (boxDist2(nodes_[l]) < boxDist2(nodes_[r])) {
            stack[sp++] = r;
            stack[sp++] = l;
        } else {
            stack[sp++] = l;
            stack[sp++] = r;
        }
    }
    if (triangleIndex) *triangleIndex = bestTri < 0 ? -1 : static_cast<int>(triangles_[bestTri].original);
    if (faceCross && bestTri >= 0) {
        const Tri& t = triangles_[bestTri];
        *faceCross = glm::cross(t.b - t.a, t.c - t.a);
    }
    return bestPoint;
}

glm::vec2 HitTextureCoord(const Mesh& mesh, int triangleIndex, const glm::vec3& barycentric) {
    if (!mesh.HasUv() || triangleIndex < 0) return glm::vec2(0.0f);
    std::size_t t = static_cast<std::size_t>(triangleIndex);
    // Counts the index down through the sub-meshes: with 10 and 5 triangles, index 12 is triangle
    // 2 of the second. An index past the end, or a corner without uv, gives (0, 0).
    for (const auto& s : mesh.subMeshes) {
        const std::size_t n = s.size() / 3;
        if (t < n) {
            const std::uint32_t a = s[t * 3], b = s[t * 3 + 1], c = s[t * 3 + 2];
            if (a >= mesh.uv.size() || b >= mesh.uv.size() || c >= mesh.uv.size()) break;
            return mesh.uv[a] * barycentric.x + mesh.uv[b] * barycentric.y +
                   mesh.uv[c] * barycentric.z;
        }
        t -= n;
    }
    return glm::vec2(0.0f);
}

}  // namespace plat
