#pragma once
// Where the directional light's shadow map looks: an orthographic box around the part of the
// camera's view from its near plane out to the shadow distance. Beyond that distance nothing
// receives a shadow, which is what the quality setting "shadow distance" controls.
#include "platform/render/camera_math.h"

namespace plat {

struct ShadowSetup {
    bool valid = false;
    Mat4 lightViewProj{1.0f};  // world -> light clip space
    Mat4 shadowMatrix{1.0f};   // world -> shadow map texture space [0,1]^3
    float radius = 0;          // half the box width, world units
};

// `lightDirection` is where the light travels. `casterMargin` extends the box toward the light
// so that objects between the light and the view still cast. The box is snapped to whole
// texels of a `mapSize` map so that shadow edges do not crawl when the camera moves.
ShadowSetup ComputeShadowSetup(const CameraFrame& camera, Vec3 lightDirection,
                               float shadowDistance, int mapSize, float casterMargin = 40.0f);

}  // namespace plat
