// The background music: 32 seconds at 60 beats a minute, eight bars of a gentle major
// progression (Cmaj7 Am7 Fmaj7 G6 Em7 Am7 Dm7 Gsus4-G) with a soft pad, a round bass and a
// quiet marimba arpeggio that changes its figure from bar to bar. Notes are rendered with
// wrap-around, so tails at the end ring on into the start: the loop has no seam.
#include "art/sound/game_sounds.h"
#include "art/sound/synth.h"

namespace art {
namespace {

using synth::AddTone;
using synth::Buffer;
using synth::NoteHz;
using synth::ToneDef;

constexpr double kBar = 4.0;
constexpr int kBars = 8;

struct Chord {
    int bass;
    int pad[4];
};

// Pad voicings move by small steps so the changes feel smooth.
const Chord kProgression[kBars] = {
    {48, {60, 64, 67, 71}},  // Cmaj7
    {45, {60, 64, 67, 69}},  // Am7
    {41, {60, 64, 65, 69}},  // Fmaj7
    {43, {59, 62, 64, 67}},  // G6
    {40, {59, 62, 64, 67}},  // Em7
    {45, {60, 64, 67, 69}},  // Am7
    {38, {57, 60, 62, 65}},  // Dm7
    {43, {60, 62, 67, 67}},  // Gsus4 (resolves to G on beat three)
};

// Which chord tone (0-3, an octave up) each eighth note plays; -1 rests.
const int kFigures[4][8] = {
    {0, 1, 2, 3, 2, 1, -1, 1},
    {0, 2, 1, 3, -1, 2, 1, -1},
    {3, 2, 1, 0, 1, -1, 2, -1},
    {0, -1, 2, 1, 3, -1, 1, 2},
};

void AddPad(Buffer& out, double start, int note, double length = kBar + 1.0) {
    // A main voice with a quieter, slightly sharp twin: a slow, shallow shimmer that never
    // beats down to silence, and a soft octave on top.
    ToneDef t;
    t.freq = NoteHz(note);
    t.amp = 0.06;
    t.length = length;  // by default overlaps the next chord while it swells in
    t.attack = 1.3;
    t.release = 1.6;
    t.partials = {{1.0, 1.0, 1.0}, {1.0012, 0.37, 1.0}, {2.0, 0.12, 1.0}};
    AddTone(out, start, t, true);
}

void AddBass(Buffer& out, double start, int note, double amp, double length) {
    ToneDef t;
    t.freq = NoteHz(note);
    t.amp = amp;
    t.length = length;
    t.attack = 0.04;
    t.decay = 1.6;
    t.release = 0.5;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.28, 1.5}, {3.0, 0.07, 2.0}};
    AddTone(out, start, t, true);
}

void AddMarimba(Buffer& out, double start, int note, double amp) {
    ToneDef t;
    t.freq = NoteHz(note);
    t.amp = amp;
    t.length = 1.3;
    t.attack = 0.004;
    t.decay = 0.38;
    t.release = 0.3;
    t.partials = {{1.0, 1.0, 1.0}, {3.93, 0.08, 4.0}, {2.0, 0.06, 2.0}};
    AddTone(out, start, t, true);
}

}  // namespace

plat::ClipPtr SynthesiseMusicLoop() {
    Buffer b = synth::Silence(kBar * kBars);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const double start = bar * kBar;
        const bool last = bar == kBars - 1;
        if (last) {
            // Gsus4 for two beats, then its C falls to B: G major, leading home to C.
            AddPad(b, start, 60, 2.6);
            AddPad(b, start + 2.0, 59, 3.0);
            AddPad(b, start, 62);
            AddPad(b, start, 67);
        } else {
            for (int note : chord.pad) AddPad(b, start, note);
        }
        AddBass(b, start, chord.bass, 0.2, 3.6);
        AddBass(b, start + 2.0, chord.bass + 12, 0.07, 1.8);
        const int* figure = kFigures[bar % 4];
        for (int step = 0; step < 8; ++step) {
            if (figure[step] < 0) continue;
            int tone = chord.pad[figure[step]] + 12;
            if (last && step >= 4 && figure[step] == 0) tone = 59 + 12;
            // Beats land a little firmer than off-beats.
            const double amp = (step % 2 == 0) ? 0.075 : 0.055;
            AddMarimba(b, start + 0.5 * step, tone, amp);
        }
    }
    synth::Normalise(b, 0.4f);
    return plat::MakeClip("music", synth::kRate, 1, std::move(b));
}

}  // namespace art
