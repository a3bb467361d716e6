/*
 * Each frame multiplies a small Euler step onto the local rotation.
 */
#include "presentation/effects/RotateLocal.h"

#include "platform/core/game_object.h"
#include "presentation/effects/EffectTiming.h"

void RotateLocal::Update() {
    plat::Transform& t = transform();
    // At speed 10 a frame of 0.02 s adds 0.2 degrees.
    t.SetLocalRotation(t.localRotation() * plat::Euler(axis * (speed * effects::FrameSeconds(false))));
}
