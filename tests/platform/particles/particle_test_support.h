#pragma once
// Making particle systems for tests: configured while their object is inactive, so that the
// settings are in place before play-on-awake could start them.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/particles/particle_system.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {

// A one-shot burst at time 0 of `count` long-lived, still particles at the object's centre.
inline void Burst(ParticleSystem& ps, int count) {
    ps.main.loop = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 100;
    ps.main.startSpeed = 0;
    ps.emission.rateOverTime = 0;
    ps.shape.type = ParticleShapeType::Point;
    ps.emission.bursts = {ParticleBurst{0, count, count, 1, 0.01f}};
}

class ParticleFixture : public EngineFixture {
protected:
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure,
                               GameObject* parent = nullptr, std::string name = "fx") {
        GameObject* g = engine().CreateObject(std::move(name), parent);
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        configure(*ps);
        g->SetActive(true);
        return ps;
    }
};

}  // namespace plat::test
