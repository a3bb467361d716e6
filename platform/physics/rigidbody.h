#pragma once
// A rigid body: moves its object under gravity, forces and impulses at every fixed step and
// rests on (or bounces off) static colliders. Its shape is the colliders on its object and
// below. Bodies do not collide with each other.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
    PLAT_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};  // radians per second, world axes

    void Fields(FieldVisitor& v) override {
        v("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)(
            "isKinematic", isKinematic)("velocity", velocity)("angularVelocity", angularVelocity);
    }

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `position` applied at the body's point nearest to it, falling off
    // linearly to zero at `radius` (radius 0: full force at any distance). Bodies farther than
    // the radius are not affected. upwardsModifier lowers the apparent centre to lift the body.
    void AddExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // World centre of mass.
    Vec3 worldCenterOfMass() const;
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodySolver;
    Vec3 force_{0.0f}, torque_{0.0f};             // applied over the next step
    Vec3 angularImpulse_{0.0f}, angularAcceleration_{0.0f};
    bool sleeping_ = false;
    float sleepTimer_ = 0.0f;
};

}  // namespace plat
