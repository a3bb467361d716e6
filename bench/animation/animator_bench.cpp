// Per-frame cost of animators: N rigid-part figures (12 parts, 4 layers, a cross-fading walk
// and idle on the base layer, three face layers), each evaluated once per frame.
#include <benchmark/benchmark.h>


#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "bench/common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"


namespace {

using namespace plat;

// Measures what stepping the animators costs per frame as the number of figures grows. One
// controller is built from code-made clips and shared by all figures, while each figure gets its
// own object tree and Animator. After one full engine frame has run the set-up, the timed loop
// calls only the animator system's Step, so the rest of the engine frame stays out of the figures.
// The clip paths and the object names have to agree, since both are spelled out as strings.
constexpr int kParts = 12;

// The path starts below the figure's root, so it must match the tree built in BM_Animators: a
// child "Body" with children "Part0" to "Part11".
std::string Part(int i) { return "Body/Part" + std::to_string(i); }

AnimatorControllerPtr FigureController() {
    auto walk = AnimationClip::Create("walk", 1.0f, true);
    auto idle = AnimationClip::Create("idle", 2.0f, true);
    for (int i = 0; i < kParts; ++i) {
        // Offsets the keys by part so the tracks differ: part 3 gets 0.3, part 11 gets 1.1.
        const float s = float(i) * 0.1f;
        // The first and last keys are equal, so the loop closes without a jump; the same holds for
        // the other clips.
        walk->EulerRotation(Part(i), {{0, Vec3(-20, 0, 0)}, {0.5f, Vec3(20, s, 0)}, {1, Vec3(-20, 0, 0)}},
                            Interpolation::Smooth);
        walk->Position(Part(i), {{0, Vec3(0, s, 0)}, {0.5f, Vec3(0, s + 0.05f, 0)}, {1, Vec3(0, s, 0)}});
        idle->EulerRotation(Part(i), {{0, Vec3(0)}, {1, Vec3(3, 0, 0)}, {2, Vec3(0)}});
    }
    idle->Event(1.0f, "Breathe");
    auto c = AnimatorController::Create("figure");
    c->AddBool("walk");
    c->AddState(0, "Idle", idle).AddState(0, "Walk", walk);
    // Both transitions test the same bool in opposite senses, so flipping "walk" is enough to
    // start a fade either way.
    c->AddTransition(0, "Idle", "Walk", {.conditions = {TransitionCondition::If("walk")}, .duration = 0.3f});
    c->AddTransition(0, "Walk", "Idle", {.conditions = {TransitionCondition::IfNot("walk")}, .duration = 0.3f});
    for (int l = 1; l <= 3; ++l) {
        auto face = AnimationClip::Create("face", 1.0f, true);
        // The peak scale grows with the layer: 1.05, 1.10 and 1.15.
        face->Scale("Body/Part0", {{0, Vec3(1)}, {0.5f, Vec3(1.0f + 0.05f * float(l))}, {1, Vec3(1)}});
        const int layer = c->AddLayer("Face" + std::to_string(l), l == 1 ? 1.0f : 0.0f);
        c->AddState(layer, "Face", face);
    }
    return c;
}

void BM_Animators(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.seed = 1;
    Engine e(config);
    auto controller = FigureController();
    std::vector<Animator*> animators;
    for (int n = 0; n < state.range(0); ++n) {
        GameObject* root = e.CreateObject("figure" + std::to_string(n));
        GameObject* body = e.CreateObject("Body", root);
        for (int i = 0; i < kParts; ++i) e.CreateObject("Part" + std::to_string(i), body);
        Animator* a = root->AddComponent<Animator>();
        a->SetController(controller);
        // Layer 1 was created with weight 1 and the others with 0, so this adds a partly weighted
        // layer to the mix.
        a->SetLayerWeight(2, 0.5f);
        animators.push_back(a);
    }
    e.Frame();
    int frame = 0;
    auto& system = e.Service<AnimatorSystem>();
    // Read after the set-up and the first frame, so building the figures is not counted.
    const long long allocationsBefore = (long long)bench::Allocations();
    for (auto _ : state) {
        // Walk for half a second, idle for half a second: cross-fades keep happening.
        if (++frame % 30 == 0)
            for (Animator* a : animators) a->SetBool("walk", (frame / 30) % 2 == 1);
        system.Step();
    }
    state.counters["allocs/iter"] =
        double((long long)bench::Allocations() - allocationsBefore) / double(state.iterations());
    // One item is one figure stepped once, which makes the runs with 1, 10 and 100 figures
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Animators)->Name("animation/evaluate/ours")->Arg(1);
BENCHMARK(BM_Animators)->Name("animation/evaluate/ours")->Arg(10);
BENCHMARK(BM_Animators)->Name("animation/evaluate/ours")->Arg(100);

}  // namespace
