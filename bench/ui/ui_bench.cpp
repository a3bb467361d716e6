// Cost of the interface each frame: laying out and building the draw list of a screen of N
// elements (panels, labels, buttons), and hit-testing a pointer against it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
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
        UiDrawList list = ui.BuildDrawList();
        triangles = list.triangleCount();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(triangles);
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
        benchmark::RegisterBenchmark(("ui/raycast/ours/" + std::to_string(n)).c_str(),
                                     BM_Raycast, n)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace plat
