// The roulette's effects: the spinning ratchet, the stop bell, the reveal chime, a thunderclap,
// the falling bomb and its blast, and a short fanfare for the wheel.
#include "scenes/RouletteSounds.h"

#include "core/Random.h"
#include "sound/Synth.h"

#include <cmath>
#include "core/MxSharedResources.h"
#include "roulette/MxRouletteResources.h"

namespace assetgen {

namespace {

// The cast cuts off fractions of a sample, so a length is never rounded up.
long Frames(double seconds) { return static_cast<long>(seconds * kSampleRate); }

AudioBuffer ToMono(const Track& t)
{
    AudioBuffer b;
    b.channels = 1;
    b.samples = t.Data();
    return b;
}

// Adds one decaying sine to what the track already holds. `decay` is the time in which it falls to
// about 37 percent, while `length` is where it is cut off; a length of several decays makes the
// cut inaudible. The sine starts at zero, so the onset does not click.
void AddMode(Track& t, double start, double hz, double amp, double decay, double length)
{
    const long s0 = Frames(start), n = Frames(length);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        t.Add(s0 + i, amp * std::exp(-time / decay) * std::sin(2 * M_PI * hz * time));
    }
}

// A bell: inharmonic partials that ring out.
void Bell(Track& t, double start, double hz, double amp)
{
    // The higher a partial, the weaker it is and the sooner it dies, so the strike sounds bright
    // and the tail settles on the lowest tone.
    AddMode(t, start, hz, amp, 0.5, 1.4);
    AddMode(t, start, hz * 2.01, amp * 0.5, 0.3, 1.0);
    AddMode(t, start, hz * 2.76, amp * 0.3, 0.2, 0.8);
    AddMode(t, start, hz * 5.4, amp * 0.15, 0.08, 0.4);
}

// The pawl clicking over the pegs, slowing down as the wheel does.
AudioBuffer Spin()
{
    const double length = 4.0;
    Track t(static_cast<size_t>(Frames(length)), false);
    Rng rng(301);
    // Created once outside the loop, so the filter's state carries over from one click to the
    // next.
    Biquad band = Biquad::Bandpass(2600, 2.0);
    double time = 0.0, gap = 0.035;
    // Stopping 0.1 seconds before the end leaves room for the 0.03 seconds of the last click.
    while (time < length - 0.1) {
        const long s0 = Frames(time);
        for (long i = 0; i < Frames(0.01); ++i) {
            const double local = static_cast<double>(i) / kSampleRate;
            t.Add(s0 + i, band.Process(rng.Signed()) * std::exp(-local / 0.002) * 1.4);
        }
        AddMode(t, time, 1200, 0.18, 0.006, 0.03);
        time += gap;
        // Each gap is 4.5 percent longer than the one before. Starting at 0.035 seconds this gives
        // 41 clicks, the last at about 3.75 seconds, where the gap has grown to about 0.2 seconds.
        gap *= 1.045;
    }
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.5);
    FadeEdges(b, 0.001, 0.05);
    return b;
}

// The second, higher bell enters after 0.12 seconds while the first still rings. It lasts until
// 1.52 seconds, just inside the 1.6 second track.
AudioBuffer Stop()
{
    Track t(static_cast<size_t>(Frames(1.6)), false);
    Bell(t, 0.0, NoteHz(84), 0.5);
    Bell(t, 0.12, NoteHz(91), 0.4);
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.5);
    FadeEdges(b, 0.001, 0.1);
    return b;
}

AudioBuffer Question()
{
    // A rising sparkle of four glockenspiel notes.
    Track t(static_cast<size_t>(Frames(1.4)), false);
    const double notes[] = {79, 84, 88, 91};
    // Notes start 0.07 seconds apart but ring far longer, so they pile up into a chord.
    for (int i = 0; i < 4; ++i)
        Bell(t, 0.07 * i, NoteHz(notes[i]), 0.35);
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.5);
    FadeEdges(b, 0.001, 0.1);
    return b;
}

AudioBuffer Fanfare()
{
    Track t(static_cast<size_t>(Frames(1.6)), false);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.12 * i;
        // The short notes last 0.14 seconds and start 0.12 apart, so they overlap slightly and
        // leave no hole between them. The last is held for a second and decays five times more
        // slowly.
        const double len = i == 3 ? 1.0 : 0.14;
        const long s0 = Frames(start), n = Frames(len);
        const double hz = NoteHz(notes[i]);
        for (long k = 0; k < n; ++k) {
            const double local = static_cast<double>(k) / kSampleRate;
            // The rise over the first 0.01 seconds softens each onset, and the exponential shapes
            // the rest.
            const double env = std::min(1.0, local / 0.01) * std::exp(-local / (i == 3 ? 0.5 : 0.1));
            t.Add(s0 + k, 0.4 * env * SoftSaw(2 * M_PI * hz * local, 8, 0.6));
        }
    }
    // Applied after all notes have been added, so overlapping notes go through one filter
    // together.
    t.Apply(Biquad::Lowpass(5000));
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.5);
    FadeEdges(b, 0.001, 0.1);
    return b;
}

