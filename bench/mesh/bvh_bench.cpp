// Ray casts into one mesh through its triangle tree, beside a loop over every triangle.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/mesh/stone_meshes.h"
#include "platform/mesh/triangle_bvh.h"

namespace {

// Origins lie 3 units from the centre, well outside a stone of radius 0.5. Targets fill a cube
// reaching 0.6 along each axis, so some rays can pass beside the stone. The fixed seed gives both
// benchmarks the same rays, which makes their hit_share figures comparable.
struct Rays {
    std::vector<glm::vec3> origins, dirs;
    explicit Rays(int n) {
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < n; ++i) {
            const glm::vec3 o = glm::normalize(glm::vec3(u(rng), u(rng), u(rng))) * 3.0f;
            const glm::vec3 target = glm::vec3(u(rng), u(rng), u(rng)) * 0.6f;
            origins.push_back(o);
            dirs.push_back(glm::normalize(target - o));
        }
    }
};

void BM_RayBvh(benchmark::State& state) {
    const plat::Mesh mesh = bench::Stone(static_cast<int>(state.range(0)));
    const plat::TriangleBvh bvh(mesh);
    const Rays rays(1024);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // Wraps after 1024 rays. As i goes up once per cast, it ends as the divisor for hit_share.
        const std::size_t k = i++ % rays.origins.size();
        plat::TriangleHit hit;
        hits += bvh.Raycast(rays.origins[k], rays.dirs[k], 100.0f, hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RayBvh)->Name("raycast/bvh/ours")->Arg(2000)->Arg(5000);

void BM_RayBrute(benchmark::State& state) {
    const plat::Mesh mesh = bench::Stone(static_cast<int>(state.range(0)));
    const plat::TriangleBvh bvh(mesh);  // only for its flat triangle list
    // A reference into bvh, which must therefore outlive the loop.
    const auto& tris = bvh.triangles();
    const Rays rays(1024);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % rays.origins.size();
        float best = 100.0f;
        bool any = false;
        for (const auto& t : tris) {
            float tt, u, v;
            // The best distance so far goes in as the limit: after a hit at 2.6, later triangles
            // are tested against 2.6 instead of 100, so the last accepted hit is the nearest.
            if (plat::RayTriangle(rays.origins[k], rays.dirs[k], t.a, t.b, t.c, best, tt, u, v)) {
                best = tt;
                any = true;
            }
        }
        hits += any;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RayBrute)->Name("raycast/brute/ours")->Arg(2000)->Arg(5000);

}  // namespace
