// Exact primitive tests; see geometry.h for the contracts.
#include "platform/mesh/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {
// Ray queries against boxes and spheres, a nearest-point query on a triangle, and separating-axis
// overlap tests between triangles, boxes and spheres. The functions share no changing state, so
// they can be called in any order. ToBoxFrame moves a point into a box's own axes, which lets
// SphereBoxOverlap treat an oriented box as an axis-aligned one. The overlap tests widen their
// limits by a slack that grows with the size of the shapes; the ray tests do not use it.
constexpr float kSlack = 1e-6f;  // absolute slack so that touching shapes count as overlapping
}


// A zero normal falls back to up. The sign of distance makes pointOnPlane evaluate to 0: n (0, 2,
// 0) through (0, 3, 0) gives normal (0, 1, 0) and distance -3.
Plane::Plane(const glm::vec3& n, const glm::vec3& pointOnPlane) {
    const float len = glm::length(n);
    normal = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    distance = -glm::dot(normal, pointOnPlane);
}

// Intersects the ray's parameter intervals between the three pairs of faces. From (-3, 0, 0) along
// +X against half extents of 1, the x pair gives 2 to 4, so t = 2 and the normal is -X. t counts
// multiples of dir, and both outputs are written only on a hit.
bool RayBoxLocal(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& half, float maxT,
                 float& t, glm::vec3& normal) {
    float t0 = -std::numeric_limits<float>::infinity();
    float t1 = std::numeric_limits<float>::infinity();
    int axis0 = -1;
    float sign0 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces cannot be divided through; it either starts between them,
        // leaving the interval unchanged, or misses.
        if (std::fabs(dir[i]) < 1e-20f) {
            if (origin[i] < -half[i] || origin[i] > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float a = (-half[i] - origin[i]) * inv;
        float b = (half[i] - origin[i]) * inv;
        float s = -1.0f;  // entering through the low face
        if (a > b) {
            std::swap(a, b);
            s = 1.0f;
        }
        // The latest entry decides the face hit. The strict comparison lets the lower axis win
        // when the ray enters exactly at an edge.
        if (a > t0) {
            t0 = a;
            axis0 = i;
            sign0 = s;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    if (t1 < 0.0f) return false;
    // axis0 stays -1 when no axis limited the ray, as with a zero direction. maxT is not consulted
    // for a start inside.
    if (t0 < 0.0f || axis0 < 0) {  // origin inside the box
        t = 0.0f;
        const float len = glm::length(dir);
        normal = len > 0.0f ? -dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
        return true;
    }
    if (t0 > maxT) return false;
    t = t0;
    normal = glm::vec3(0.0f);
    normal[axis0] = sign0;
    return true;
}

// Solves the quadratic for the nearer crossing, with b as half the linear term. From (-5, 0, 0)
// along (2, 0, 0) to a unit sphere at the origin: a = 4, b = -10, c = 24, disc = 4, so t = 2.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
               float radius, float maxT, float& t) {
    const glm::vec3 m = origin - center;
    const float a = glm::dot(dir, dir);
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) {
        t = 0.0f;
        return true;
    }
    // The origin is outside here, so a ray pointing away cannot hit, and a zero direction would
    // divide by zero below.
    if (b > 0.0f || a <= 0.0f) return false;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    const float tt = (-b - std::sqrt(disc)) / a;
    if (tt > maxT) return false;
    t = std::max(tt, 0.0f);
    return true;
}

// Rules out the corner and edge regions in turn; what remains projects onto the face. d1 to d6 are
// the offsets from each corner projected on ab and ac.
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is c's unscaled weight, and vc <= 0 puts p beyond edge ab. With d1 = 1 and d3 = -3 the
    // point lies a quarter of the way from a to b.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (std::fabs(denom) < 1e-30f) return a;  // degenerate triangle
    const float inv = 1.0f / denom;
    return a + ab * (vb * inv) + ac * (vc * inv);
}

