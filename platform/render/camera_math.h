#pragma once
// Camera projection and the conversions between world, viewport and screen points, as plain
// functions of a CameraFrame so that they are testable without an engine.
// Conventions: left-handed world, Y up, the camera looks along its +Z. Screen points are pixels
// with the origin at the lower-left of the screen; viewport points are 0..1 across the camera's
// own rectangle. The z of a screen or viewport point is the distance along the camera's forward
// axis (so "the world point under the finger at depth d" is ScreenToWorld({x, y, d})).
// Clip space is OpenGL's: depth -1 at the near plane, +1 at the far plane.
#include "platform/math/math.h"
#include "platform/render/ray.h"

namespace plat {

struct RectF {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct CameraLens {
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the vertical extent, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

// Everything the conversions need: the camera pose, its lens and where it draws on the screen.
struct CameraFrame {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    CameraLens lens;
    RectF pixelRect{0, 0, 1, 1};  // in screen pixels

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f; }
    Vec3 forward() const { return rotation * kForward; }
    Mat4 ViewMatrix() const;        // world -> camera space (+Z forward)
    Mat4 ProjectionMatrix() const;  // camera space -> clip space
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point, direction unit length.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
};

// Left-handed perspective with OpenGL depth (-1..1); fov vertical in degrees.
Mat4 PerspectiveLH(float fovDegrees, float aspect, float nearClip, float farClip);
// Left-handed orthographic, `halfHeight` world units above and below the axis.
Mat4 OrthographicLH(float halfHeight, float aspect, float nearClip, float farClip);
// Left-handed orthographic box given by its sides (light space for shadows).
Mat4 OrthographicBoxLH(float left, float right, float bottom, float top, float nearClip,
                       float farClip);

// Clip-space planes of a view-projection (OpenGL depth), normals pointing inward.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool SphereVisible(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace plat
