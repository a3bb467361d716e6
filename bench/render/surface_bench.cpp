// What one screen of lit surface costs on an offscreen EGL context (llvmpipe here) at the phone
// size 540 x 1170 with the game's drawing settings: the camera looks down on a textured table
// top that fills the view, a few blocks on it casting shadows (the cutting and polishing
// steps' view), and, per case, the lit shader's parts left out one by one, so that the cost of
// each part can be read off one run; and the same view with a floor under the table, hidden by
// it (what a hidden surface drawn after the one in front costs); and a mat lying on the table
// over a third of the view, with the table drawn before the mat (its pixels under the mat shaded for
// nothing) or after it in the surface queue (they fail the depth test first). glFinish ends
// each frame (the time includes the rasteriser's work). render/table_view/ours is the game's
// own shader.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "art/textures/textures.h"
#include "bench/render/bench_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"

namespace plat {
namespace {

std::shared_ptr<Mesh> Box() {
    static const auto box = std::make_shared<Mesh>(MakeBox({1.0f, 1.0f, 1.0f}));
    return box;
}

enum class Layout { Table, HiddenFloor, MatTableFirst, MatTableLast };

void BuildTable(Engine& engine, Layout layout) {
    bench::AddCameraAndSun(engine, {{0, 1.6f, -0.35f}, {80, 0, 0}, 30, {55, -30, 0}});
    auto top = Material::Create(ShaderKind::Lit, Color::White());
    top->SetMainTexture(art::MakeWoodGrain(256, 21, Color::FromBytes(214, 156, 108), Color::FromBytes(168, 108, 70)));
    top->SetTextureScale(kMainTex, {2.5f, 1.5f});
    top->SetSpecular(0.22f);
    top->SetShininess(18.0f);
    GameObject* table = engine.CreateObject("table");
    table->transform().SetLocalScale({3.0f, 0.1f, 3.0f});
    table->AddComponent<MeshFilter>(Box());
    table->AddComponent<MeshRenderer>(top);
    if (layout == Layout::MatTableFirst || layout == Layout::MatTableLast) {
        // Made after the table: at the same depth its material comes later, as in the game.
        auto matLook = Material::Create(ShaderKind::Lit, Color(0.45f, 0.5f, 0.62f));
        matLook->SetMainTexture(top->mainTexture());
        if (layout == Layout::MatTableLast) top->SetRenderQueue(kQueueSurface);
        GameObject* mat = engine.CreateObject("mat");
        mat->transform().SetPosition({0, 0.055f, 0});
        mat->transform().SetLocalScale({3.0f, 0.01f, 0.8f});
        mat->AddComponent<MeshFilter>(Box());
        mat->AddComponent<MeshRenderer>(matLook);
    }
    if (layout == Layout::HiddenFloor) {  // a floor under the table, hidden by it wherever the camera looks
        auto floorLook = Material::Create(ShaderKind::Lit, Color::White());
        floorLook->SetMainTexture(top->mainTexture());
        GameObject* floorObject = engine.CreateObject("floor");
        floorObject->transform().SetPosition({0, -0.9f, 0});
        floorObject->transform().SetLocalScale({2.5f, 0.1f, 2.5f});
        floorObject->AddComponent<MeshFilter>(Box());
        floorObject->AddComponent<MeshRenderer>(floorLook);
    }
    auto block = Material::Create(ShaderKind::Lit, Color(0.7f, 0.85f, 1.0f));
    for (int i = 0; i < 4; ++i) {
        GameObject* go = engine.CreateObject("block");
        go->transform().SetPosition({-0.3f + 0.2f * i, 0.12f, 0.1f * (i % 2)});
        go->transform().SetLocalScale(Vec3(0.12f));
        go->AddComponent<MeshFilter>(Box());
        go->AddComponent<MeshRenderer>(block);
    }
}

std::string Without(std::string source, const std::string& what, const std::string& instead) {
    const std::size_t at = source.find(what);
    if (at != std::string::npos) source.replace(at, what.size(), instead);
    return source;
}

void RunTable(benchmark::State& state, const std::string& litFragment, Layout layout = Layout::Table) {
    if (!bench::ReadyToDraw(state)) return;
    Engine engine(bench::FixedStep());
    RenderService& service = engine.Service<RenderService>();
    GlRendererDef def;  // the game's settings (gl_display.cpp)
    def.msaaSamples = 0;
    def.smoothEdges = true;
    def.smoothGemsOnly = true;
    def.shadowMapSize = 1024;
    auto renderer = std::make_unique<GlRenderer>(def);
    if (!litFragment.empty() && !renderer->SetShaderSource(ShaderKind::Lit, shaders::kSurfaceVertex, litFragment)) {
        state.SkipWithError("the shader case did not build");
        return;
    }
    service.SetBackend(std::move(renderer));
    service.SetScreenSize(540, 1170);
    bench::DrawFrames(state, engine, [layout](Engine& e) { BuildTable(e, layout); });
}

const std::string kLit = std::string(shaders::kLightingChunk) + shaders::kLitFragment;

void BM_Ours(benchmark::State& state) { RunTable(state, ""); }
void BM_HiddenFloor(benchmark::State& state) { RunTable(state, "", Layout::HiddenFloor); }
void BM_MatTableFirst(benchmark::State& state) { RunTable(state, "", Layout::MatTableFirst); }
void BM_MatTableLast(benchmark::State& state) { RunTable(state, "", Layout::MatTableLast); }
void BM_NoShadow(benchmark::State& state) {
    RunTable(state, Without(kLit, "float shadow = ShadowLight();", "float shadow = 1.0;"));
}
void BM_NoSpecular(benchmark::State& state) {
    RunTable(state, Without(kLit, "float highlight = pow(max(dot(n, h), 0.0), uSpecular.y) * uSpecular.x * step(0.0, dot(n, l));",
                            "float highlight = 0.0;"));
}
void BM_NoShoulder(benchmark::State& state) { RunTable(state, Without(kLit, "color = SoftShoulder(color);", "")); }
void BM_NoTexture(benchmark::State& state) {
    RunTable(state, Without(kLit, "vec4 base = texture(uMainTex, vUv) * uColor * uTint * vColor;", "vec4 base = uColor * uTint * vColor;"));
}
void BM_Flat(benchmark::State& state) {
    RunTable(state, "#version 300 es\nprecision highp float;\nuniform vec4 uColor;\nout vec4 fragColor;\n"
                    "void main() { fragColor = uColor; }\n");
}

void BM_OneTap(benchmark::State& state) {
    RunTable(state, Without(kLit, R"(    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, -t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-t, t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, t), z));
    lit *= 0.25;)", "    float lit = texture(uShadowMap, vec3(p.xy, z));"));
}
BENCHMARK(BM_Ours)->Name("render/table_view/ours/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenFloor)->Name("render/table_view_hidden_floor/ours/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatTableFirst)->Name("render/table_view_mat_on_top/table_first/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatTableLast)->Name("render/table_view_mat_on_top/table_last/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoShadow)->Name("render/table_view/no_shadow/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoSpecular)->Name("render/table_view/no_specular/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoShoulder)->Name("render/table_view/no_shoulder/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoTexture)->Name("render/table_view/no_texture/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTap)->Name("render/table_view/one_shadow_tap/540x1170")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flat)->Name("render/table_view/flat_colour/540x1170")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plat
