#pragma once
// Turning particles into what the renderer draws: one camera-facing quad per particle (its
// width the particle's size, turned by its rotation about the view axis, coloured by its
// colour, UV 0..1), in world space, and the default material: the particle shader with a soft
// round dot, blended.
#include "platform/render/camera_math.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace plat {

class ParticleSystem;

// Appends the quads of `system`'s particles as seen from `camera` (positions in world space).
void BuildParticleQuads(const ParticleSystem& system, const CameraFrame& camera,
                        DynamicGeometry& out);

// Shared by every system that has no material of its own.
const MaterialPtr& DefaultParticleMaterial();

}  // namespace plat