// A crack, then a long rolling rumble.
AudioBuffer Thunder()
{
    const double length = 3.0;
    Track crack(static_cast<size_t>(Frames(length)), false);
    Track rumble(static_cast<size_t>(Frames(length)), false);
    // Both parts draw from this one generator, the crack first. Changing the crack's length
    // therefore also changes the noise of the rumble.
    Rng rng(404);
    for (long i = 0; i < Frames(0.25); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        crack.Add(i, rng.Signed() * std::exp(-time / 0.05));
    }
    crack.Apply(Biquad::Highpass(600));
    for (long i = 0; i < Frames(length); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // A rise of 0.15 seconds, then a slow decay. The product of the two slow sines lies
        // between -1 and 1, so the last factor wavers between 0.4 and 1.0 and makes the thunder
        // roll unevenly.
        const double swell = std::min(1.0, time / 0.15) * std::exp(-time / 1.0) *
                             (0.7 + 0.3 * std::sin(2 * M_PI * 1.7 * time) * std::sin(2 * M_PI * 0.6 * time));
        rumble.Add(i, rng.Signed() * swell);
    }
    // Two low-passes in a row cut more steeply than one. They remove most of the noise's energy,
    // which is why the rumble is mixed in with a gain of 3.0.
    rumble.Apply(Biquad::Lowpass(180));
    rumble.Apply(Biquad::Lowpass(220));
    AudioBuffer b;
    b.channels = 2;
    // Sized for two channels, hence twice the frame count, and zeroed before the parts are mixed
    // into it.
    b.samples.assign(static_cast<size_t>(Frames(length)) * 2, 0.0f);
    MixInto(b, crack, 0.6, -0.2);
    MixInto(b, rumble, 3.0, 0.1);
    AddReverb(crack, b, 0.3, 0.8, 0.4);
    Normalize(b, 0.8);
    FadeEdges(b, 0.001, 0.2);
    return b;
}

// A falling whistle ending in a thud.
AudioBuffer BombDrop()
{
    const double length = 1.1;
    Track t(static_cast<size_t>(Frames(length)), false);
    double phase = 0.0;
    for (long i = 0; i < Frames(0.95); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // Falls smoothly from 1800 Hz at the start to 0.35 of that, 630 Hz, at 0.95 seconds.
        const double hz = 1800.0 * std::pow(0.35, time / 0.95);
        // The phase is summed sample by sample because the pitch keeps changing; computing sin(2 *
        // pi * hz * time) from the current pitch would sweep at the wrong rate.
        phase += 2 * M_PI * hz / kSampleRate;
        const double env = std::min(1.0, time / 0.1) * (0.3 + 0.7 * time / 0.95);
        t.Add(i, 0.3 * env * std::sin(phase));
    }
    Rng rng(505);
    Biquad low = Biquad::Lowpass(300);
    for (long i = 0; i < Frames(0.15); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // The thud starts on the frame where the whistle stops at its loudest, so it covers the
        // abrupt end.
        t.Add(Frames(0.95) + i, low.Process(rng.Signed()) * std::exp(-time / 0.04) * 2.0);
    }
    AddMode(t, 0.95, 70, 0.5, 0.06, 0.15);
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.6);
    FadeEdges(b, 0.01, 0.03);
    return b;
}

// The blast: a sharp attack, a deep boom and crackling debris.
AudioBuffer Blast()
{
    const double length = 2.2;
    Track boom(static_cast<size_t>(Frames(length)), false);
    Track debris(static_cast<size_t>(Frames(length)), false);
    Rng rng(606);
    for (long i = 0; i < Frames(length); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        boom.Add(i, rng.Signed() * std::min(1.0, time / 0.004) * std::exp(-time / 0.35));
    }
    boom.Apply(Biquad::Lowpass(400));
    // Added after the low-pass, so the 48 Hz tone keeps its full strength.
    AddMode(boom, 0, 48, 0.9, 0.3, 1.5);
    double time = 0.05;
    while (time < 1.6) {
        const long s0 = Frames(time);
        const double amp = 0.4 * std::exp(-time / 0.6);
        for (long i = 0; i < Frames(0.006); ++i)
            debris.Add(s0 + i, rng.Signed() * amp);
        // Bursts start 10 to 69 milliseconds apart and last 6, so they never overlap. The
        // irregular spacing is what makes them sound like falling pieces.
        time += 0.01 + static_cast<double>(rng.Next() % 60) / 1000.0;
    }
    debris.Apply(Biquad::Highpass(1500));
    AudioBuffer b;
    b.channels = 2;
    b.samples.assign(static_cast<size_t>(Frames(length)) * 2, 0.0f);
    MixInto(b, boom, 1.6, 0.0);
    MixInto(b, debris, 0.8, 0.3);
    AddReverb(boom, b, 0.25, 0.7, 0.5);
    Normalize(b, 0.85);
    FadeEdges(b, 0.0005, 0.2);
    return b;
}

} // namespace

// Each file is encoded even if an earlier one failed, and the result tells whether all seven were
// written.
bool MakeRouletteSounds(const OutputDir& out)
{
    bool ok = WriteMp3(out.Prepare(MxRouletteRes::kSoundRouletteSpin), Spin(), 96);
    ok = WriteMp3(out.Prepare(MxRouletteRes::kSoundRouletteStop), Stop(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundQuestion), Question(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundRoulette), Fanfare(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRouletteRes::kSoundThunder), Thunder(), 128) && ok;
    ok = WriteMp3(out.Prepare(MxRouletteRes::kSoundBombDrop), BombDrop(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundBomb), Blast(), 128) && ok;
    return ok;
}

} // namespace assetgen
