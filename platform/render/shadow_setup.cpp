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

    const Quat lightRotation = LookRotation(glm::normalize(lightDirection));
    const Mat4 rotationInv = glm::mat4_cast(glm::conjugate(lightRotation));
    // Snap the centre to texels in light space.
    Vec3 lc = Vec3(rotationInv * Vec4(center, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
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
