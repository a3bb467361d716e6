/*
 * Builds sounds as buffers of float samples at kRate. Silence sets the length, AddTone sums notes
 * into it, and Normalise and FadeEdges finish the result. Tones add up without any limit, so
 * normalising belongs after the last one. Oscillators and fades read one shared sine table, while
 * the noise source and the filters carry state from sample to sample and must be fed in order, one
 * instance per stream.
 */
#include "art/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {
namespace {

constexpr int kTableSize = 4096;
constexpr double kPi = 3.14159265358979323846;

// The extra last entry closes the turn, so interpolation may read i + 1 even at the final index. A
// local static is initialised once even when several threads ask for it together, which matters
// because clips are made in parallel.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[std::size_t(i)] = float(std::sin(2.0 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

// sin of a 32-bit phase (a full turn is 2^32): the top 12 bits index the table, the rest
// interpolate.
inline float SineOfPhase(std::uint32_t phase) {
    const auto& table = SineTable();
    // A quarter turn, 0x40000000, gives index 1024 and fraction 0, the top of the sine.
    const std::uint32_t i = phase >> 20;
    const float frac = float(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Phase added per sample, where a quarter of the sample rate gives 2^30. Unsigned overflow of the
// running phase is simply the start of a new turn.
inline std::uint32_t PhaseStep(double hz) {
    return std::uint32_t(std::int64_t(std::llround(hz / kRate * 4294967296.0)) & 0xFFFFFFFF);
}

}  // namespace

namespace {
// 0.5 - 0.5 cos(pi x) on [0, 1], with the cosine read from the sine table.
double RaisedCosine(double x) { return 0.5 - 0.5 * double(Sine(std::clamp(x, 0.0, 1.0) * 0.5 + 0.25)); }
}  // namespace

float Sine(double cycles) {
    const auto& table = SineTable();
    double frac = cycles - std::floor(cycles);
    double pos = frac * kTableSize;
    int i = int(pos);
    // For a tiny negative input, frac can round up to exactly 1.0; clamping the index then reads
    // the closing entry with t = 1.
    if (i >= kTableSize) i = kTableSize - 1;
    float t = float(pos - i);
    return table[std::size_t(i)] + (table[std::size_t(i) + 1] - table[std::size_t(i)]) * t;
}

int Samples(double seconds) { return int(std::lround(seconds * kRate)); }

Buffer Silence(double seconds) { return Buffer(std::size_t(std::max(0, Samples(seconds))), 0.0f); }

void AddTone(Buffer& out, double startSeconds, const ToneDef& tone, bool wrap) {
    if (out.empty()) return;
    const int count = Samples(tone.length);
    const long start = std::lround(startSeconds * kRate);
    const double dt = 1.0 / kRate;
    const double releaseStart = tone.length - tone.release;
    // Never destroyed: the sound bank's worker may still be making a sound while the program exits.
    static const std::vector<Partial>& fundamental = *new std::vector<Partial>(1);
    const std::vector<Partial>& partials = tone.partials.empty() ? fundamental : tone.partials;
    const std::size_t count_p = partials.size();
    std::vector<std::uint32_t> phases(count_p, 0u), steps(count_p, 0u);
    std::vector<double> levels(count_p, 1.0);
    std::vector<double> falls(count_p, 1.0);  // per-sample decay factors
    for (std::size_t p = 0; p < count_p; ++p) {
        levels[p] = partials[p].amp;
        // The level falls to 1/e after decay / decayScale seconds; multiplying by a fixed factor
        // avoids an exp for every sample. Without a positive decay the level holds.
        if (tone.decay > 0.0) falls[p] = std::exp(-partials[p].decayScale / (tone.decay * kRate));
        steps[p] = PhaseStep(tone.freq * partials[p].ratio);
    }
    // The glide is exponential, so equal times cover equal musical intervals: from 380 to 920 Hz,
    // the halfway moment is at about 591 Hz, not 650.
    const double glideRate =
        (tone.glideTo > 0.0 && tone.glideTime > 0.0) ? std::log(tone.glideTo / tone.freq) / tone.glideTime : 0.0;
    const bool steady = glideRate == 0.0 && tone.vibratoHz <= 0.0;
    for (int n = 0; n < count; ++n) {
        const double t = n * dt;
        double env = 1.0;  // ramps only at the two ends: most samples sit in between
        if (t < tone.attack) env = RaisedCosine(t / tone.attack);
        if (tone.release > 0.0 && t > releaseStart) env *= 1.0 - RaisedCosine((t - releaseStart) / tone.release);
        if (!steady) {
            double freq = tone.freq;
            if (glideRate != 0.0) freq *= std::exp(glideRate * std::min(t, tone.glideTime));
            if (tone.vibratoHz > 0.0) freq *= 1.0 + tone.vibratoDepth * Sine(tone.vibratoHz * t);
            // Only the step changes while the phase runs on, so a moving pitch causes no jump in
            // the wave.
            for (std::size_t p = 0; p < count_p; ++p) steps[p] = PhaseStep(freq * partials[p].ratio);
        }
        double sample = 0.0;
        for (std::size_t p = 0; p < count_p; ++p) {
            sample += levels[p] * SineOfPhase(phases[p]);
            levels[p] *= falls[p];
            phases[p] += steps[p];
        }
        long index = start + n;
        if (wrap) {
            // Folds the tail back to the start: in the 32 s music loop, a 5 s pad starting at 28 s
            // sounds on through the first second. Without wrap, samples past the end stop the loop
            // and those before the start are skipped.
            if (index >= long(out.size()) || index < 0) {
                index %= long(out.size());
                if (index < 0) index += long(out.size());
            }
        } else if (index >= long(out.size())) {
            break;
        } else if (index < 0) {
            continue;
        }
        out[std::size_t(index)] += float(tone.amp * env * sample);
    }
}

// Maps the 32-bit state onto -1 to 1. The state must not be zero, since shifts and xors would keep
// it there for good.
float Noise::Next() {
    // xorshift32: cheap and repeatable.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(double(state_) / 2147483647.5 - 1.0);
}

// A two-pole band-pass with unit gain at the centre; a larger q narrows the band, and q must not
// be zero. The middle input coefficient is zero, so Process has no x1_ term.
BandPass::BandPass(double centreHz, double q) {
    const double w0 = 2.0 * kPi * centreHz / kRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
}

float BandPass::Process(float x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or both delays would hold the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

LowPass::LowPass(double cutoffHz) : a_(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate)) {}

float LowPass::Process(float x) {
    // Moves a fixed share of the remaining gap each sample, a larger share for a higher cutoff.
    y_ += a_ * (x - y_);
    return float(y_);
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalise(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // Silence has no peak to scale by and is left as it is. Quieter buffers are raised as well as
    // louder ones lowered.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : buffer) s *= scale;
}

void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const int n = int(buffer.size());
    // Fades are cut to the buffer length, and a zero-length fade skips its loop and so its
    // division. The outermost samples become zero.
    const int in = std::min(n, Samples(fadeInSeconds));
    const int out = std::min(n, Samples(fadeOutSeconds));
    for (int i = 0; i < in; ++i) buffer[std::size_t(i)] *= float(RaisedCosine(double(i) / in));
    for (int i = 0; i < out; ++i) buffer[std::size_t(n - 1 - i)] *= float(RaisedCosine(double(i) / out));
}

// Equal temperament around note 69 at 440 Hz: twelve notes double the pitch, so 81 gives 880 Hz.
double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace art::synth
