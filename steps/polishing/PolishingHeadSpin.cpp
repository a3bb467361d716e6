/*
 * Post-multiplies a small per-frame turn onto the local rotation, skipping a near-zero axis that
 * normalize would make NaN.
 */
#include "steps/polishing/PolishingHeadSpin.h"

#include "platform/core/time.h"

void PolishingHeadSpin::Update() {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const float degrees = speed * float(plat::Time::deltaTime());
    transform().SetLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}
