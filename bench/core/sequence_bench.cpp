// 1,000 sequences waiting on seconds: what resuming costs per frame (most frames none are due;
// every 1/2 second all of them resume once and wait again).
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/sequence/behaviour.h"

namespace {

using namespace plat;

// Measures what waiting coroutines cost per engine frame, using components that each run one
// endless wait loop. The period passed to Loop decides the case: about half a second leaves most
// frames with few or no resumes, while zero makes them resume all the time. Sequences are started
// before the loop, which then times whole frames.
struct Waiter : Behaviour {
    PLAT_COMPONENT(Waiter)
public:
    int laps = 0;
    Sequence Loop(double period) {
        for (;;) {
            co_await Seconds(period);
            ++laps;
        }
    }
};

void BM_SequencesWaiting(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    EngineConfig c;
    c.fixedFrameTime = 1.0 / 60.0;
    Engine e(c);
    int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* w = e.CreateObject("w")->AddComponent<Waiter>();
        // Periods run from 0.500 to 0.549 s in steps of 1 ms and repeat every 50 objects, so 1,000
        // waiters share 50 periods, 20 on each, and do not all fall due together.
        w->StartSequence(w->Loop(0.5 + 0.001 * (i % 50)));
    }
    for (auto _ : state) e.Frame();
    // Counts every waiter in every frame, whether or not it resumed.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesWaiting)->Name("sequence/wait_seconds/ours")->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_SequencesEveryFrame(benchmark::State& state) {
    SetConsoleLogLevel(LogLevel::Error);
    EngineConfig c;
    c.fixedFrameTime = 1.0 / 60.0;
    Engine e(c);
    int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* w = e.CreateObject("w")->AddComponent<Waiter>();
        w->StartSequence(w->Loop(0.0));  // resumes every frame
    }
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesEveryFrame)->Name("sequence/resume_every_frame/ours")->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
