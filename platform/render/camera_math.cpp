// Camera projection and point conversions; see camera_math.h.
#include "platform/render/camera_math.h"

#include <cmath>

namespace plat {

// Matrices are indexed column first, then row. The scale f is the cotangent of half the angle: 1
// at 90 degrees, about 1.73 at 60. Aspect must not be zero and the clip distances must differ.
Mat4 PerspectiveLH(float fovDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovDegrees * kDeg2Rad * 0.5f);
    Mat4 m(0.0f);
    m[0][0] = f / aspect;
    m[1][1] = f;
    // Together with m[3][2] and the divide by w = z, this sends z = nearClip to -1 and z = farClip
    // to +1.
    m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    m[2][3] = 1.0f;  // w = z: the camera looks down +Z
    m[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    return m;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0. With left 0 and right 10
// the scale is 0.2 and the shift -1, so x = 10 lands on 1. Opposite sides must differ.
Mat4 OrthographicBoxLH(float left, float right, float bottom, float top, float nearClip,
                       float farClip) {
    Mat4 m(1.0f);
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = 2.0f / (farClip - nearClip);
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    return m;
}

Mat4 OrthographicLH(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * aspect;
    return OrthographicBoxLH(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Mat4 CameraFrame::ViewMatrix() const {
    // Inverse of translate * rotate, without the camera's scale.
    const Mat4 r = glm::mat4_cast(glm::conjugate(rotation));
    Mat4 t(1.0f);
    t[3] = Vec4(-position, 1.0f);
    // The translation applies first, moving the camera to the origin before the world is turned.
    // The conjugate undoes the rotation only while the quaternion has unit length.
    return r * t;
}

Mat4 CameraFrame::ProjectionMatrix() const {
    if (lens.orthographic)
        return OrthographicLH(lens.orthographicSize, aspect(), lens.nearClip, lens.farClip);
    return PerspectiveLH(lens.fieldOfView, aspect(), lens.nearClip, lens.farClip);
}

Vec3 CameraFrame::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = glm::conjugate(rotation) * (world - position);
    const Vec4 clip = ProjectionMatrix() * Vec4(local, 1.0f);
    // Behind the camera w is negative; dividing still gives the mirrored point, as callers expect
    // from a plain projection. A zero w (point in the camera plane) has no projection.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1..1 to 0..1, so the view axis lands on 0.5. The z returned is the camera-space
    // distance, not clip depth, which lets ViewportToWorldPoint reverse the conversion.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z};
}

Vec3 CameraFrame::ViewportToWorldPoint(Vec3 viewport) const {
    const float depth = viewport.z;
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    Vec3 local;
    if (lens.orthographic) {
        // Orthographic extents are the same at every depth.
        local = {ndcX * lens.orthographicSize * aspect(), ndcY * lens.orthographicSize, depth};
    } else {
        // The visible half height grows with depth. At 90 degrees halfH is 1, so with aspect 2 and
        // depth 10 the right edge lies 20 units from the axis. At depth 0 every viewport point
        // collapses onto the camera position.
        const float halfH = std::tan(lens.fieldOfView * kDeg2Rad * 0.5f);
        local = {ndcX * halfH * aspect() * depth, ndcY * halfH * depth, depth};
    }
    return position + rotation * local;
}

Vec3 CameraFrame::ScreenToViewportPoint(Vec3 screen) const {
    // An empty rectangle is divided by 1 instead of 0, which keeps the result finite.
    const float w = pixelRect.width > 0 ? pixelRect.width : 1.0f;
    const float h = pixelRect.height > 0 ? pixelRect.height : 1.0f;
    return {(screen.x - pixelRect.x) / w, (screen.y - pixelRect.y) / h, screen.z};
}

Vec3 CameraFrame::ViewportToScreenPoint(Vec3 viewport) const {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height,
            viewport.z};
}

Vec3 CameraFrame::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 CameraFrame::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraFrame::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint({viewport, lens.nearClip});
    Vec3 direction;
    if (lens.orthographic) {
        // Orthographic rays are parallel and differ only in their start point.
        direction = forward();
    } else {
        // Any positive depth would give the same direction, since perspective rays all leave from
        // the camera position; 1 keeps clear of a zero-length vector even if nearClip is 0.
        direction = glm::normalize(ViewportToWorldPoint({viewport, 1.0f}) - position);
    }
    return {nearPoint, direction};
}

Ray CameraFrame::ScreenPointToRay(Vec2 screen) const {
    // The z passed in is a placeholder; only x and y go on to the ray.
    const Vec3 v = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace plat
