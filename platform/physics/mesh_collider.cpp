// Mesh collider queries: rays and boxes through the triangle tree in the mesh's space,
// inside tests by face planes.
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/mesh/mesh_access.h"
#include "platform/mesh/mesh_slicer.h"

namespace plat {

// Derives a triangle tree, face planes and distinct vertices from a mesh and answers ray,
// closest-point and box queries with them. The queries begin with shape(), which rebuilds that
// data when the mesh or its revision has changed, so even a const query may write to the collider.
// The inverse of the object's matrix then carries the query into mesh space, and results come back
// in world space. Whether a point lies inside is decided by ContainsPoint() from the face planes,
// and the other queries ask it for convex colliders alone.
std::shared_ptr<const MeshShape> BuildMeshShape(const Mesh& mesh) {
    auto shape = std::make_shared<MeshShape>();
    shape->bvh.Build(mesh);
    shape->source = &mesh;
    shape->revision = mesh.revision();
    std::map<std::tuple<float, float, float>, int> seen;
    // emplace() reports whether the position is new, so a corner shared by several triangles is
    // kept once. The match is exact, without a tolerance.
    for (const auto& p : mesh.positions)
        if (seen.emplace(std::make_tuple(p.x, p.y, p.z), 0).second) shape->vertices.push_back(p);
    glm::dvec3 weighted(0.0);
    double volume = 0.0;
    for (const auto& t : shape->bvh.triangles()) {
        const Vec3 n = TriangleCross(t.a, t.b, t.c);
        const float len = glm::length(n);
        // A triangle with almost no area has no reliable normal, so it gives no plane, though it
        // stays in the tree.
        if (len > 1e-12f) shape->faces.push_back(Plane(n / len, t.a));
        // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6 and
        // centroid (a + b + c) / 4. Over a closed mesh the parts outside it cancel. The unit
        // points on x, y and z give 1/6. Doubles limit the rounding error of that cancelling.
        const double v = glm::dot(glm::dvec3(t.a), glm::cross(glm::dvec3(t.b), glm::dvec3(t.c))) / 6.0;
        volume += v;
        weighted += v * (glm::dvec3(t.a) + glm::dvec3(t.b) + glm::dvec3(t.c)) / 4.0;
    }
    shape->volume = static_cast<float>(volume);
    // A closed mesh wound inward sums to a negative volume and a flat one through the origin to
    // zero; neither can serve as the divisor, so the mean of the distinct vertices is used.
    if (volume > 1e-12) {
        shape->centroid = Vec3(weighted / volume);
    } else if (!shape->vertices.empty()) {
        Vec3 sum(0.0f);
        for (const auto& p : shape->vertices) sum += p;
        shape->centroid = sum / static_cast<float>(shape->vertices.size());
    }
    return shape;
}

std::shared_ptr<const Mesh> MeshCollider::sharedMesh() const {
    if (mesh_) return mesh_;
    const auto& access = GetMeshAccess();
    return access.getMesh ? access.getMesh(gameObject()) : nullptr;
}

// Null returns the collider to the mesh its object draws. ShapeChanged() outdates both the cached
// bounds and the world's collider tree.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    shape_.reset();
    ShapeChanged();
}

std::shared_ptr<const MeshShape> MeshCollider::shape() const {
    const auto mesh = sharedMesh();
    if (!mesh) return nullptr;
    // The weak pointer keeps no old mesh alive, yet still notices a replacement allocated at the
    // same address, because lock() gives null once the old mesh has gone. The revision catches
    // edits made in place.
    if (!shape_ || shapeMesh_.lock() != mesh || shape_->revision != mesh->revision()) {
        shape_ = BuildMeshShape(*mesh);
        shapeMesh_ = mesh;
    }
    return shape_;
}

// A cheap sign of change that builds no shape. worldBounds() and PhysicsWorld::RefreshTree()
// compare it, so an edit in place goes unnoticed unless the mesh's revision changes too. It is 0
// without a mesh.
std::uint64_t MeshCollider::MeshKey() const {
    // The mesh's identity and revision: a new or changed mesh moves the bounds.
    std::shared_ptr<const Mesh> fetched;
    const Mesh* mesh = mesh_.get();
    if (!mesh) {
        fetched = sharedMesh();
        mesh = fetched.get();
    }
    if (!mesh) return 0;
    return (reinterpret_cast<std::uintptr_t>(mesh) * 0x9E3779B97F4A7C15ull) ^ (mesh->revision() + 1);
}

Bounds MeshCollider::ComputeWorldBounds() const {
    const auto s = shape();
    if (!s || s->bvh.empty()) return Bounds::Empty();
    return s->bvh.bounds().Transformed(transform().localToWorld());
}

