#pragma once
// Small geometric primitives and exact tests shared by the physics world, the slicer and the
// painter: planes, oriented boxes, closest points and triangle overlap tests.
// Every overlap test counts touching as overlapping (comparisons are inclusive, with a tiny slack).
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plat {

// Points p with dot(normal, p) + distance == 0. The normal side is the "positive" side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& n, const glm::vec3& pointOnPlane);  // n is normalised here
    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
};

// An oriented box in world space.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

// Möller–Trumbore. On a hit in [0, maxT] fills t and the barycentric weights of b and c (the
// weight of a is 1 - u - v). With frontOnly, triangles seen from behind (the ray running along
// their normal, cross(b - a, c - a)) are missed.
inline bool RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                        const glm::vec3& b, const glm::vec3& c, float maxT, float& t, float& u,
                        float& v, bool frontOnly = false) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // det = -dot(dir, cross(e1, e2)): positive when the ray meets the front.
    if (frontOnly ? det < 1e-20f : std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    const float uu = glm::dot(s, p) * inv;
    if (uu < 0.0f || uu > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float vv = glm::dot(dir, q) * inv;
    if (vv < 0.0f || uu + vv > 1.0f) return false;
    const float tt = glm::dot(e2, q) * inv;
    if (tt < 0.0f || tt > maxT) return false;
    t = tt;
    u = uu;
    v = vv;
    return true;
}

// Slab test of a ray against an axis-aligned box given by its corners; invDir = 1 / dir.
// On a hit fills the entry distance (clamped to 0 when the origin is inside).
inline bool RayAabb(const glm::vec3& origin, const glm::vec3& invDir, const glm::vec3& lo,
                    const glm::vec3& hi, float maxT, float& tEnter) {
    const glm::vec3 a = (lo - origin) * invDir;
    const glm::vec3 b = (hi - origin) * invDir;
    const glm::vec3 tmin = glm::min(a, b), tmax = glm::max(a, b);
    const float t0 = std::max(std::max(tmin.x, tmin.y), std::max(tmin.z, 0.0f));
    const float t1 = std::min(std::min(tmax.x, tmax.y), std::min(tmax.z, maxT));
    tEnter = t0;
    return t0 <= t1;
}

// Ray against a box centred at the origin with the given half extents; fills t and the outward
// normal of the face hit. A ray starting inside hits at t = 0 with the normal opposing dir.
bool RayBoxLocal(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& half, float maxT,
                 float& t, glm::vec3& normal);

// Ray against a sphere; a ray starting inside hits at t = 0.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
               float radius, float maxT, float& t);

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c);

// Separating-axis test of triangle abc against a box centred at the origin (axis-aligned, half
// extents `half`). The triangle is given in the box's own frame.
bool TriangleBoxOverlap(const glm::vec3& half, const glm::vec3& a, const glm::vec3& b,
                        const glm::vec3& c);

// Separating-axis test of two oriented boxes (15 axes).
bool BoxBoxOverlap(const OrientedBox& a, const OrientedBox& b);

// Sphere against oriented box.
bool SphereBoxOverlap(const glm::vec3& center, float radius, const OrientedBox& box);

// The box's frame: world point -> box-local point (box centred at the origin, axis-aligned).
glm::vec3 ToBoxFrame(const OrientedBox& box, const glm::vec3& worldPoint);

}  // namespace plat
