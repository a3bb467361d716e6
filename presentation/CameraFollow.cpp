/*
 * Eases the object toward the target's position plus a stored offset on every Update, with
 * velocity carrying the damping state from frame to frame.
 */
#include "presentation/CameraFollow.h"

#include "platform/core/time.h"

void CameraFollow::Start() {
    // With a target set, this replaces an offset loaded through Fields.
    if (target) RecalculateOfsset();
}

void CameraFollow::SetTarget(plat::GameObject* newTarget) {
    target = newTarget;
    RecalculateOfsset();
}

void CameraFollow::RecalculateOfsset() {
    // An object at (0, 5, -10) with its target at (0, 0, 2) gets the offset (0, 5, -12).
    if (target) offset = transform().position() - target->transform().position();
}

void CameraFollow::Update() {
    plat::GameObject* t = target.get();
    if (!t) return;
    const plat::Vec3 goal = t->transform().position() + offset;
    transform().SetPosition(plat::SmoothDamp(transform().position(), goal, velocity, SmoothTime,
                                             plat::Time::deltaTime()));
    // Done after the move, so the object looks from its new position.
    if (enableRottion) transform().LookAt(t->transform().position());
}

void CameraFollow::Fields(plat::FieldVisitor& f) {
    f("target", target)("SmoothTime", SmoothTime)("enableRottion", enableRottion)(
        "offset", offset)("velocity", velocity);
}
