// One brush stamp (64 x 64 texels) with the change counter following it, on a 1024 x 1024
// texture, beside a full recount of the same texture. Before timing, a replayed stroke checks
// that the incremental ratio equals the recount's (counter "ratios_equal").
#include <benchmark/benchmark.h>

#include <random>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texel_counter.h"

namespace {

constexpr plat::Texel kReference{255, 255, 255, 0};
constexpr plat::Texel kDirty{100, 90, 80, 255};

struct Stroke {
    std::vector<glm::vec2> points;
    explicit Stroke(int n) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0.03f, 0.97f);
        for (int i = 0; i < n; ++i) points.emplace_back(u(rng), u(rng));
    }
};

float gHardness = 1.0f;

plat::BrushStamp StampAt(const glm::vec2& uv, int i) {
    plat::BrushStamp s;
    s.uv = uv;
    s.radius = 32.0f;  // 64 x 64 texels
    s.hardness = gHardness;
    // Alternate colours so that every stamp really changes its texels.
    s.color = (i & 1) ? kDirty : kReference;
    return s;
}

void BM_StampWithCounter(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    gHardness = state.range(1) / 100.0f;
    plat::PaintCanvas canvas(plat::TextureData(size, size, kDirty));
    const plat::Mesh sphere = plat::MakeSphere(1.0f, 32, 16);
    plat::TexelCounter counter(plat::BuildUvCoverageMask(sphere, 0, size, size), kReference, 0.0f);
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    const Stroke stroke(512);
    // Replay the stroke once and compare with a full recount.
    for (std::size_t i = 0; i < stroke.points.size(); ++i) canvas.Stamp(StampAt(stroke.points[i], static_cast<int>(i)));
    plat::TexelCounter fresh = counter;
    fresh.Recount(canvas.texture());
    state.counters["ratios_equal"] = fresh.Ratio() == counter.Ratio() ? 1 : 0;
    state.counters["ratio"] = counter.Ratio();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.Stamp(StampAt(stroke.points[i % stroke.points.size()], static_cast<int>(i))));
        ++i;
    }
    canvas.RemoveListener(&counter);
}
// Second argument: hardness in percent (100: a hard brush; 50: the outer half fades out).
BENCHMARK(BM_StampWithCounter)->Name("paint/stamp/ours")->Args({1024, 100})->Args({1024, 50})->Unit(benchmark::kMicrosecond);

void BM_FullRecount(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    plat::PaintCanvas canvas(plat::TextureData(size, size, kDirty));
    const plat::Mesh sphere = plat::MakeSphere(1.0f, 32, 16);
    plat::TexelCounter counter(plat::BuildUvCoverageMask(sphere, 0, size, size), kReference, 0.0f);
    const Stroke stroke(512);
    for (std::size_t i = 0; i < stroke.points.size(); ++i) canvas.Stamp(StampAt(stroke.points[i], static_cast<int>(i)));
    for (auto _ : state) {
        counter.Recount(canvas.texture());
        benchmark::DoNotOptimize(counter.Ratio());
    }
}
BENCHMARK(BM_FullRecount)->Name("paint/recount/ours")->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
