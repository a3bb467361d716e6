#pragma once
// A small stand-alone laser beam: while on, it shines along its negative right axis up to 200
// units and puts its sparks where it hits.
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "platform/sequence/behaviour.h"

class LaserController : public plat::Behaviour {
    PLAT_COMPONENT(LaserController)
public:
    plat::Ref<plat::LineRenderer> lineRenderer;  // local space
    plat::Ref<plat::ParticleSystem> hitParticle;
    plat::RaycastHit hit;
    bool active = false;

    void TurnOn();
    void TurnOff();

    void Update() override;
    void Fields(plat::FieldVisitor& f) override;
};
