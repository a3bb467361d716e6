/*
 * Pushes a body up against gravity while it is low enough in the water.
 */
#include "presentation/effects/FloatBoat.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"

void FloatBoat::FixedUpdate() {
    plat::Rigidbody* body = rg.get();
    if (!body || floatHeight <= 0) return;
    // With level 1 and height 0.5, y = 1.5 gives 0, y = 1 gives 1.
    const float f = 1.0f - (body->transform().position().y - waterLevel) / floatHeight;
    if (f <= 0) return;
    const plat::Vec3 gravity = engine().Service<plat::PhysicsWorld>().gravity;
    const float lift = f - body->velocity.y * bounceDamp + plat::Random::Range(randomRange.x, randomRange.y);
    body->AddForce(-gravity * lift);
}
