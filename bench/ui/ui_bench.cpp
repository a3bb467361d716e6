// Cost of the interface each frame: the draw list of a screen of N elements (panels, labels,
// buttons) when nothing changed (ui/draw_list), when one label's text changes every frame
// (ui/draw_list_one_change) and when everything must be made anew (ui/draw_list_from_nothing),
// and hit-testing a pointer against it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace plat {
namespace {

// N widgets in rows of three: every third a labelled button, the others panels with a text.
void BuildScreen(Engine& engine, int n) {
    Canvas* canvas = CreateCanvas(engine, "Screen");
    GameObject& root = canvas->gameObject();
    for (int i = 0; i < n; ++i) {
        Vec2 at(float(i % 3) * 320 - 320, 900 - float(i / 3) * 140);
        if (i % 3 == 2) {
            CreateButton(root, "B" + std::to_string(i), "Buy " + std::to_string(i), {280, 110},
                         Color::White(), at);
        } else {
            UiImage* p = CreatePanel(root, "P" + std::to_string(i), {280, 110}, Color::White(), at);
            CreateText(p->gameObject(), "T", "Item " + std::to_string(i), 40, {260, 100});
        }
    }
}

void BM_DrawList(benchmark::State& state, int widgets) {
    Engine engine;
    BuildScreen(engine, widgets);
    UiSystem& ui = engine.Service<UiSystem>();
    size_t triangles = 0;
    for (auto _ : state) {
        const UiDrawList& list = ui.BuildDrawList();
        triangles = list.triangleCount();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(triangles);
}

void BM_DrawListOneChange(benchmark::State& state, int widgets) {
    Engine engine;
    BuildScreen(engine, widgets);
    UiSystem& ui = engine.Service<UiSystem>();
    UiText* label = engine.FindObjectOfType<UiText>();
    int i = 0;
    size_t triangles = 0;
    for (auto _ : state) {
        label->SetText((++i & 1) ? "Item 1" : "Item 2");
        const UiDrawList& list = ui.BuildDrawList();
        triangles = list.triangleCount();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(triangles);
}

void BM_DrawListFromNothing(benchmark::State& state, int widgets) {
    Engine engine;
    BuildScreen(engine, widgets);
    UiSystem& ui = engine.Service<UiSystem>();
    for (auto _ : state) {
        ui.Invalidate();
        benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
    }
}

void BM_Raycast(benchmark::State& state, int widgets) {
    Engine engine;
    BuildScreen(engine, widgets);
    EventSystem& events = engine.Service<EventSystem>();
    engine.Service<UiSystem>().UpdateLayout();
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 7;
        benchmark::DoNotOptimize(events.TopElementAt({x, 1500}));
    }
}
// Names carry the widget count: area/what/impl/size.
const bool kRegistered = [] {
    for (int n : {60, 300}) {
        benchmark::RegisterBenchmark(("ui/draw_list/ours/" + std::to_string(n)).c_str(),
                                     BM_DrawList, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ui/draw_list_one_change/ours/" + std::to_string(n)).c_str(),
                                     BM_DrawListOneChange, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ui/draw_list_from_nothing/ours/" + std::to_string(n)).c_str(),
                                     BM_DrawListFromNothing, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ui/raycast/ours/" + std::to_string(n)).c_str(),
                                     BM_Raycast, n)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace plat
