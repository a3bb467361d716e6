// The one-shot effects: every one starts and ends at silence (short raised-cosine fades)
// and peaks at 0.6 or less, so that effects over the music (peak 0.4) rarely reach full scale.
#include <cmath>

#include "art/sound/game_sounds.h"
#include "art/sound/synth.h"

namespace art {
namespace {

using synth::AddTone;
using synth::Buffer;
using synth::NoteHz;
using synth::ToneDef;

// Normalising comes first and the fades can only lower samples, so the result never exceeds
// `peak`. It also means that the amplitudes set in the effects below matter only relative to one
// another within a clip.
plat::ClipPtr Finish(const char* name, Buffer buffer, float peak) {
    synth::Normalise(buffer, peak);
    synth::FadeEdges(buffer, 0.001, 0.01);
    return plat::MakeClip(name, synth::kRate, 1, std::move(buffer));
}

// A rounded bell: a bright start that mellows as the upper partials die first.
ToneDef Bell(double freq, double amp, double length, double decay) {
    ToneDef t;
    t.freq = freq;
    t.amp = amp;
    t.length = length;
    t.attack = 0.003;
    t.decay = decay;
    t.release = 0.05;
    // Each entry is frequency ratio, level and decay speed. With a decay of 0.12 s, the second
    // partial at speed 1.6 falls to 1/e in 0.075 s and the last, at 3.0, in 0.04 s.
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.12, 2.2}, {4.2, 0.05, 3.0}};
    return t;
}

}  // namespace

plat::ClipPtr SynthesisePop() {
    // The buffer outlasts the tone by 10 ms, the length of the closing fade in Finish, so the
    // ending is shaped by the tone's own release and not cut by that fade.
    Buffer b = synth::Silence(0.16);
    ToneDef t;
    t.freq = 380.0;
    // The pitch climbs more than an octave in 45 ms and then holds at 920 Hz while the tone dies
    // away.
    t.glideTo = 920.0;
    t.glideTime = 0.045;
    t.amp = 0.6;
    t.length = 0.15;
    t.attack = 0.002;
    t.decay = 0.035;
    t.release = 0.02;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.22, 1.5}};
    AddTone(b, 0.0, t);
    return Finish("pop", std::move(b), 0.6f);
}

plat::ClipPtr SynthesiseCoin() {
    Buffer b = synth::Silence(0.62);
    AddTone(b, 0.0, Bell(NoteHz(83), 0.45, 0.10, 0.12));   // B5
    // Starts 25 ms before the first note ends, so the two join without a gap. It ends at 0.615 s,
    // inside the 0.62 s buffer; AddTone drops whatever runs past the end.
    AddTone(b, 0.075, Bell(NoteHz(88), 0.55, 0.54, 0.17)); // E6, ringing
    return Finish("coin", std::move(b), 0.6f);
}

plat::ClipPtr SynthesiseAttach() {
    Buffer b = synth::Silence(0.38);
    ToneDef thunk;
    thunk.freq = 190.0;
    thunk.glideTo = 105.0;
    thunk.glideTime = 0.09;
    thunk.amp = 0.6;
    thunk.length = 0.24;
    thunk.attack = 0.002;
    thunk.decay = 0.06;
    thunk.partials = {{1.0, 1.0, 1.0}, {2.0, 0.3, 1.7}};
    AddTone(b, 0.0, thunk);
    ToneDef tick;
    tick.freq = 2350.0;
    tick.amp = 0.18;
    tick.length = 0.05;
    tick.attack = 0.001;
    tick.decay = 0.01;
    tick.release = 0.01;
    // Ratios that are not whole numbers keep the tick from sounding like a clear note; it is over
    // after 50 ms, leaving the falling thunk and the ring.
    tick.partials = {{1.0, 1.0, 1.0}, {1.51, 0.5, 1.3}, {2.32, 0.3, 1.8}};
    AddTone(b, 0.0, tick);
    AddTone(b, 0.02, Bell(NoteHz(84), 0.14, 0.34, 0.12));  // C6, a soft "set in place" ring
    return Finish("attach", std::move(b), 0.55f);
}

plat::ClipPtr SynthesiseWin() {
    Buffer b = synth::Silence(1.9);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // Notes enter at 0, 0.11, 0.22 and 0.33 s and each lasts 0.75 s, so they pile up into a chord.
    for (int i = 0; i < 4; ++i) AddTone(b, 0.11 * i, Bell(NoteHz(arpeggio[i]), 0.3, 0.75, 0.26));
    // The same four notes return as a held chord once the arpeggio has finished entering. It runs
    // from 0.45 to 1.85 s, which sets the length the buffer needs; lengthen both together.
    for (int note : {72, 76, 79, 84}) {
        ToneDef pad;
        pad.freq = NoteHz(note);
        pad.amp = 0.12;
        pad.length = 1.4;
        pad.attack = 0.03;
        pad.decay = 0.55;
        pad.release = 0.3;
        pad.partials = {{1.0, 1.0, 1.0}, {2.0, 0.2, 1.5}};
        AddTone(b, 0.45, pad);
    }
    AddTone(b, 0.52, Bell(NoteHz(91), 0.08, 0.6, 0.2));  // G6 sparkle
    AddTone(b, 0.62, Bell(NoteHz(96), 0.06, 0.6, 0.2));  // C7
    return Finish("win", std::move(b), 0.6f);
}