bool MeshCollider::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                           ShapeHit& hit) const {
    const auto s = shape();
    if (!s || s->bvh.empty()) return false;
    const Mat4& m = transform().localToWorld();
    const Mat4 inv = glm::inverse(m);
    // With scale 2 a unit world direction becomes 0.5 long here, so a triangle 10 away in the
    // world and 5 away in the mesh still gives t = 10.
    const Vec3 o(inv * Vec4(origin, 1.0f));
    const Vec3 d(inv * Vec4(dir, 0.0f));  // not unit: t stays the world distance
    // A mirroring transform turns the winding over.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    TriangleHit th;
    bool found;
    if (!mirrored) {
        found = s->bvh.Raycast(o, d, maxDistance, th, true);
    } else {
        found = s->bvh.Raycast(o, d, maxDistance, th, false) &&
                glm::dot(th.normal, d) > 0.0f;  // front of the mirrored face
    }
    if (!found) return false;
    hit.distance = th.distance;
    hit.point = origin + dir * th.distance;
    Vec3 n = glm::transpose(glm::mat3(inv)) * th.normal;
    if (mirrored) n = -n;
    const float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : -dir;
    hit.triangleIndex = th.triangleIndex;
    hit.barycentric = th.barycentric;
    hit.textureCoord = HitTextureCoord(*sharedMesh(), th.triangleIndex, th.barycentric);
    return true;
}

// Inside means behind every face plane, which holds only for convex meshes with outward normals:
// in an L-shaped solid the planes of the notch would reject points that lie within an arm.
bool MeshCollider::ContainsPoint(const Vec3& p) const {
    const auto s = shape();
    if (!s || s->faces.empty()) return false;
    const Vec3 local(glm::inverse(transform().localToWorld()) * Vec4(p, 1.0f));
    // The tolerance is in mesh units and grows with the mesh: a bounds diagonal of 9 gives 1e-5.
    const float eps = 1e-6f * (1.0f + glm::length(s->bvh.bounds().size()));
    for (const Plane& f : s->faces)
        if (f.GetDistanceToPoint(local) > eps) return false;
    return true;
}

Vec3 MeshCollider::ClosestPoint(const Vec3& p) const {
    const auto s = shape();
    if (!s || s->bvh.empty()) return p;
    if (convex && ContainsPoint(p)) return p;
    const Mat4& m = transform().localToWorld();
    // The column lengths are the axis scales. (2, 2, 2) matches its mean and takes the short way;
    // (1, 1, 4) has mean 2 and does not, because the nearest point in mesh space need not be the
    // nearest in the world.
    const Vec3 sc(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    const float mean = (sc.x + sc.y + sc.z) / 3.0f;
    if (std::fabs(sc.x - mean) <= 1e-4f * mean && std::fabs(sc.y - mean) <= 1e-4f * mean &&
        std::fabs(sc.z - mean) <= 1e-4f * mean) {
        // Similar transform: distances scale uniformly, the tree answers in mesh space.
        const Vec3 local(glm::inverse(m) * Vec4(p, 1.0f));
        return Vec3(m * Vec4(s->bvh.ClosestPoint(local), 1.0f));
    }
    // Under uneven scale each triangle is moved to world space and measured there, so the cost
    // grows with the triangle count.
    Vec3 best = p;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& t : s->bvh.triangles()) {
        const Vec3 a(m * Vec4(t.a, 1.0f)), b(m * Vec4(t.b, 1.0f)), c(m * Vec4(t.c, 1.0f));
        const Vec3 q = ClosestPointOnTriangle(p, a, b, c);
        const float d = glm::dot(q - p, q - p);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

bool MeshCollider::OverlapsBox(const OrientedBox& box) const {
    const auto s = shape();
    if (!s || s->bvh.empty()) return false;
    const Mat4& m = transform().localToWorld();
    const Mat4 inv = glm::inverse(m);
    // The box's corners in mesh space bound the candidate triangles.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const glm::mat3 r = glm::mat3_cast(box.rotation);
    // The three low bits of i choose the signs: i = 5 is binary 101 and gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.center + r * (box.halfExtents * Vec3(i & 1 ? 1 : -1,
                                                                    i & 2 ? 1 : -1,
                                                                    i & 4 ? 1 : -1));
        const Vec3 local(inv * Vec4(corner, 1.0f));
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    // The relative part allows for rounding on large boxes, and the constant part gives thickness
    // to a box that is flat along an axis.
    const Vec3 slack = (hi - lo) * 1e-5f + Vec3(1e-6f);
    const Quat toBox = glm::inverse(box.rotation);
    const bool touching = s->bvh.VisitOverlapping(lo - slack, hi + slack,
                                                  [&](int, const Vec3& a, const Vec3& b,
                                                      const Vec3& c) {
        // In box space the box is centred on the origin and aligned with the axes, so its half
        // extents describe it completely.
        auto boxSpace = [&](const Vec3& v) { return toBox * (Vec3(m * Vec4(v, 1.0f)) - box.center); };
        return TriangleBoxOverlap(box.halfExtents, boxSpace(a), boxSpace(b), boxSpace(c));
    });
    // Past this point no triangle meets the box, so it lies wholly on one side of a closed surface
    // and testing its centre is enough.
    if (touching) return true;
    // A box wholly inside a solid mesh touches no triangle.
    return convex && ContainsPoint(box.center);
}

}  // namespace plat
