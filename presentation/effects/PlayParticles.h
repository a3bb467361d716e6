#pragma once
// Plays a list of particle effects at once (bound to a moment of an animation or a button).
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/sequence/behaviour.h"

class PlayParticles : public plat::Behaviour {
    PLAT_COMPONENT(PlayParticles)
public:
    std::vector<plat::Ref<plat::ParticleSystem>> particles;

    void Play() {
        for (const auto& p : particles)
            if (plat::ParticleSystem* ps = p.get()) ps->Play();
    }
    void Fields(plat::FieldVisitor& f) override { f("particles", particles); }
};