plat::ClipPtr SynthesiseDiamond() {
    Buffer b = synth::Silence(0.85);
    const int notes[] = {88, 95, 100};  // E6 B6 E7: a glassy glint
    for (int i = 0; i < 3; ++i) {
        ToneDef glass;
        glass.freq = NoteHz(notes[i]);
        // Each higher note is quieter (0.28, 0.23, 0.18) and enters 60 ms later. The last one ends
        // at 0.74 s, well within the buffer.
        glass.amp = 0.28 - 0.05 * i;
        glass.length = 0.62;
        glass.attack = 0.002;
        glass.decay = 0.17;
        glass.release = 0.08;
        glass.partials = {{1.0, 1.0, 1.0}, {2.76, 0.3, 1.8}, {5.40, 0.12, 2.6}};
        AddTone(b, 0.06 * i, glass);
    }
    return Finish("diamond", std::move(b), 0.5f);
}

plat::ClipPtr SynthesiseMiss() {
    // A soft, low "thup" falling in pitch: something did not take, without scolding.
    Buffer b = synth::Silence(0.2);
    ToneDef t;
    t.freq = 300.0;
    t.glideTo = 170.0;
    t.glideTime = 0.12;
    t.amp = 0.35;
    t.length = 0.18;
    t.attack = 0.006;
    t.decay = 0.06;
    t.release = 0.05;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.15, 1.4}};
    AddTone(b, 0.0, t);
    // The low peak keeps a miss well under the rewarding sounds, such as the coin at 0.6.
    return Finish("miss", std::move(b), 0.32f);
}

plat::ClipPtr SynthesiseTap() {
    // A short, soft wooden tick for a finger landing on any button.
    Buffer b = synth::Silence(0.07);
    ToneDef t;
    t.freq = 1250.0;
    t.glideTo = 900.0;
    t.glideTime = 0.02;
    t.amp = 0.4;
    t.length = 0.06;
    t.attack = 0.001;
    t.decay = 0.014;
    t.release = 0.02;
    t.partials = {{1.0, 1.0, 1.0}, {2.3, 0.25, 1.8}};
    AddTone(b, 0.0, t);
    // The lowest peak of the effects here, as this one can sound at each touch.
    return Finish("tap", std::move(b), 0.3f);
}

plat::ClipPtr SynthesisePhoto() {
    Buffer b = synth::Silence(0.22);
    // Two shutter clicks: band-passed noise bursts, the second lower and longer.
    struct Burst {
        double start, length, centre;
        float amp;
    };
    const Burst bursts[] = {{0.0, 0.035, 3200.0, 1.0f}, {0.075, 0.055, 1900.0, 0.8f}};
    // The fixed seed makes the clip identical on every run. Both bursts draw from this one source,
    // so the second continues the sequence and does not repeat the first.
    synth::Noise noise(7);
    for (const Burst& burst : bursts) {
        // A new filter for each burst gives it its own centre and keeps the first click's ringing
        // out of the second.
        synth::BandPass filter(burst.centre, 1.1);
        const int start = synth::Samples(burst.start);
        const int count = synth::Samples(burst.length);
        for (int n = 0; n < count && start + n < int(b.size()); ++n) {
            const double t = double(n) / count;
            // t runs from 0 to 1 over the burst. The sine rises to full in the first sixth, about
            // 6 ms of the 35 ms click, while the exponential drops to about 0.0025 by the end, so
            // neither edge clicks.
            const double env = std::sin(3.14159265 * std::min(1.0, t * 6.0) / 2.0) * std::exp(-6.0 * t);
            b[std::size_t(start + n)] += float(burst.amp * env) * filter.Process(noise.Next());
        }
    }
    ToneDef thump;
    thump.freq = 130.0;
    thump.amp = 0.25;
    thump.length = 0.07;
    thump.attack = 0.002;
    thump.decay = 0.02;
    // Starts together with the second burst to give that click some weight.
    AddTone(b, 0.075, thump);
    return Finish("photo", std::move(b), 0.5f);
}

plat::ClipPtr SynthesiseButton() {
    Buffer b = synth::Silence(0.1);
    ToneDef blip;
    blip.freq = 720.0;
    blip.glideTo = 820.0;
    blip.glideTime = 0.03;
    blip.amp = 0.5;
    blip.length = 0.09;
    blip.attack = 0.002;
    blip.decay = 0.028;
    blip.release = 0.015;
    blip.partials = {{1.0, 1.0, 1.0}, {2.0, 0.15, 1.5}};
    AddTone(b, 0.0, blip);
    return Finish("button", std::move(b), 0.5f);
}

}  // namespace art
