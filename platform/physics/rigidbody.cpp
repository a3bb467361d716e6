// Forces on bodies; the stepping itself is in body_solver.cpp.
#include "platform/physics/rigidbody.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace plat {

// Registration follows the enabled state: the world gets the body here and is told to drop it in
// OnDisable.
void Rigidbody::OnEnable() { engine().Service<PhysicsWorld>().Register(*this); }
void Rigidbody::OnDisable() { engine().Service<PhysicsWorld>().Unregister(*this); }

// Resets the timer along with the flag, so the body's rest time is counted from zero again.
void Rigidbody::WakeUp() {
    sleeping_ = false;
    sleepTimer_ = 0.0f;
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity = Vec3(0.0f);
    angularVelocity = Vec3(0.0f);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Same weighting as the solver uses: colliders by their bounds' centres.
    Bounds all = Bounds::Empty();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
        if (c->attachedRigidbody() == this) all.Encapsulate(c->worldBounds());
    // A body without colliders falls back to its object's position.
    return all.IsEmpty() ? transform().position() : all.center;
}

// Force and Acceleration add up in force_ for the next step, while Impulse and VelocityChange
// alter velocity at once. With mass 2, an Impulse of 10 adds 5 to velocity and an Acceleration of
// 10 adds 20 to force_.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    WakeUp();
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass; break;
        // The floor on mass keeps a zero mass from dividing by zero.
        case ForceMode::Impulse: velocity += force / std::max(mass, 1e-6f); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    WakeUp();
    // Torques through the inertia are applied by the solver, which knows the shape.
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        // The one mode that needs no inertia, so it takes effect here instead of waiting in an
        // accumulator.
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    // The lever arm from the centre of mass: with r = (1,0,0), a force of (0,2,0) gives a torque
    // of (0,0,2). A force applied at the centre itself gives none.
    const Vec3 r = position - worldCenterOfMass();
    AddForce(force, mode);
    AddTorque(glm::cross(r, force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // The body's point nearest the explosion, over its colliders.
    Vec3 nearest = worldCenterOfMass();
    float best = std::numeric_limits<float>::max();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (c->attachedRigidbody() != this || !c->isActiveAndEnabled()) continue;
        const Vec3 q = c->ClosestPoint(position);
        const float d = glm::length(q - position);
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    const float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: at distance 4 with radius 10 the scale is 0.6.
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; distance and falloff were measured from the real
    // position.
    const Vec3 centre = position - Vec3(0.0f, upwardsModifier, 0.0f);
    Vec3 dir = nearest - centre;
    // The direction vanishes when the nearest point coincides with the centre, as when the
    // explosion is inside a collider and upwardsModifier is 0. The centre of mass is tried next,
    // then straight up, because normalizing a zero vector gives NaN.
    if (glm::dot(dir, dir) < 1e-12f) dir = worldCenterOfMass() - centre;
    if (glm::dot(dir, dir) < 1e-12f) dir = Vec3(0, 1, 0);
    dir = glm::normalize(dir);
    AddForceAtPosition(dir * (force * scale), nearest, mode);
}

}  // namespace plat
