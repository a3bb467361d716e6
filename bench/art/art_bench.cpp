// What the generated art costs when a scene is built: stones with their ideal cuts (one per
// shelf holder), gems, the cut check at Done, and the textures.
#include <benchmark/benchmark.h>

#include "art/meshes/cut_metric.h"
#include "art/meshes/gems.h"
#include "art/meshes/stones.h"
#include "art/meshes/workshop.h"
#include "art/textures/textures.h"
#include "platform/mesh/mesh_slicer.h"

namespace {

// Times the mesh and texture generators one call at a time, each benchmark building its result
// afresh in every iteration. Results are passed to DoNotOptimize so the compiler cannot drop the
// work. The stone and gem runs change their arguments as they go and so average over different
// shapes, while the textures repeat the same arguments. The cut check is the exception: it
// prepares its mesh once and times only the comparison.
void BM_StoneSet(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        art::StoneSet set = art::MakeStoneSet(art::GemKindFromIndex(static_cast<int>(seed)), seed, 0.2f);
        benchmark::DoNotOptimize(set.stone.positions.data());
        ++seed;
    }
}
BENCHMARK(BM_StoneSet)->Name("art/stone_set/make/one");

void BM_Gem(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The index moves on with each iteration, so the time is a mean over the kinds met, not
        // the cost of one kind.
        plat::Mesh m = art::MakeGem(art::GemKindFromIndex(i++), 0.2f);
        benchmark::DoNotOptimize(m.positions.data());
    }
}
BENCHMARK(BM_Gem)->Name("art/gem/make/one");

void BM_CutDeviation(benchmark::State& state) {
    const art::StoneSet set = art::MakeStoneSet(art::GemKind::Oval, 3, 0.2f);
    plat::Mesh piece = set.stone;
    for (const art::CutPlane& g : set.guides) {
        plat::Mesh front, back;
        // Each cut works on what the previous one left: the back side is kept and the front
        // dropped. When SliceMesh returns false, the piece stays as it was for the next plane.
        if (plat::SliceMesh(piece, plat::Plane(g.normal, g.point), front, back)) piece = back;
    }
    // Only the comparison is timed; the identity matrix applies no movement to the piece.
    for (auto _ : state) benchmark::DoNotOptimize(art::CutDeviation(piece, plat::Mat4(1.0f), set.ideal));
}
BENCHMARK(BM_CutDeviation)->Name("art/cut_deviation/mesh/six_cuts");

void BM_ShelfWithHolders(benchmark::State& state) {
    for (auto _ : state) {
        // The 24 in the benchmark's name is 6 x 4. A single holder is made per iteration, so the
        // time covers one wall and one holder, not 24 holders.
        art::ShelfWallParts wall = art::MakeShelfWall(6, 4);
        art::DisplayHolderParts holder = art::MakeDisplayHolder();
        benchmark::DoNotOptimize(wall.frame.positions.data());
        benchmark::DoNotOptimize(holder.body.positions.data());
    }
}
BENCHMARK(BM_ShelfWithHolders)->Name("art/shelf_wall/make/24");

void BM_Wallpaper(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto t = art::MakeWallpaper(art::WallpaperPattern::Flowers, art::PastelPalette(0), size);
        benchmark::DoNotOptimize(t.get());
    }
}
BENCHMARK(BM_Wallpaper)->Name("art/wallpaper/flowers")->Arg(256);
// Twice the side is four times the texels (65,536 against 262,144), so the two sizes show how the
// cost scales.
BENCHMARK(BM_Wallpaper)->Name("art/wallpaper/flowers")->Arg(512);

void BM_Floor(benchmark::State& state) {
    for (auto _ : state) {
        auto t = art::MakeFloor(art::FloorPattern::HexTiles, art::PastelPalette(4), 256);
        benchmark::DoNotOptimize(t.get());
    }
}
BENCHMARK(BM_Floor)->Name("art/floor/hex_tiles/256");

void BM_Dust(benchmark::State& state) {
    for (auto _ : state) {
        auto t = art::MakeDustTexture(256);
        benchmark::DoNotOptimize(t.get());
    }
}
BENCHMARK(BM_Dust)->Name("art/dust/make/256");

}  // namespace
