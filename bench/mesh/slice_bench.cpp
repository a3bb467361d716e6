// Cutting convex stones: our slicer (both pieces, capped, with normals and uv) beside CGAL's
// Polygon_mesh_processing::clip (both pieces, clip_volume) on the same meshes and planes.
// Each run first checks both outputs once: closed and volumes adding up (counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

#include "bench/mesh/stone_meshes.h"
#include "platform/mesh/mesh_slicer.h"

#ifdef FACETTA_HAVE_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

// Open directed edges after welding by position (0 when closed).
int OpenEdges(const plat::Mesh& m) {
    std::map<std::tuple<float, float, float>, int> weld;
    auto id = [&](std::uint32_t i) {
        const auto& p = m.positions[i];
        // The size is read before the insertion, so new positions get 0, 1, 2 and so on, while a
        // known position returns its earlier number. Only exactly equal coordinates weld; corners
        // a rounding error apart stay separate and show up as open edges.
        return weld.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (const auto& s : m.subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const int v[3] = {id(s[i]), id(s[i + 1]), id(s[i + 2])};
            // An edge whose ends weld to one point has no direction and is left out.
            for (int k = 0; k < 3; ++k)
                if (v[k] != v[(k + 1) % 3]) ++edges[{v[k], v[(k + 1) % 3]}];
        }
    int open = 0;
    for (const auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        // On a closed surface each edge is used as often one way as the other, so the difference
        // is 0. A lone triangle has three edges without a reverse and gives 3. An edge used twice
        // one way and once the other is met from both directions and adds 2.
        open += std::abs(n - (it == edges.end() ? 0 : it->second));
    }
    return open;
}

// The same stone with its vertices and triangles in random order: the slicer's passes must not
// depend on neighbouring vertices lying on the same side.
plat::Mesh Shuffled(const plat::Mesh& m) {
    std::mt19937 rng(5);
    // to[i] is the new place of old vertex i. If to[0] is 7, the data of vertex 0 moves to slot 7
    // and each index 0 becomes 7, so the shape stays the same. Normals and uv must be as long as
    // positions.
    std::vector<std::uint32_t> to(m.positions.size());
    std::iota(to.begin(), to.end(), 0u);
    std::shuffle(to.begin(), to.end(), rng);
    plat::Mesh out = m;
    for (std::size_t i = 0; i < to.size(); ++i) {
        out.positions[to[i]] = m.positions[i];
        out.normals[to[i]] = m.normals[i];
        out.uv[to[i]] = m.uv[i];
    }
    for (auto& s : out.subMeshes) {
        std::vector<std::array<std::uint32_t, 3>> tris;
        // The three corners keep their order, which preserves the winding; only whole triangles
        // change places, and only within their submesh.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) tris.push_back({to[s[i]], to[s[i + 1]], to[s[i + 2]]});
        std::shuffle(tris.begin(), tris.end(), rng);
        s.clear();
        for (const auto& t : tris) s.insert(s.end(), t.begin(), t.end());
    }
    return out;
}

// Checks all 64 planes first, then times the same cuts in rotation. The slicer and both output
// meshes are shared by the check and the timed loop, so timing does not begin with fresh objects.
void SliceOurs(benchmark::State& state, const plat::Mesh& stone) {
    const auto planes = bench::CutPlanes(64);
    plat::MeshSlicer slicer;
    plat::Mesh a, b;
    // Check once: every cut closed and the volumes adding up.
    double worstVolume = 0.0;
    int open = 0;
    const double whole = plat::MeshVolume(stone);
    for (const auto& p : planes) {
        // When Slice returns false there is no pair of pieces to judge, so the plane is left out
        // of the check. The timed loop still runs it.
        if (!slicer.Slice(stone, p, a, b)) continue;
        // The error is relative to the whole stone: pieces of 0.2 and 0.299 from a volume of 0.5
        // give 0.001 / 0.5 = 0.002. The worst cut is kept.
        worstVolume = std::max(worstVolume, std::abs(plat::MeshVolume(a) + plat::MeshVolume(b) - whole) / whole);
        open += OpenEdges(a) + OpenEdges(b);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slicer.Slice(stone, planes[i++ % planes.size()], a, b));
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(stone.TriangleCount());
    state.counters["open_edges"] = open;
    state.counters["volume_rel_err"] = worstVolume;
}

void BM_SliceOurs(benchmark::State& state) {
    SliceOurs(state, bench::Stone(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SliceOurs)->Name("slice/convex/ours")->Arg(200)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_SliceOursShuffled(benchmark::State& state) {
    // The shuffle happens while the argument is built, before the timed loop.
    SliceOurs(state, Shuffled(bench::Stone(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_SliceOursShuffled)->Name("slice/convex_shuffled/ours")->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

#ifdef FACETTA_HAVE_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

SurfaceMesh ToCgal(const plat::Mesh& m) {
    SurfaceMesh out;
    // CGAL connects faces through shared vertex handles, so corners at equal positions must become
    // one vertex. Duplicates along a uv seam would otherwise leave a border in the mesh.
    std::map<std::tuple<float, float, float>, SurfaceMesh::Vertex_index> weld;
    auto vertex = [&](std::uint32_t i) {
        const auto& p = m.positions[i];
        const auto key = std::make_tuple(p.x, p.y, p.z);
        auto it = weld.find(key);
        if (it != weld.end()) return it->second;
        const auto v = out.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
        weld.emplace(key, v);
        return v;
    };
    for (const auto& s : m.subMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = vertex(s[i]), b = vertex(s[i + 1]), c = vertex(s[i + 2]);
            // A triangle with two corners welded together is not a valid face, so it is dropped;
            // the "triangles" counter here can be lower than the slicer's for the same stone.
            if (a == b || b == c || a == c) continue;
            // Our triangles wind clockwise seen from outside; CGAL's run counter-clockwise.
            out.add_face(a, c, b);
        }
    return out;
}

void BM_SliceCgal(benchmark::State& state) {
    const plat::Mesh stone = bench::Stone(static_cast<int>(state.range(0)));
    const SurfaceMesh source = ToCgal(stone);
    const auto planes = bench::CutPlanes(64);
    // Negating all four coefficients describes the same plane with its sides swapped. For z = 0.1,
    // (0, 0, 1, -0.1) keeps what lies below and (0, 0, -1, 0.1) what lies above, so the two signs
    // yield the two pieces.
    auto cgalPlane = [](const plat::Plane& p, float sign) {
        // CGAL keeps the negative side of the plane.
        return Kernel::Plane_3(sign * p.normal.x, sign * p.normal.y, sign * p.normal.z, sign * p.distance);
    };
    double worstVolume = 0.0;
    int open = 0;
    const double whole = PMP::volume(source);
    // Only the first 8 planes are checked here, against 64 for the slicer, so the volume error
    // covers fewer cuts.
    for (std::size_t k = 0; k < 8; ++k) {
        SurfaceMesh a = source, b = source;
        PMP::clip(a, cgalPlane(planes[k], 1.0f), CGAL::parameters::clip_volume(true));
        PMP::clip(b, cgalPlane(planes[k], -1.0f), CGAL::parameters::clip_volume(true));
        // An empty piece means the plane did not divide the stone, so there is nothing to compare.
        if (a.number_of_faces() == 0 || b.number_of_faces() == 0) continue;
        // Counts open meshes, at most two per plane, not open edges. Only a zero means the same as
        // in the slicer's open_edges.
        open += !CGAL::is_closed(a) + !CGAL::is_closed(b);
        worstVolume = std::max(worstVolume, std::abs(PMP::volume(a) + PMP::volume(b) - whole) / whole);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = planes[i++ % planes.size()];
        // clip changes its mesh in place, so each piece needs its own copy of the source. Both
        // copies are part of the measured time.
        SurfaceMesh a = source, b = source;
        PMP::clip(a, cgalPlane(p, 1.0f), CGAL::parameters::clip_volume(true));
        PMP::clip(b, cgalPlane(p, -1.0f), CGAL::parameters::clip_volume(true));
        benchmark::DoNotOptimize(a.number_of_faces() + b.number_of_faces());
    }
    state.counters["triangles"] = static_cast<double>(source.number_of_faces());
    state.counters["open_meshes"] = open;
    state.counters["volume_rel_err"] = worstVolume;
}
BENCHMARK(BM_SliceCgal)->Name("slice/convex/cgal")->Arg(200)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
