// Frame overhead of the object model: 2,000 objects with 3 components each (goal: at most
// 0.2 ms per frame). core/frame: every component has a per-frame hook (Update, LateUpdate, and
// Update and LateUpdate), 8,000 hook calls a frame. core/frame_moving: the third moves its
// transform instead. core/frame_mixed: the third is data only, as many game components are.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using namespace plat;

// Measures the object model with small components whose hooks do almost no work, so the engine's
// own overhead dominates. The frame benchmarks share one builder and one timed body and differ
// only in the third component put on each object. Two further runs time resolving object
// references and copying a template. Each run makes its own Engine, and its objects are created
// before timing starts.
struct Spin : Component {
    PLAT_COMPONENT(Spin)
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};
// x settles towards 1 (0, 0.1, 0.19, ...), so it stays bounded however many frames run.
struct Follow : Component {
    PLAT_COMPONENT(Follow)
public:
    float x = 0;
    void LateUpdate() override { x = x * 0.9f + 0.1f; }
};
// LateUpdate reads what Update wrote: after one pass of both, a is 0.25 and b is 0.125.
struct Both : Component {
    PLAT_COMPONENT(Both)
public:
    float a = 0, b = 0;
    void Update() override { a += 0.25f; }
    void LateUpdate() override { b = a * 0.5f; }
};
struct Passive : Component {  // data only, no per-frame hook
    PLAT_COMPONENT(Passive)
public:
    int value = 3;
};
// Reads and writes the transform every frame, so the cost of changing a position is included.
struct Mover : Component {
    PLAT_COMPONENT(Mover)
public:
    void Update() override {
        Vec3 p = transform().localPosition();
        transform().SetLocalPosition(p + Vec3(0.001f, 0, 0));
    }
};

// Chooses the third component. With 2,000 objects, Both gives 8,000 hook calls a frame, Moving
// 6,000 and Passive 4,000.
enum class Third { Both, Moving, Passive };

void BuildObjects(Engine& e, int count, Third third) {
    GameObject* root = e.CreateObject("root");
    for (int i = 0; i < count; ++i) {
        // Every tenth object goes under the root and the others get no parent: 200 of 2,000 are
        // children.
        GameObject* o = e.CreateObject("o" + std::to_string(i), i % 10 == 0 ? root : nullptr);
        o->AddComponent<Spin>();
        o->AddComponent<Follow>();
        switch (third) {
            case Third::Both: o->AddComponent<Both>(); break;
            case Third::Moving: o->AddComponent<Mover>(); break;
            case Third::Passive: o->AddComponent<Passive>(); break;
        }
    }
}

void BM_Frame(benchmark::State& state, Third third) {
    SetConsoleLogLevel(LogLevel::Error);
    EngineConfig c;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 1;
    Engine e(c);
    BuildObjects(e, int(state.range(0)), third);
    e.Frame();  // Start
    for (auto _ : state) e.Frame();
    // An item is one object in one frame, not one hook call.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = double(state.range(0));
}

void BM_FrameHooks(benchmark::State& s) { BM_Frame(s, Third::Both); }
void BM_FrameMoving(benchmark::State& s) { BM_Frame(s, Third::Moving); }
void BM_FrameMixed(benchmark::State& s) { BM_Frame(s, Third::Passive); }

BENCHMARK(BM_FrameHooks)->Name("core/frame/ours")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMixed)->Name("core/frame_mixed/ours")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMoving)->Name("core/frame_moving/ours")->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RefLookup(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    Engine e;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(e.CreateObject("o"));
    for (auto _ : state) {
        int live = 0;
        // Adds 1 for each reference that still resolves. Nothing is destroyed here, so this times
        // the lookup of live objects only.
        for (auto& r : refs) live += r.get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefLookup)->Name("core/ref_lookup/ours/1000");

void BM_Instantiate(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    Engine e;
    // The template and its ten children make 11 objects per copy, with 20 components in all, two
    // on each child.
    GameObject* t = e.CreateTemplate("t");
    for (int i = 0; i < 10; ++i) {
        GameObject* c = e.CreateObject("c", t);
        c->AddComponent<Spin>();
        c->AddComponent<Follow>();
    }
    for (auto _ : state) {
        GameObject* copy = e.Instantiate(*t);
        // The Destroy call is inside the loop, so the time covers the copy and its destruction
        // request together.
        e.Destroy(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Instantiate)->Name("core/instantiate_destroy/ours/11")->Unit(benchmark::kMicrosecond);

}  // namespace
