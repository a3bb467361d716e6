// Convex solids: clipping by planes, measures and the flat mesh.
#include "art/meshes/convex_solid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/meshes/uv_atlas.h"
#include "platform/mesh/geometry.h"

namespace art {

namespace {
using glm::dvec3;

// Holds a convex solid as a bag of faces and gets each measure by walking those faces as triangle
// fans. Box seeds faces_ with six quads, Clip replaces the list with a trimmed one plus a cap, and
// the const queries and ToMesh only read it. All of them lean on the same two invariants: unit
// outward normals and loops wound so that consecutive edges cross to the outward side. A
// default-made solid has no faces, so Box must come before Clip, which does nothing to an empty
// solid.
bool Less(const dvec3& a, const dvec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

void PushDistinct(std::vector<dvec3>& list, const dvec3& p, double eps) {
    for (const dvec3& q : list)
        if (glm::length(q - p) <= eps) return;
    list.push_back(p);
}
}  // namespace

// Needs lo below hi on each axis, since a negative half size would turn the winding inside out.
// For lo (0,0,0) and hi (2,4,6) the +X face gets (2,0,0), (2,4,0), (2,4,6), (2,0,6).
ConvexSolid ConvexSolid::Box(const dvec3& lo, const dvec3& hi) {
    ConvexSolid s;
    const dvec3 c = (lo + hi) * 0.5, h = (hi - lo) * 0.5;
    struct Frame {
        dvec3 n, t1, t2;  // cross(t1, t2) == n
    };
    const Frame frames[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Frame& f : frames) {
        Face face;
        face.normal = f.n;
        const dvec3 fc = c + f.n * h, a = f.t1 * h, b = f.t2 * h;
        face.loop = {fc - a - b, fc + a - b, fc + a + b, fc - a + b};
        s.faces_.push_back(face);
    }
    return s;
}

void ConvexSolid::Clip(const CutPlane& plane, int tag) {
    Clip(dvec3(plane.point), dvec3(plane.normal), tag);
}

// Trims each face loop against the plane, gathers the points that land on the plane, and joins
// them into one new face. A vertex counts as on the plane within eps, and the three cases in, on
// and out must stay in step throughout the method.
void ConvexSolid::Clip(const dvec3& point, const dvec3& outwardNormal, int tag) {
    if (faces_.empty() || glm::length(outwardNormal) < 1e-300) return;
    const dvec3 n = glm::normalize(outwardNormal);
    const double d = glm::dot(n, point);
    double size = 0.0;
    for (const Face& f : faces_)
        for (const dvec3& v : f.loop) size = std::max(size, glm::length(v));
    // The tolerance grows with the farthest corner from the origin, because rounding error in the
    // dot products grows with the coordinates. Below size 1 it stays at 1e-10.
    const double eps = 1e-10 * std::max(1.0, size);
    bool anyIn = false, anyOut = false;
    for (const Face& f : faces_) {
        for (const dvec3& v : f.loop) {
            const double dist = glm::dot(n, v) - d;
            anyIn = anyIn || dist < -eps;
            anyOut = anyOut || dist > eps;
        }
    }
    // This test comes first, so a plane that only touches a face or corner changes nothing and
    // adds no second face on top of an existing one.
    if (!anyOut) return;
    if (!anyIn) {
        faces_.clear();
        return;
    }
    std::vector<Face> kept;
    std::vector<dvec3> capPoints;
    for (const Face& f : faces_) {
        Face out;
        out.normal = f.normal;
        out.tag = f.tag;
        const std::size_t m = f.loop.size();
        for (std::size_t i = 0; i < m; ++i) {
            const dvec3& a = f.loop[i];
            const dvec3& b = f.loop[(i + 1) % m];
            const double da = glm::dot(n, a) - d, db = glm::dot(n, b) - d;
            // Corners on the plane are kept and also join the cap; corners beyond it are dropped.
            if (da <= eps) {
                out.loop.push_back(a);
                if (da >= -eps) PushDistinct(capPoints, a, eps * 10);
            }
            // A new point is made only when the ends lie strictly on opposite sides. An edge that
            // ends on the plane already gave its corner above, so it must not give another.
            if ((da < -eps && db > eps) || (da > eps && db < -eps)) {
                // The same edge seen from its other face gives the very same point.
                const bool swap = Less(b, a);
                const dvec3& p = swap ? b : a;
                const dvec3& q = swap ? a : b;
                const double dp = swap ? db : da, dq = swap ? da : db;
                // The signed distances differ in sign, so the divisor cannot be zero: dp = -1 and
                // dq = 3 give -1 / -4 = 0.25, a quarter of the way from p to q.
                const dvec3 x = p + (q - p) * (dp / (dp - dq));
                out.loop.push_back(x);
                PushDistinct(capPoints, x, eps * 10);
            }
        }
        // Drop repeated corners.
        std::vector<dvec3> clean;
        for (const dvec3& v : out.loop)
            if (clean.empty() || glm::length(clean.back() - v) > eps * 10) clean.push_back(v);
        // The loop is cyclic, so its last corner may repeat the first, which the neighbour test
        // above does not see.
        while (clean.size() > 1 && glm::length(clean.front() - clean.back()) <= eps * 10)
            clean.pop_back();
        if (clean.size() >= 3) {
            out.loop = std::move(clean);
            kept.push_back(std::move(out));
        }
    }
    // The cap points arrive in face order, not around the outline. The section of a convex solid
    // is convex, so sorting by angle about their mean restores the outline.
    if (capPoints.size() >= 3) {
        dvec3 centre(0.0);
        for (const dvec3& p : capPoints) centre += p;
        centre /= static_cast<double>(capPoints.size());
        // Picks an axis well away from n; a nearly parallel one would make the cross product
        // vanish and the normalize fail.
        const dvec3 ref = std::fabs(n.x) < 0.9 ? dvec3(1, 0, 0) : dvec3(0, 1, 0);
        const dvec3 u = glm::normalize(glm::cross(ref, n));
        const dvec3 w = glm::cross(n, u);  // cross(u, w) == n: rising angle runs clockwise outside
        std::sort(capPoints.begin(), capPoints.end(), [&](const dvec3& a, const dvec3& b) {
            return std::atan2(glm::dot(a - centre, w), glm::dot(a - centre, u)) <
                   std::atan2(glm::dot(b - centre, w), glm::dot(b - centre, u));
        });
        Face cap;
        cap.normal = n;
        cap.tag = tag;
        cap.loop = std::move(capPoints);
        kept.push_back(std::move(cap));
    }
    faces_ = std::move(kept);
    // Fewer than four flat faces cannot enclose a volume, so such a remnant becomes the empty
    // solid.
    if (faces_.size() < 4) faces_.clear();
}

// Sums signed tetrahedra from the origin to each fan triangle. Parts outside the solid cancel, so
// the origin may lie anywhere. A 2 x 4 x 6 box with a corner at the origin gets 96 from each of
// its three far faces, and 288 / 6 = 48.
double ConvexSolid::Volume() const {
    double v = 0.0;
    for (const Face& f : faces_)
        for (std::size_t i = 1; i + 1 < f.loop.size(); ++i)
            v += glm::dot(f.loop[0], glm::cross(f.loop[i], f.loop[i + 1]));
    return v / 6.0;
}

glm::dvec3 ConvexSolid::Centroid() const {
    double vol = 0.0;
    dvec3 sum(0.0);
    for (const Face& f : faces_) {
        for (std::size_t i = 1; i + 1 < f.loop.size(); ++i) {
            const double t = glm::dot(f.loop[0], glm::cross(f.loop[i], f.loop[i + 1]));
            vol += t;
            // A tetrahedron's centroid is the mean of its four corners; the fourth is the origin
            // and adds nothing. The missing 1/6 in t cancels in the final division.
            sum += t * (f.loop[0] + f.loop[i] + f.loop[i + 1]) / 4.0;
        }
    }
    return std::fabs(vol) > 1e-300 ? sum / vol : dvec3(0.0);
}

std::vector<glm::dvec3> ConvexSolid::Vertices() const {
    std::vector<dvec3> out;
    double size = 0.0;
    for (const Face& f : faces_)
        for (const dvec3& v : f.loop) size = std::max(size, glm::length(v));
    // Each corner sits in several loops, so near-equal copies are merged, with the same tolerance
    // Clip uses for cap points.
    for (const Face& f : faces_)
        for (const dvec3& v : f.loop) PushDistinct(out, v, 1e-9 * std::max(1.0, size));
    return out;
}

// The result scales with the length of direction, and an empty solid gives minus infinity.
double ConvexSolid::Support(const dvec3& direction) const {
    double best = -std::numeric_limits<double>::infinity();
    for (const Face& f : faces_)
        for (const dvec3& v : f.loop) best = std::max(best, glm::dot(direction, v));
    return best;
}

// Outside, near an edge or corner, this is less than the true distance, which is why Distance goes
// on to the triangles. An empty solid gives minus infinity.
double ConvexSolid::PlaneDistance(const dvec3& p) const {
    double best = -std::numeric_limits<double>::infinity();
    for (const Face& f : faces_) best = std::max(best, glm::dot(f.normal, p - f.loop[0]));
    return best;
}

double ConvexSolid::Distance(const dvec3& p) const {
    if (faces_.empty()) return std::numeric_limits<double>::infinity();
    if (PlaneDistance(p) <= 0.0) return 0.0;
    double best = std::numeric_limits<double>::infinity();
    // The triangle query works in floats, so a positive result has only float precision, while the
    // inside test above is done in doubles.
    const glm::vec3 pf(p);
    for (const Face& f : faces_) {
        for (std::size_t i = 1; i + 1 < f.loop.size(); ++i) {
            const glm::vec3 q = plat::ClosestPointOnTriangle(pf, glm::vec3(f.loop[0]),
                                                             glm::vec3(f.loop[i]),
                                                             glm::vec3(f.loop[i + 1]));
            best = std::min(best, glm::length(dvec3(q) - p));
        }
    }
    return best;
}

glm::dvec3 ConvexSolid::FaceCentre(int tag) const {
    double area = 0.0;
    dvec3 sum(0.0);
    for (const Face& f : faces_) {
        if (f.tag != tag) continue;
        for (std::size_t i = 1; i + 1 < f.loop.size(); ++i) {
            // This is twice the triangle's area; the factor cancels when sum is divided by area.
            const double a =
                glm::length(glm::cross(f.loop[i] - f.loop[0], f.loop[i + 1] - f.loop[0]));
            area += a;
            sum += a * (f.loop[0] + f.loop[i] + f.loop[i + 1]) / 3.0;
        }
    }
    return area > 0.0 ? sum / area : dvec3(0.0);
}

void ConvexSolid::Transform(const glm::dmat4& m) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale, so m must be
    // invertible. Scaling x by 2 takes a normal along (1,1,0) to one along (0.5,1,0).
    const glm::dmat3 normalMatrix = glm::transpose(glm::inverse(glm::dmat3(m)));
    for (Face& f : faces_) {
        for (dvec3& v : f.loop) v = dvec3(m * glm::dvec4(v, 1.0));
        f.normal = glm::normalize(normalMatrix * f.normal);
    }
}

plat::Mesh ConvexSolid::ToMesh(const std::string& name) const {
    plat::Mesh mesh;
    mesh.name = name;
    mesh.subMeshes.resize(1);
    for (const Face& f : faces_) {
        // Corners are not shared between faces, so each keeps its own face's normal. base must be
        // read before this face's corners are added.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (const dvec3& v : f.loop) {
            mesh.positions.emplace_back(v);
            mesh.normals.emplace_back(f.normal);
        }
        for (std::uint32_t i = 1; i + 1 < f.loop.size(); ++i)
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {base, base + i, base + i + 1});
    }
    mesh.uv.assign(mesh.positions.size(), glm::vec2(0.0f));
    mesh.RecalculateBounds();
    AssignCubeAtlasUv(mesh);
    return mesh;
}

}  // namespace art
