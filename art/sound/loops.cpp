// The two tool loops. Each is exactly one second long and built only from whole numbers of
// cycles per second (tones, wobbles) plus noise filtered as if it repeated, so the last
// sample runs into the first with no seam.
#include <cmath>

#include "art/sound/game_sounds.h"
#include "art/sound/synth.h"

namespace art {
namespace {

using synth::Buffer;

constexpr double kLoopSeconds = 1.0;

struct Harmonic {
    int hz;
    float amp;
};

void AddPeriodic(Buffer& b, const Harmonic* harmonics, int count) {
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n * kLoopSeconds;
        float s = 0.0f;
        for (int h = 0; h < count; ++h) s += harmonics[h].amp * synth::Sine(harmonics[h].hz * t);
        b[std::size_t(i)] += s;
    }
}

template <class Filter>
Buffer FilteredNoise(int samples, std::uint32_t seed, Filter filter, float amp) {
    Buffer noise(static_cast<std::size_t>(samples));
    synth::Noise source(seed);
    for (float& s : noise) s = source.Next();
    synth::FilterCircular(noise, filter);
    synth::Normalise(noise, amp);
    return noise;
}

}  // namespace

plat::ClipPtr SynthesiseLaserHum() {
    Buffer b = synth::Silence(kLoopSeconds);
    // A soft electric hum at 120 Hz, a faint high whine beating at 3 Hz, and a breath of hiss.
    const Harmonic hum[] = {{120, 1.0f}, {240, 0.45f}, {360, 0.25f}, {480, 0.12f}, {600, 0.06f},
                            {1800, 0.05f}, {1803, 0.05f}};
    AddPeriodic(b, hum, int(std::size(hum)));
    Buffer hiss = FilteredNoise(int(b.size()), 11, synth::BandPass(900.0, 0.9), 0.12f);
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n * kLoopSeconds;
        const float wobble = 1.0f + 0.12f * synth::Sine(3.0 * t);  // 3 whole wobbles per loop
        b[std::size_t(i)] = b[std::size_t(i)] * wobble + hiss[std::size_t(i)];
    }
    synth::Normalise(b, 0.35f);
    return plat::MakeClip("laser", synth::kRate, 1, std::move(b));
}

plat::ClipPtr SynthesisePolishWhirr() {
    Buffer b = synth::Silence(kLoopSeconds);
    const int n = int(b.size());
    // The buffing wheel: band-passed noise swelling with each of 8 turns a second, over a
    // low motor tone.
    Buffer brush = FilteredNoise(n, 23, synth::BandPass(2400.0, 0.8), 0.5f);
    Buffer body = FilteredNoise(n, 29, synth::BandPass(650.0, 1.2), 0.35f);
    const Harmonic motor[] = {{220, 0.18f}, {440, 0.06f}, {660, 0.025f}};
    AddPeriodic(b, motor, int(std::size(motor)));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n * kLoopSeconds;
        const float turn = 0.72f + 0.28f * synth::Sine(8.0 * t);
        b[std::size_t(i)] += turn * brush[std::size_t(i)] + (0.85f + 0.15f * synth::Sine(2.0 * t)) * body[std::size_t(i)];
    }
    synth::Normalise(b, 0.35f);
    return plat::MakeClip("polish", synth::kRate, 1, std::move(b));
}

}  // namespace art
