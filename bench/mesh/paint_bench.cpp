// One brush stamp (64 x 64 texels) with the change counter following it, on a 1024 x 1024
// texture, beside a full recount of the same texture; the stamp through the widest row kernels
// the CPU runs (what the game uses) and through the plain ones. Before timing, a replayed stroke
// checks that the incremental ratio (counter "ratio") and texel count equal the recount's
// ("recount_ratio"; "ratios_equal" is 1 when both agree).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/paint_canvas.h"
#include "platform/mesh/texel_counter.h"

namespace {

constexpr plat::Texel kReference{255, 255, 255, 0};
constexpr plat::Texel kDirty{100, 90, 80, 255};

// A continuous stroke: a Lissajous path over the texture, stamps 16 texels apart (a quarter of
// the brush), as a drag leaves them; over its length it crosses the whole texture.
struct Stroke {
    std::vector<glm::vec2> points;
    explicit Stroke(int n) {
        glm::vec2 last(0.5f);
        float t = 0.0f;
        while (static_cast<int>(points.size()) < n) {
            t += 0.0005f;
            const glm::vec2 p(0.5f + 0.46f * std::sin(3.0f * t), 0.5f + 0.46f * std::sin(4.0f * t + 0.7f));
            if (glm::length(p - last) * 1024.0f < 16.0f) continue;
            points.push_back(p);
            last = p;
        }
    }
};

float gHardness = 1.0f;

plat::BrushStamp StampAt(const glm::vec2& uv, int i) {
    plat::BrushStamp s;
    s.uv = uv;
    s.radius = 32.0f;  // 64 x 64 texels
    s.hardness = gHardness;
    // Alternate colours so that every stamp changes all its texels (the worst case).
    s.color = (i & 1) ? kDirty : kReference;
    return s;
}

void BM_StampWithCounter(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    gHardness = state.range(1) / 100.0f;
    plat::PaintCanvas canvas(plat::TextureData(size, size, kDirty));
    if (state.range(2) == 0) canvas.UseWideRows(false);
    state.counters["wide_rows"] = canvas.wideRows() ? 1 : 0;
    const plat::Mesh sphere = plat::MakeSphere(1.0f, 32, 16);
    plat::TexelCounter counter(plat::BuildUvCoverageMask(sphere, 0, size, size), kReference, 0.0f);
    counter.Recount(canvas.texture());
    canvas.AddListener(&counter);
    const Stroke stroke(512);
    // Replay the stroke once and compare with a full recount.
    for (std::size_t i = 0; i < stroke.points.size(); ++i) canvas.Stamp(StampAt(stroke.points[i], static_cast<int>(i)));
    plat::TexelCounter fresh = counter;
    fresh.Recount(canvas.texture());
    state.counters["ratios_equal"] =
        fresh.Ratio() == counter.Ratio() && fresh.differing() == counter.differing() ? 1 : 0;
    state.counters["ratio"] = counter.Ratio();
    state.counters["recount_ratio"] = fresh.Ratio();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.Stamp(StampAt(stroke.points[i % stroke.points.size()], static_cast<int>(i))));
        ++i;
    }
    canvas.RemoveListener(&counter);
}
// Second argument: hardness in percent (100: a hard brush; 80: the brush default; 50: the
// outer half fades out). Third: 1 for the widest row kernels the CPU runs (what the game
// uses), 0 for the plain ones ("wide_rows" says which ran).
BENCHMARK(BM_StampWithCounter)
    ->Name("paint/stamp/ours")
    ->ArgNames({"size", "hardness", "wide"})
    ->Args({1024, 100, 1})->Args({1024, 80, 1})->Args({1024, 50, 1})
    ->Args({1024, 100, 0})->Args({1024, 80, 0})->Args({1024, 50, 0})
    ->Unit(benchmark::kMicrosecond);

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
