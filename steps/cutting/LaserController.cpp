/*
 * Switches a beam and its sparks on and off and, while active, casts a ray each frame to place the
 * beam's end and the sparks at the hit. Both parts are optional.
 */
#include "steps/cutting/LaserController.h"

void LaserController::TurnOn() {
    active = true;
    if (lineRenderer) lineRenderer->SetEnabled(true);
    if (hitParticle) hitParticle->Play();
}

void LaserController::TurnOff() {
    active = false;
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (hitParticle) hitParticle->Stop();
}

void LaserController::Update() {
    if (!active) return;
    plat::Transform& t = transform();
    auto& physics = engine().Service<plat::PhysicsWorld>();
    if (physics.Raycast(t.position(), -t.right(), hit, 200.0f, plat::kAllLayers)) {
        // The hit is in world space and the line takes local points, hence the conversion. Point 1
        // alone is moved; point 0 stays as set up.
        if (lineRenderer)
            lineRenderer->SetPosition(1, lineRenderer->transform().InverseTransformPoint(hit.point));
        if (hitParticle) hitParticle->transform().SetPosition(hit.point);
    } else {
        if (lineRenderer) lineRenderer->SetPosition(1, -50.0f * t.right());
        if (hitParticle) hitParticle->transform().SetPosition(plat::Vec3(0.0f));
    }
}

void LaserController::Fields(plat::FieldVisitor& f) {
    f("lineRenderer", lineRenderer)("hitParticle", hitParticle)("active", active);
}
