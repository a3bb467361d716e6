// Start-up cost of the synthesised sounds (they are made when the game starts), and the
// per-frame cost of the audio system with many voices on the null device.
#include <benchmark/benchmark.h>

#include "art/sound/game_sounds.h"
#include "platform/audio/audio_system.h"

namespace {

// Times sound synthesis on its own and, separately, the update of an audio system that has many
// voices started. The synthesis runs call the generators directly and need no audio system. The
// voice run builds its system, clip and voices before the loop, so only Update is measured.
void BM_MusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::SynthesiseMusicLoop());
}
BENCHMARK(BM_MusicLoop)->Name("audio/synth/music/32s")->Unit(benchmark::kMillisecond);

// All nine sounds are made in one iteration, so the reported time is their sum and does not show
// which one is slow.
void BM_Effects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(art::SynthesisePop());
        benchmark::DoNotOptimize(art::SynthesiseCoin());
        benchmark::DoNotOptimize(art::SynthesiseAttach());
        benchmark::DoNotOptimize(art::SynthesiseWin());
        benchmark::DoNotOptimize(art::SynthesiseDiamond());
        benchmark::DoNotOptimize(art::SynthesisePhoto());
        benchmark::DoNotOptimize(art::SynthesiseButton());
        benchmark::DoNotOptimize(art::SynthesiseLaserHum());
        benchmark::DoNotOptimize(art::SynthesisePolishWhirr());
    }
}
BENCHMARK(BM_Effects)->Name("audio/synth/effects_and_loops/9")->Unit(benchmark::kMillisecond);

void BM_AllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::SynthesiseGameSounds());
}
BENCHMARK(BM_AllSounds)->Name("audio/synth/all/10")->Unit(benchmark::kMillisecond);

void BM_NullDeviceFrame(benchmark::State& state) {
    plat::AudioSystem system(plat::AudioSystemDef{plat::AudioBackend::Null});
    // One second of mono sound: 44,100 samples of a constant 0.1 at 44,100 Hz. All voices are
    // started with this one clip.
    auto clip = plat::MakeClip("tone", 44100, 1, std::vector<float>(44100, 0.1f));
    for (int i = 0; i < state.range(0); ++i) system.device().Start(system.CreateVoice(), clip, true);
    // Each iteration advances the system by a fixed 1/60 s, however long the update really takes.
    for (auto _ : state) system.Update(1.0 / 60.0);
}
BENCHMARK(BM_NullDeviceFrame)->Name("audio/frame/null/64")->Arg(64);

}  // namespace
