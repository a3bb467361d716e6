// Shadow box fitting; see shadow_setup.h.
#include "platform/render/shadow_setup.h"

#include <algorithm>
#include <cmath>

namespace plat {

ShadowSetup ComputeShadowSetup(const CameraFrame& camera, Vec3 lightDirection,
                               float shadowDistance, int mapSize, float casterMargin) {
    ShadowSetup out;
    const float nearD = camera.lens.nearClip;
    const float farD = std::min(shadowDistance, camera.lens.farClip);
    if (!(farD > nearD) || glm::dot(lightDirection, lightDirection) < 1e-12f || mapSize < 1)
        return out;
    Vec3 corners[8];
    int k = 0;
    for (float d : {nearD, farD})
        for (float vy : {0.0f, 1.0f})
            for (float vx : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint({vx, vy, d});
    Vec3 center(0.0f);
    for (const Vec3& c : corners) center += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius * 16.0f) / 16.0f;  // steady size while the camera turns

    // The box's centre is snapped to a grid of kSnapTexels texels in light space and the box
    // made that much larger: the view still fits whatever the snap, and the box (so the map of
    // the casters at rest) stays the same while the camera drifts within a grid cell.
    constexpr float kSnapTexels = 8.0f;
    const float size = static_cast<float>(mapSize);
    if (size > 4.0f * kSnapTexels) radius = std::ceil(radius * size / (size - 2.0f * kSnapTexels) * 16.0f) / 16.0f;
    const Quat lightRotation = LookRotation(glm::normalize(lightDirection));
    const Mat4 rotationInv = glm::mat4_cast(glm::conjugate(lightRotation));
    Vec3 lc = Vec3(rotationInv * Vec4(center, 1.0f));
    const float texel = 2.0f * radius / size;
    const float grid = size > 4.0f * kSnapTexels ? kSnapTexels * texel : texel;
    lc = glm::floor(lc / grid) * grid + 0.5f * grid;
    Mat4 view = rotationInv;
    view[3] = Vec4(-lc, 1.0f);
    const Mat4 proj = OrthographicBoxLH(-radius, radius, -radius, radius, -radius - casterMargin,
                                        radius);
    out.lightViewProj = proj * view;
    Mat4 bias(0.5f);
    bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    out.shadowMatrix = bias * out.lightViewProj;
    out.radius = radius;
    out.valid = true;
    return out;
}

}  // namespace plat
