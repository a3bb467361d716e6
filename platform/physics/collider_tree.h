#pragma once
// A bounding-volume tree over the world's colliders for ray casts. Each entry keeps what a ray
// test needs in world space (inverse rotations and matrices, centres, radii), so a query reads
// no transform. The physics world rebuilds it when a transform, a collider's shape or the set of
// enabled colliders changed since the last build.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace plat {

class ColliderTree {
public:
    struct Entry {
        Ref<Collider> ref;
        const Collider* collider = nullptr;  // only read through `ref` being alive
        ColliderKind kind = ColliderKind::Box;
        Vec3 lo{0.0f}, hi{0.0f};  // world bounds
        // Box: centre, half extents, rotation and its inverse. Sphere: centre and radius.
        Vec3 center{0.0f}, half{0.0f};
        float radius = 0.0f;
        glm::mat3 rotation{1.0f}, toLocal{1.0f};
        // Mesh: world-to-mesh matrix, its normal matrix, mirroring, the shape and its key.
        Mat4 inverse{1.0f};
        glm::mat3 normalMatrix{1.0f};
        bool mirrored = false;
        std::shared_ptr<const MeshShape> shape;
        std::uint64_t meshKey = 0;
    };

    // Replaces the entries with the given colliders (null or empty-bounded ones are left out).
    void Build(const std::vector<Ref<Collider>>& colliders);
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // Entries of mesh colliders (their mesh may change without a transform moving).
    const std::vector<int>& meshEntries() const { return meshEntries_; }

    // Calls visit(entryIndex, bestDistance&) for each entry whose bounds the ray (unit `dir`)
    // meets before `best`, nearer boxes first; visit lowers `best` when it finds a hit.
    template <class Visit>
    void VisitRay(const Vec3& origin, const Vec3& invDir, float& best, Visit&& visit) const;

    // The exact ray test against one entry, in the same terms as the colliders' own Raycast.
    static bool RaycastEntry(const Entry& e, const Vec3& origin, const Vec3& dir,
                             float maxDistance, ShapeHit& hit);

private:
    struct Node {
        Vec3 lo, hi;
        int first;  // leaf: first entry; inner: the right child (the left child follows)
        int count;  // leaf: number of entries; inner: 0
    };
    int BuildRange(int begin, int end);

    std::vector<Entry> entries_;
    std::vector<int> meshEntries_;
    std::vector<Node> nodes_;
};

template <class Visit>
void ColliderTree::VisitRay(const Vec3& origin, const Vec3& invDir, float& best,
                            Visit&& visit) const {
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        float enter;
        if (!RayAabb(origin, invDir, n.lo, n.hi, best, enter)) continue;
        if (n.count > 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Entry& e = entries_[i];
                if (!RayAabb(origin, invDir, e.lo, e.hi, best, enter)) continue;
                visit(i, best);
            }
            continue;
        }
        const int left = static_cast<int>(&n - nodes_.data()) + 1, right = n.first;
        // Push the farther child first so the nearer one is opened next.
        const Node& l = nodes_[left];
        const Node& r = nodes_[right];
        float tl, tr;
        const bool hitL = RayAabb(origin, invDir, l.lo, l.hi, best, tl);
        const bool hitR = RayAabb(origin, invDir, r.lo, r.hi, best, tr);
        if (hitL && hitR) {
            if (top + 2 > 64) continue;  // deeper than any tree of ours; never taken
            if (tl <= tr) {
                stack[top++] = right;
                stack[top++] = left;
            } else {
                stack[top++] = left;
                stack[top++] = right;
            }
        } else if (hitL) {
            stack[top++] = left;
        } else if (hitR) {
            stack[top++] = right;
        }
    }
}

}  // namespace plat
