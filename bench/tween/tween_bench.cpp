// Tween stepping and creation, ours beside tweeny (Debian's libtweeny-dev) doing the same work:
// 64,000 float tweens and 50,000 position tweens stepped once per iteration (one frame), and
// the cost of making tweens. Heap allocations are counted with a global operator new hook and
// reported as counters: allocs_per_frame while stepping, allocs_per_tween when making.
#include <benchmark/benchmark.h>

// clang-format off
#include <cstdint>  // tweeny's headers need it first
#include <tweeny/tweeny.h>
// clang-format on

#include <memory>
#include <vector>

#include "bench/common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"

namespace {

using namespace plat;

// At 1/60 s a step this lasts 60,000 steps, and the tweeny duration below lasts 1,000,000 / 16 =
// 62,500; a run with more iterations than that would step finished tweens.
constexpr float kLong = 1000.0f;       // seconds: no tween ends while it is measured
constexpr uint32_t kLongMs = 1000000;  // the same for tweeny, which counts in whole units
constexpr float kFrame = 1.0f / 60.0f;
// Must stay an integer: tweeny's step takes an integer as elapsed time but a float as a progress
// fraction.
constexpr int32_t kFrameMs = 16;

std::unique_ptr<Engine> MakeEngine() {
    // Keeps log output below error level out of the benchmark's console.
    SetConsoleLogLevel(LogLevel::Error);
    EngineConfig c;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 1;
    return std::make_unique<Engine>(c);
}

// For the stepping benchmarks. The inverted rate is time divided by (iterations x tweens), so
// 64,000 tweens stepped in 640 us show as 10 ns per tween. The allocations passed in are the sum
// over all iterations, hence the division by the iteration count.
void ReportPerTween(benchmark::State& state, int64_t tweensPerIteration, size_t allocations) {
    state.counters["per_tween"] = benchmark::Counter(
        double(tweensPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * tweensPerIteration);
}

// ------------------------------------------------------------------ float tweens

void BM_FloatOurs(benchmark::State& state) {
    // The Arg given at registration, here the number of tweens.
    const int n = int(state.range(0));
    auto engine = MakeEngine();
    TweenSystem& tweens = TweenSystem::Of(*engine);
    std::vector<float> values(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        // Each callback keeps a raw pointer into values, so the vector is sized once up front and
        // must not be resized while the tweens are stepped.
        float* out = &values[size_t(i)];
        TweenValue(nullptr, 0.0f, float(i), kLong, [out](float v) { *out = v; });
    }
    // One step before the loop keeps whatever only the first Update does out of the time and the
    // allocation count.
    tweens.Update(kFrame, kFrame);
    size_t allocations = 0;
    for (auto _ : state) {
        // The counter covers the whole binary, so only the difference around Update belongs to the
        // tweens.
        size_t before = bench::Allocations();
        tweens.Update(kFrame, kFrame);
        allocations += bench::Allocations() - before;
        // Together these two make the compiler treat the written values as read, so the stores
        // cannot be dropped.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, n, allocations);
}

// The tweeny side of BM_FloatOurs: the tweens sit by value in one vector, and the caller stores
// what step returns instead of a callback doing it.
void BM_FloatTweeny(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<float> values(size_t(n), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(float(i)).during(kLongMs).via(tweeny::easing::quadraticOut));
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        for (size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(kFrameMs);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, n, allocations);
}

// ------------------------------------------------------------------ position tweens

std::vector<GameObject*> MakeObjects(Engine& engine, int n) {
    // The objects are made through the engine and the callers only borrow the pointers, so these
    // must not be used once the engine is gone.
    std::vector<GameObject*> objects;
    objects.reserve(size_t(n));
    for (int i = 0; i < n; ++i) objects.push_back(engine.CreateObject("o"));
    return objects;
}

// Spreads the targets without a random generator, so both libraries get the same ones: i = 250
// gives (50, 28, 8). The pattern repeats after 100 x 37 x 11 = 40,700 objects.
Vec3 Destination(int i) {
    return Vec3(float(i % 100), float(i % 37), float(i % 11));
}

// Same shape as BM_FloatOurs, but each tween moves a game object, so the cost of writing
// transforms is part of the measured Update.
void BM_PositionOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    auto engine = MakeEngine();
    TweenSystem& tweens = TweenSystem::Of(*engine);
    std::vector<GameObject*> objects = MakeObjects(*engine, n);
    for (int i = 0; i < n; ++i) TweenMove(*objects[size_t(i)], Destination(i), kLong);
    tweens.Update(kFrame, kFrame);
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        tweens.Update(kFrame, kFrame);
        allocations += bench::Allocations() - before;
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, n, allocations);
}

// tweeny knows nothing of game objects, so the loop copies each result into the transform itself.
// That copy is inside the timed part to match the moves made by TweenMove.
void BM_PositionTweeny(benchmark::State& state) {
    const int n = int(state.range(0));
    auto engine = MakeEngine();
    std::vector<GameObject*> objects = MakeObjects(*engine, n);
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // The start is read once, when the tween is made; later steps do not look at the object's
        // position again.
        Vec3 from = objects[size_t(i)]->transform().position(), to = Destination(i);
        tweens.push_back(tweeny::from(from.x, from.y, from.z)
                             .to(to.x, to.y, to.z)
                             .during(kLongMs)
                             .via(tweeny::easing::quadraticOut));
    }
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        for (size_t i = 0; i < tweens.size(); ++i) {
            // Three values of one type come back as an array, indexed in the order x, y, z given
            // to from().
            const auto& v = tweens[i].step(kFrameMs);
            objects[i]->transform().SetPosition(Vec3(v[0], v[1], v[2]));
        }
        allocations += bench::Allocations() - before;
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, n, allocations);
}

