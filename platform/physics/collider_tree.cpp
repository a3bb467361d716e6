// Building the collider tree (median splits on the longest axis of the entries' centres) and
// the per-kind ray tests on its precomputed world-space data.
#include "platform/physics/collider_tree.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace plat {

namespace {
// Turns a list of colliders into a flat tree of world-space entries and tests rays against one
// entry at a time. Build() copies what the tests need from each live collider with non-empty
// bounds, and BuildRange() reorders that array while splitting it, so entry indices mean nothing
// until it has finished. Nodes lie in preorder: a left child directly follows its parent, which is
// why VisitRay() needs only the right child's index. RaycastEntry() reads the copied data alone,
// so its answers are as fresh as the last Build().
constexpr int kLeafSize = 2;
}

void ColliderTree::Build(const std::vector<Ref<Collider>>& colliders) {
    entries_.clear();
    meshEntries_.clear();
    nodes_.clear();
    for (const auto& r : colliders) {
        const Collider* c = r.get();
        if (!c) continue;
        const Bounds b = c->worldBounds();
        if (b.IsEmpty()) continue;
        Entry e;
        e.ref = r;
        e.collider = c;
        e.kind = c->kind();
        e.lo = b.min();
        e.hi = b.max();
        switch (e.kind) {
            case ColliderKind::Box: {
                const OrientedBox box = static_cast<const BoxCollider*>(c)->worldBox();
                e.center = box.center;
                e.half = box.halfExtents;
                e.rotation = glm::mat3_cast(box.rotation);
                e.toLocal = glm::mat3_cast(glm::inverse(box.rotation));
                break;
            }
            case ColliderKind::Sphere: {
                const auto* s = static_cast<const SphereCollider*>(c);
                e.center = s->worldCenter();
                e.radius = s->worldRadius();
                break;
            }
            case ColliderKind::Mesh: {
                const auto* m = static_cast<const MeshCollider*>(c);
                e.shape = m->shape();
                // This `continue` leaves the switch and goes on with the next collider, so a mesh
                // without triangles gets no entry.
                if (!e.shape || e.shape->bvh.empty()) continue;
                const Mat4& world = c->transform().localToWorld();
                e.inverse = glm::inverse(world);
                // Normals need the inverse transpose to stay perpendicular under uneven scale:
                // with scale (2, 1, 1) the mesh normal (1, 1, 0) becomes (0.5, 1, 0) before it is
                // normalised.
                e.normalMatrix = glm::transpose(glm::mat3(e.inverse));
                // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1)
                // gives -1 and reverses the winding, while (-1, -1, 1) gives +1 and keeps it.
                e.mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
                e.meshKey = m->MeshKey();
                break;
            }
        }
        entries_.push_back(std::move(e));
    }
    if (entries_.empty()) return;
    // Every leaf holds at least one entry, so n entries need at most 2n - 1 nodes and this reserve
    // covers the whole build.
    nodes_.reserve(2 * entries_.size());
    BuildRange(0, static_cast<int>(entries_.size()));
    // After the sort inside BuildRange: where the mesh entries ended up.
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
        if (entries_[i].kind == ColliderKind::Mesh) meshEntries_.push_back(i);
}

// Builds the subtree over entries [begin, end) and returns its node's index. The node is added
// before its children, which fixes the preorder layout, and is addressed by index because the
// recursive calls append to the same vector.
int ColliderTree::BuildRange(int begin, int end) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    Vec3 clo = lo, chi = hi;
    for (int i = begin; i < end; ++i) {
        lo = glm::min(lo, entries_[i].lo);
        hi = glm::max(hi, entries_[i].hi);
        const Vec3 c = (entries_[i].lo + entries_[i].hi) * 0.5f;
        clo = glm::min(clo, c);
        chi = glm::max(chi, c);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    if (end - begin <= kLeafSize) {
        nodes_[index].first = begin;
        nodes_[index].count = end - begin;
        return index;
    }
    // The axis comes from the spread of the centres, not of the boxes, so one very large collider
    // does not decide it by its size.
    const Vec3 span = chi - clo;
    const int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
    // Splitting by count leaves both halves non-empty even when all centres coincide, and halving
    // keeps the depth logarithmic, well within VisitRay()'s fixed stack: 5 entries split into 2
    // and 3, and the 3 into 1 and 2.
    const int mid = (begin + end) / 2;
    // A partition around the middle entry is enough, so no full sort is done. The sum lo + hi is
    // twice the centre and orders the same way.
    std::nth_element(entries_.begin() + begin, entries_.begin() + mid, entries_.begin() + end,
                     [axis](const Entry& a, const Entry& b) {
                         return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis];
                     });
    BuildRange(begin, mid);
    const int right = BuildRange(mid, end);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

bool ColliderTree::RaycastEntry(const Entry& e, const Vec3& origin, const Vec3& dir,
                                float maxDistance, ShapeHit& hit) {
    switch (e.kind) {
        case ColliderKind::Box: {
            const Vec3 o = e.toLocal * (origin - e.center);
            const Vec3 d = e.toLocal * dir;
            float t;
            Vec3 n;
            if (!RayBoxLocal(o, d, e.half, maxDistance, t, n)) return false;
            if (t <= 0.0f) {
                // Starting inside (or on the surface, heading in) is no hit.
                const Vec3 q = glm::abs(o) - e.half;
                if (q.x < 0.0f && q.y < 0.0f && q.z < 0.0f) return false;
            }
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = e.rotation * n;
            hit.triangleIndex = -1;
            return true;
        }
        case ColliderKind::Sphere: {
            const Vec3 m = origin - e.center;
            if (glm::dot(m, m) < e.radius * e.radius) return false;  // starting inside
            float t;
            if (!RaySphere(origin, dir, e.center, e.radius, maxDistance, t)) return false;
            hit.distance = t;
            hit.point = origin + dir * t;
            const Vec3 n = hit.point - e.center;
            const float len = glm::length(n);
            // A sphere of radius zero can be hit exactly at its centre, which leaves no direction
            // to normalise; the normal then faces back along the ray.
            hit.normal = len > 0.0f ? n / len : -dir;
            hit.triangleIndex = -1;
            return true;
        }
        case ColliderKind::Mesh: {
            const Vec3 o(e.inverse * Vec4(origin, 1.0f));
            const Vec3 d(e.inverse * Vec4(dir, 0.0f));  // not unit: t stays the world distance
            TriangleHit th;
            bool found;
            if (!e.mirrored) {
                found = e.shape->bvh.Raycast(o, d, maxDistance, th, true);
            } else {
                found = e.shape->bvh.Raycast(o, d, maxDistance, th, false) &&
                        glm::dot(th.normal, d) > 0.0f;  // front of the mirrored face
            }
            if (!found) return false;
            hit.distance = th.distance;
            hit.point = origin + dir * th.distance;
            Vec3 n = e.normalMatrix * th.normal;
            if (e.mirrored) n = -n;
            const float len = glm::length(n);
            hit.normal = len > 0.0f ? n / len : -dir;
            hit.triangleIndex = th.triangleIndex;
            hit.barycentric = th.barycentric;
            return true;  // the texture coordinate is looked up for the nearest hit only
        }
    }
    return false;
}

}  // namespace plat
