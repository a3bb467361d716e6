// Per-frame cost of particle systems: simulating N live particles (gravity, colour and size over
// life, continuous emission keeping the count steady) and building their camera-facing quads.
#include <benchmark/benchmark.h>


#include "bench/common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/particles/particle_drawing.h"
#include "platform/particles/particle_system.h"


namespace {

using namespace plat;

ParticleSystem* MakeFountain(Engine& e, int live) {
    GameObject* g = e.CreateObject("fountain");
    // The object stays inactive while the component is added and set up, and is switched on only
    // when the settings are complete.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1.0f;
    ps->main.startSpeed = MinMaxFloat(2, 4);
    ps->main.startSize = MinMaxFloat(0.1f, 0.3f);
    ps->main.gravityModifier = 0.5f;
    // The spare 64 leave room for the count to swing above `live` without the cap holding back
    // emission.
    ps->main.maxParticles = live + 64;
    ps->main.simulationSpace = ParticleSpace::World;
    ps->emission.rateOverTime = float(live);  // lifetime 1 s: about `live` alive
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient.keys = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.curve.keys = {{0, 1}, {1, 0.2f}};
    g->SetActive(true);
    // 90 steps of 1/60 s make 1.5 s, longer than the 1 s lifetime. The first particles have
    // expired by then, so births and deaths balance before timing starts.
    for (int i = 0; i < 90; ++i) ps->Simulate(1.0f / 60);  // fill up
    return ps;
}


void BM_Simulate(benchmark::State& state) {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.seed = 1;
    SetConsoleLogLevel(LogLevel::Error);
    Engine e(config);
    ParticleSystem* ps = MakeFountain(e, int(state.range(0)));
    // Read after the fountain is filled, so set-up allocations stay out of allocs/iter.
    const long long allocationsBefore = (long long)bench::Allocations();
    for (auto _ : state) ps->Simulate(1.0f / 60);
    state.counters["live"] = ps->particleCount();
    state.counters["allocs/iter"] =
        double((long long)bench::Allocations() - allocationsBefore) / double(state.iterations());
    // Uses the live count at the end for all iterations, which holds because emission keeps it
    // about steady. The resulting rate is particles per second.
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}

void BM_Quads(benchmark::State& state) {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.seed = 1;
    SetConsoleLogLevel(LogLevel::Error);
    Engine e(config);
    ParticleSystem* ps = MakeFountain(e, int(state.range(0)));
    CameraFrame camera;
    camera.position = Vec3(0, 1, -10);
    // Kept outside the loop so that any storage it retains serves later passes. Growth during the
    // first pass still counts in allocs/iter, spread over the iterations.
    DynamicGeometry g;
    const long long allocationsBefore = (long long)bench::Allocations();
    // The system is not advanced here, so each pass builds quads for the same particles. Without
    // the clear, quads from earlier passes would pile up.
    for (auto _ : state) {
        g.Clear();
        BuildParticleQuads(*ps, camera, g);
        benchmark::DoNotOptimize(g.vertices.data());
    }
    state.counters["allocs/iter"] =
        double((long long)bench::Allocations() - allocationsBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}

BENCHMARK(BM_Simulate)->Name("particles/simulate/ours")->Arg(100);
BENCHMARK(BM_Simulate)->Name("particles/simulate/ours")->Arg(1000);
BENCHMARK(BM_Simulate)->Name("particles/simulate/ours")->Arg(10000);
BENCHMARK(BM_Quads)->Name("particles/quads/ours")->Arg(1000);
BENCHMARK(BM_Quads)->Name("particles/quads/ours")->Arg(10000);

}  // namespace
