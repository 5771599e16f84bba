// The board games' warning chime (check), the wooden knock of a capture and the short fanfare
// of a crowning.
#include "board/BoardSounds.h"

#include "core/Random.h"
#include "sound/Audio.h"
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

long Frames(double seconds) { return static_cast<long>(seconds * kSampleRate); }

// A decaying sine partial.
void AddPartial(Track& t, double start, double hz, double amp, double decay, double length)
{
    const long s0 = Frames(start), n = Frames(length);
    SineOsc osc(hz);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, time / 0.002);
        t.Add(s0 + i, amp * attack * std::exp(-time / decay) * osc.Next());
    }
}

// A struck bell: a few inharmonic partials over the fundamental.
void Bell(Track& t, double start, double midi, double amp)
{
    const double hz = NoteHz(midi);
    const struct {
        double ratio, amp, decay;
    } partials[] = {{1.0, 1.0, 0.45}, {2.0, 0.5, 0.30}, {2.76, 0.35, 0.18}, {5.4, 0.15, 0.08}, {0.5, 0.2, 0.5}};
    for (const auto& p : partials)
        AddPartial(t, start, hz * p.ratio, amp * p.amp, p.decay, 0.9);
}

AudioBuffer Stereo(const Track& dry, double wet, double room)
{
    AudioBuffer b;
    b.channels = 2;
    b.samples.assign(dry.Frames() * 2, 0.0f);
    MixInto(b, dry, 1.0, 0.0);
    AddReverb(dry, b, wet, room, 0.4);
    return b;
}

// Two quick high-low bell strokes, repeated: the general is attacked.
AudioBuffer Alert()
{
    Track t(static_cast<size_t>(Frames(1.1)), false);
    Bell(t, 0.00, 88, 0.9);
    Bell(t, 0.14, 83, 0.8);
    Bell(t, 0.30, 88, 0.7);
    Bell(t, 0.44, 83, 0.6);
    AudioBuffer b = Stereo(t, 0.35, 0.45);
    Normalize(b, 0.8);
    FadeEdges(b, 0.0005, 0.15);
    return b;
}

// A wooden piece slammed onto another: a noisy crack, a low thump and the hollow board.
AudioBuffer Punch()
{
    Track t(static_cast<size_t>(Frames(0.45)), false);
    Rng rng(4711);
    Biquad crack = Biquad::Bandpass(2200, 0.9);
    for (long i = 0; i < Frames(0.03); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        t.Add(i, crack.Process(rng.Signed()) * std::exp(-time / 0.004) * 1.8);
    }
    // The thump falls in pitch like a blow.
    double phase = 0;
    for (long i = 0; i < Frames(0.25); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double hz = 70 + 110 * std::exp(-time / 0.03);
        phase += hz / kSampleRate;
        t.Add(i, 1.2 * std::exp(-time / 0.06) * std::sin(2 * M_PI * phase));
    }
    const struct {
        double hz, amp, decay;
    } modes[] = {{420, 0.6, 0.05}, {910, 0.35, 0.03}, {1630, 0.2, 0.02}, {260, 0.4, 0.08}};
    for (const auto& m : modes)
        AddPartial(t, 0.001, m.hz, m.amp, m.decay, 0.35);
    t.Apply(Biquad::Lowpass(6000));
    AudioBuffer b = Stereo(t, 0.15, 0.3);
    Normalize(b, 0.9);
    FadeEdges(b, 0.0002, 0.05);
    return b;
}

// A bright brass-like note: soft saw whose brightness opens with the attack.
void Horn(Track& t, double start, double midi, double length, double amp)
{
    const double hz = NoteHz(midi);
    const int harmonics = std::max(1, static_cast<int>(8000 / hz));
    const long s0 = Frames(start), n = Frames(length + 0.2);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, time / 0.025);
        const double release = time < length ? 1.0 : std::exp(-(time - length) / 0.06);
        const double bright = std::min(1.0, time / 0.04);
        phase += hz / kSampleRate;
        t.Add(s0 + i, amp * attack * release * SoftSaw(2 * M_PI * phase, harmonics, 0.45 + 0.35 * bright));
    }
}

// Four rising notes and a held chord with a bell on top: a piece is crowned.
AudioBuffer Victory()
{
    Track t(static_cast<size_t>(Frames(1.6)), false);
    const double rise[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Horn(t, i * 0.11, rise[i], 0.09, 0.9);
    for (double note : {72.0, 76.0, 79.0, 84.0})
        Horn(t, 0.46, note, 0.7, 0.45);
    Bell(t, 0.46, 96, 0.35);
    t.Apply(Biquad::Lowpass(7000));
    AudioBuffer b = Stereo(t, 0.5, 0.6);
    Normalize(b, 0.85);
    FadeEdges(b, 0.001, 0.2);
    return b;
}

} // namespace

bool MakeBoardSounds(const OutputDir& out)
{
    bool ok = WriteMp3(out.Prepare(MxRes::kSoundAlert), Alert(), 128);
    ok = WriteMp3(out.Prepare(MxRes::kSoundPunch), Punch(), 128) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundVictory), Victory(), 128) && ok;
    return ok;
}

} // namespace assetgen
