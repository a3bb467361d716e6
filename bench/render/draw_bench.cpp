// Drawing N mesh renderers per frame through the render service and the GL renderer on an
// offscreen EGL context (llvmpipe here): lit cubes on a floor, a main light with shadows.
// Counters: draw calls and shadow draw calls per frame. glFinish ends each frame so that the
// time includes the GPU's (here the CPU rasteriser's) work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/render/bench_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"

namespace plat {
namespace {

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal and the flat shading would be lost.
std::shared_ptr<Mesh> Cube() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // The corner order matters: the normals and the triangle winding both come from it. In the
    // first face the edges (0, 1, 0) and (1, 1, 0) cross to (0, 0, -1), which points out of the
    // cube.
    const Vec3 faces[6][4] = {
        {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}},
        {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},     {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},     {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
    };
    m->subMeshes.resize(1);
    for (const auto& f : faces) {
        // Taken before the face's vertices are pushed, so it is the index of the first of them:
        // the second face has base 4 and triangles 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        const Vec3 n = glm::normalize(glm::cross(f[1] - f[0], f[2] - f[0]));
        for (const Vec3& p : f) {
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->subMeshes[0].push_back(base + i);
    }
    m->RecalculateBounds();
    return m;
}

void BuildScene(Engine& engine, int count) {
    bench::AddCameraAndSun(engine, {{0, 14, -18}, {40, 0, 0}, 200, {50, -30, 0}});
    auto cube = Cube();
    // A copy, so the floor has a mesh object apart from the one all the cubes share.
    auto floorMesh = std::make_shared<Mesh>(*cube);
    GameObject* floorObject = engine.CreateObject("floor");
    floorObject->transform().SetLocalScale({40, 0.2f, 40});
    floorObject->AddComponent<MeshFilter>(floorMesh);
    floorObject->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(0.96f, 0.8f, 0.7f)));
    MaterialPtr palette[4] = {Material::Create(ShaderKind::Lit, Color(0.7f, 0.85f, 1.0f)),
                              Material::Create(ShaderKind::Lit, Color(1.0f, 0.7f, 0.8f)),
                              Material::Create(ShaderKind::Lit, Color(0.75f, 1.0f, 0.8f)),
                              Material::Create(ShaderKind::Lit, Color(1.0f, 0.95f, 0.7f))};
    // The smallest square grid that holds count cubes, rounded up so that no column index passes
    // the side: 10 cubes give side 4, with the last row part filled.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // The grid keeps its 16 units whatever the count, so more cubes means smaller ones: 100 cubes
    // stand 1.6 apart and are 0.96 wide.
    const float spacing = 16.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        GameObject* go = engine.CreateObject("cube");
        // Column from the remainder, row from the integer division; with 100 cubes x runs from -8
        // to 6.4.
        const float x = (static_cast<float>(i % side) - side * 0.5f) * spacing;
        const float z = (static_cast<float>(i / side) - side * 0.5f) * spacing;
        go->transform().SetPosition({x, 0.6f, z});
        go->transform().SetLocalScale(Vec3(spacing * 0.6f));
        go->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        go->AddComponent<MeshFilter>(cube);
        go->AddComponent<MeshRenderer>(palette[i % 4]);
    }
}

void RunDraw(benchmark::State& state, int count, int width, int height, int msaa = 4) {
    if (!bench::ReadyToDraw(state)) return;
    Engine engine(bench::FixedStep());
    RenderService& service = engine.Service<RenderService>();
    GlRendererDef def;
    def.msaaSamples = msaa;
    auto renderer = std::make_unique<GlRenderer>(def);
    // Kept because the unique_ptr is moved into the service below; the counters are read through
    // it while the engine is still alive.
    GlRenderer* gl = renderer.get();
    service.SetBackend(std::move(renderer));
    service.SetScreenSize(width, height);
    // The count is captured by value, since the engine stores the builder.
    bench::DrawFrames(state, engine, [count](Engine& e) { BuildScene(e, count); });
    // These figures describe the last frame drawn, not a sum or mean over the iterations.
    state.counters["draw_calls"] = gl->lastStats().drawCalls;
    state.counters["shadow_draw_calls"] = gl->lastStats().shadowDrawCalls;
    state.counters["material_changes"] = gl->lastStats().materialChanges;
}

// The same scene on the null backend: what gathering, culling and sorting cost on the CPU.
void BM_GatherNull(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    Engine engine(bench::FixedStep());
    engine.Service<RenderService>().SetScreenSize(540, 960);
    const int count = static_cast<int>(state.range(0));
    engine.RegisterScene(0, [count](Engine& e) { BuildScene(e, count); });
    engine.LoadScene(0);
    // One frame runs before the timed loop, so first-frame work stays out of the result.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["draw_calls"] = engine.Service<RenderService>().lastStats().drawCalls;
}

void BM_Draw(benchmark::State& state) {
    RunDraw(state, static_cast<int>(state.range(0)), 540, 960);
}

// Four times the pixels of BM_Draw, with the same default of 4 samples.
void BM_LitSceneFullHd(benchmark::State& state) {
    RunDraw(state, static_cast<int>(state.range(0)), 1080, 1920);
}

void BM_LitSceneFullHdNoMsaa(benchmark::State& state) {
    RunDraw(state, static_cast<int>(state.range(0)), 1080, 1920, 0);
}

BENCHMARK(BM_Draw)->Name("render/draw/ours")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherNull)->Name("render/gather/null")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LitSceneFullHd)
    ->Name("render/lit_shadows_1080x1920/ours")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);
// Same count and size as the case above, so the difference between the two is the cost of
// multisampling.
BENCHMARK(BM_LitSceneFullHdNoMsaa)
    ->Name("render/lit_shadows_1080x1920_no_msaa/ours")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plat
