#pragma once
// Small synthesis kit for the game's sounds: table sines, tones with soft envelopes and
// partials, filtered noise, and helpers that keep clips free of clicks. Everything renders
// into plain float buffers at one rate; "wrap" rendering folds what runs past the end back to
// the start, which is how the loops join without a seam.
#include <cstdint>
#include <vector>

namespace art::synth {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

// sin(2 pi x) from a table; x in cycles, any real value.
float Sine(double cycles);

int Samples(double seconds);
Buffer Silence(double seconds);

struct Partial {
    double ratio = 1.0;       // frequency multiple of the fundamental
    double amp = 1.0;
    double decayScale = 1.0;  // > 1 makes this partial die away faster
};

struct ToneDef {
    double freq = 440.0;
    double amp = 0.5;
    double length = 0.5;     // seconds, release included
    double attack = 0.005;   // seconds of rising (raised cosine)
    double decay = 0.0;      // exponential time constant in seconds; 0 sustains at full
    double release = 0.02;   // seconds of fade to zero at the end (raised cosine)
    double glideTo = 0.0;    // > 0: frequency moves exponentially to this over `glideTime`
    double glideTime = 0.0;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    std::vector<Partial> partials;  // empty: the fundamental alone
};

// Adds the tone to `out` starting at `startSeconds`. With `wrap`, samples past the end
// continue at the start (for loops); otherwise they are dropped.
void AddTone(Buffer& out, double startSeconds, const ToneDef& tone, bool wrap = false);

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;
};

// Two-pole band-pass (RBJ biquad, constant peak gain).
class BandPass {
public:
    BandPass(double centreHz, double q);
    float Process(float x);

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass.
class LowPass {
public:
    explicit LowPass(double cutoffHz);
    float Process(float x);

private:
    double a_;
    double y_ = 0;
};

// Filters `buffer` as if it repeated forever: the filter runs over it once to settle, then
// again for real, so the end flows into the start.
template <class Filter>
void FilterCircular(Buffer& buffer, Filter filter) {
    for (float s : buffer) filter.Process(s);
    for (float& s : buffer) s = filter.Process(s);
}

float Peak(const Buffer& buffer);
// Scales so that the highest peak is `peak`.
void Normalise(Buffer& buffer, float peak);
// Raised-cosine fades at both ends (for one-shots).
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);

// Equal-tempered frequency of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(int midiNote);

}  // namespace art::synth