// ------------------------------------------------------------------ creation

void ReportCreation(benchmark::State& state, int64_t perIteration, size_t allocations) {
    // Same inverted rate as in ReportPerTween: time per tween made.
    state.counters["per_tween"] =
        benchmark::Counter(double(perIteration), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
    // Divided by tweens as well as iterations: 640,000 allocations over 10 iterations of 64,000
    // tweens give 1.
    state.counters["allocs_per_tween"] =
        double(allocations) / double(state.iterations() * perIteration);
}

// Into a pool that already has room (the steady state of a game).
void BM_CreateOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    auto engine = MakeEngine();
    TweenSystem& tweens = TweenSystem::Of(*engine);
    std::vector<float> values(size_t(n), 0.0f);
    auto makeAll = [&] {
        for (int i = 0; i < n; ++i) {
            float* out = &values[size_t(i)];
            TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [out](float v) { *out = v; })
                .SetEase(Ease::OutCubic)
                .SetDelay(0.1f);
        }
    };
    // Making the full number once and killing them grows the pool before anything is timed or
    // counted.
    makeAll();
    tweens.KillAll();
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        makeAll();
        allocations += bench::Allocations() - before;
        // Emptying the system is untimed, and it happens on every iteration so that the next batch
        // finds the room again instead of growing the pool.
        state.PauseTiming();
        tweens.KillAll();
        state.ResumeTiming();
    }
    ReportCreation(state, n, allocations);
}

// Into a fresh system: includes the pool's own growth.
void BM_CreateFreshOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<float> values(size_t(n), 0.0f);
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine();
        // Fetched while the clock is stopped, so that any set-up on first use is not charged to
        // the tweens.
        TweenSystem::Of(*engine);
        state.ResumeTiming();
        size_t before = bench::Allocations();
        for (int i = 0; i < n; ++i) {
            float* out = &values[size_t(i)];
            TweenValue(nullptr, 0.0f, 1.0f, 1.0f, [out](float v) { *out = v; });
        }
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the teardown
        // would run after ResumeTiming and be timed.
        engine.reset();
        state.ResumeTiming();
    }
    ReportCreation(state, n, allocations);
}

// Moves with a completion callback on game objects, into a warm pool.
void BM_CreateMoveOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    auto engine = MakeEngine();
    TweenSystem& tweens = TweenSystem::Of(*engine);
    std::vector<GameObject*> objects = MakeObjects(*engine, n);
    int completed = 0;
    // Like makeAll in BM_CreateOurs, with the cost of attaching a callback added. The callback
    // refers to the local counter, which therefore has to outlive the tweens.
    auto makeAll = [&] {
        for (int i = 0; i < n; ++i)
            TweenMove(*objects[size_t(i)], Destination(i), 1.0f).OnComplete([&completed] {
                ++completed;
            });
    };
    makeAll();
    tweens.KillAll();
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        makeAll();
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        tweens.KillAll();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(completed);
    ReportCreation(state, n, allocations);
}

// Catmull-Rom paths of four points on game objects, into a fresh system (the points' storage
// is the one allocation per tween).
void BM_CreatePathFreshOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    // Built once outside the loop, so its own allocation is not counted.
    const std::vector<Vec3> points = {{1, 2, 0}, {3, -1, 0}, {5, 1, 1}, {6, 0, 0}};
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine();
        TweenSystem::Of(*engine);
        // The objects belong to this iteration's engine, so they are made anew each time, with the
        // clock stopped.
        std::vector<GameObject*> objects = MakeObjects(*engine, n);
        state.ResumeTiming();
        size_t before = bench::Allocations();
        for (int i = 0; i < n; ++i)
            TweenPath(*objects[size_t(i)], points, 1.0f, {.type = PathType::CatmullRom});
        allocations += bench::Allocations() - before;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    ReportCreation(state, n, allocations);
}

// The vector's room is reserved while the clock is stopped, so only the making of tweens and their
// move into place is measured, which sets it beside BM_CreateOurs rather than the fresh variant.
void BM_CreateTweeny(benchmark::State& state) {
    const int n = int(state.range(0));
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<tweeny::tween<float>> tweens;
        tweens.reserve(size_t(n));
        state.ResumeTiming();
        size_t before = bench::Allocations();
        for (int i = 0; i < n; ++i)
            tweens.push_back(
                tweeny::from(0.0f).to(1.0f).during(1000u).via(tweeny::easing::cubicOut));
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(tweens.data());
        state.PauseTiming();
        // Runs the tweens' destructors while the clock is stopped, for the same reason as the
        // engine reset in the fresh benchmarks.
        tweens.clear();
        state.ResumeTiming();
    }
    ReportCreation(state, n, allocations);
}

}  // namespace

// Arg reaches the function as state.range(0). The two sides of a comparison need the same count,
// or their frame times cannot be set side by side.
BENCHMARK(BM_FloatOurs)->Name("tween/float/ours")->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatTweeny)->Name("tween/float/tweeny")->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PositionOurs)->Name("tween/position/ours")->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PositionTweeny)
    ->Name("tween/position/tweeny")
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateOurs)->Name("tween/create/ours")->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateFreshOurs)
    ->Name("tween/create-fresh/ours")
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateMoveOurs)
    ->Name("tween/create-move/ours")
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatePathFreshOurs)
    ->Name("tween/create-path-fresh/ours")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTweeny)->Name("tween/create/tweeny")->Arg(64000)->Unit(benchmark::kMicrosecond);