namespace {

// Projects the triangle and the box on `axis`; true when the projections are apart.
inline bool Separated(const glm::vec3& axis, const glm::vec3& half, const glm::vec3& a,
                      const glm::vec3& b, const glm::vec3& c) {
    // The box is centred at the origin, so it projects to [-r, r]. The axis need not be unit
    // length, since both projections scale with it.
    const float pa = glm::dot(axis, a), pb = glm::dot(axis, b), pc = glm::dot(axis, c);
    const float r = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) +
                    half.z * std::fabs(axis.z);
    const float lo = std::min(pa, std::min(pb, pc));
    const float hi = std::max(pa, std::max(pb, pc));
    const float slack = kSlack * (1.0f + r);
    return lo > r + slack || hi < -r - slack;
}

}  // namespace

bool TriangleBoxOverlap(const glm::vec3& half, const glm::vec3& a, const glm::vec3& b,
                        const glm::vec3& c) {
    // Box face normals.
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(a[i], std::min(b[i], c[i]));
        const float hi = std::max(a[i], std::max(b[i], c[i]));
        const float slack = kSlack * (1.0f + half[i]);
        if (lo > half[i] + slack || hi < -half[i] - slack) return false;
    }
    // Triangle normal.
    const glm::vec3 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec3 n = glm::cross(e0, -e2);
    // A triangle with no area has a zero normal, which gives no axis to test.
    if (glm::dot(n, n) > 0.0f && Separated(n, half, a, b, c)) return false;
    // Edge cross products.
    const glm::vec3 edges[3] = {e0, e1, e2};
    for (const auto& e : edges) {
        // These are the box's x, y and z axes crossed with the edge, written out without their
        // zero terms.
        const glm::vec3 axes[3] = {glm::vec3(0.0f, -e.z, e.y), glm::vec3(e.z, 0.0f, -e.x),
                                   glm::vec3(-e.y, e.x, 0.0f)};
        for (const auto& axis : axes) {
            if (glm::dot(axis, axis) < 1e-24f) continue;
            if (Separated(axis, half, a, b, c)) return false;
        }
    }
    return true;
}

// The centre is subtracted before the rotation is undone, because the box turns about its centre.
glm::vec3 ToBoxFrame(const OrientedBox& box, const glm::vec3& worldPoint) {
    return glm::inverse(box.rotation) * (worldPoint - box.center);
}

bool BoxBoxOverlap(const OrientedBox& a, const OrientedBox& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    // R expresses b's axes in a's frame.
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(ra[i], rb[j]);
            // The small addition keeps the radii from vanishing when edges are nearly parallel and
            // their cross product is close to zero, where rounding could report a false gap.
            absR[j][i] = std::fabs(r[j][i]) + 1e-6f;
        }
    const glm::vec3 dWorld = b.center - a.center;
    const glm::vec3 t(glm::dot(dWorld, ra[0]), glm::dot(dWorld, ra[1]), glm::dot(dWorld, ra[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    const float slack = kSlack * (1.0f + glm::length(ea) + glm::length(eb));
    for (int i = 0; i < 3; ++i) {
        const float rA = ea[i];
        const float rB = eb[0] * absR[0][i] + eb[1] * absR[1][i] + eb[2] * absR[2][i];
        if (std::fabs(t[i]) > rA + rB + slack) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float rA = ea[0] * absR[j][0] + ea[1] * absR[j][1] + ea[2] * absR[j][2];
        const float rB = eb[j];
        const float proj = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::fabs(proj) > rA + rB + slack) return false;
    }
    // Axis i of a crossed with axis j of b. It is perpendicular to both, so only the other two
    // extents of each box add to the radii.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float rA = ea[i1] * absR[j][i2] + ea[i2] * absR[j][i1];
            const float rB = eb[j1] * absR[j2][i] + eb[j2] * absR[j1][i];
            const float proj = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::fabs(proj) > rA + rB + slack) return false;
        }
    }
    return true;
}

bool SphereBoxOverlap(const glm::vec3& center, float radius, const OrientedBox& box) {
    const glm::vec3 local = ToBoxFrame(box, center);
    // Clamping gives the nearest box point, or the centre itself when it is inside, making d zero.
    const glm::vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec3 d = local - closest;
    const float r = radius + kSlack * (1.0f + radius);
    return glm::dot(d, d) <= r * r;
}

}  // namespace plat
