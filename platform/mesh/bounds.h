#pragma once
// Axis-aligned boxes: mesh bounds, renderer bounds and the broad phase of the physics world.
// Stored as centre and half-extents; an empty box has negative extents until something is added.
#include <glm/glm.hpp>

namespace plat {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    Bounds() = default;
    Bounds(const glm::vec3& centerIn, const glm::vec3& sizeIn)
        : center(centerIn), extents(sizeIn * 0.5f) {}

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        Bounds b;
        b.SetMinMax(lo, hi);
        return b;
    }
    // A box that contains nothing; Encapsulate of the first point makes it that point.
    static Bounds Empty() {
        Bounds b;
        b.extents = glm::vec3(-1.0f);
        return b;
    }

    bool IsEmpty() const { return extents.x < 0.0f || extents.y < 0.0f || extents.z < 0.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    void SetMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const glm::vec3& p) {
        if (IsEmpty()) {
            center = p;
            extents = glm::vec3(0.0f);
            return;
        }
        SetMinMax(glm::min(min(), p), glm::max(max(), p));
    }
    void Encapsulate(const Bounds& other) {
        if (other.IsEmpty()) return;
        if (IsEmpty()) {
            *this = other;
            return;
        }
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(other.center - center);
        const glm::vec3 r = extents + other.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }

    // The world box around this local box seen through `m` (an affine transform).
    Bounds Transformed(const glm::mat4& m) const {
        if (IsEmpty()) return *this;
        const glm::mat3 r(m);
        const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
        Bounds out;
        out.center = glm::vec3(m * glm::vec4(center, 1.0f));
        out.extents = a * extents;
        return out;
    }
};

}  // namespace plat
