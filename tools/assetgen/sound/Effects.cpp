// Short effects every board scene plays: button click, stone landing, refused touch, win.
#include "Generators.h"
#include "core/Random.h"
#include "sound/Synth.h"

#include <cmath>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

// Synthesises four short sounds with fixed random seeds and writes them out. Each builder adds
// partials or noise into non-looping tracks, so a sample added past the end is dropped and a track
// must be long enough for its last sound. The result becomes an AudioBuffer, is normalised, then
// gets its edges faded, and MakeSharedEffects hands it to a writer. Times are in seconds and are
// turned into frames here, with the fraction cut off.
long Frames(double seconds) { return static_cast<long>(seconds * kSampleRate); }

AudioBuffer ToMono(const Track& t)
{
    AudioBuffer b;
    b.channels = 1;
    b.samples = t.Data();
    return b;
}

// A decaying sine partial.
void AddMode(Track& t, double start, double hz, double amp, double decay, double length)
{
    const long s0 = Frames(start), n = Frames(length);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // `decay` is the time in seconds for the level to fall to about 37%. The sine starts at
        // zero, so the onset has no jump, but the end is a plain cut: `length` should be several
        // decays.
        t.Add(s0 + i, amp * std::exp(-time / decay) * std::sin(2 * M_PI * hz * time));
    }
}

// Soft, short click of a button: a filtered tick and a tiny body.
AudioBuffer Click()
{
    Track t(static_cast<size_t>(Frames(0.06)), false);
    Rng rng(11);
    Biquad band = Biquad::Bandpass(3200, 1.2);
    // By 12 ms the envelope is down to exp(-6.7), about 0.001, so stopping the noise here leaves
    // no audible step.
    for (long i = 0; i < Frames(0.012); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        t.Add(i, band.Process(rng.Signed()) * std::exp(-time / 0.0018) * 1.6);
    }
    AddMode(t, 0, 1850, 0.35, 0.006, 0.04);
    AddMode(t, 0, 420, 0.25, 0.010, 0.05);
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.45);
    FadeEdges(b, 0.0003, 0.01);
    return b;
}

// A slate stone landing on a wooden board: a hard clack and the ring of the board.
AudioBuffer Tock()
{
    Track t(static_cast<size_t>(Frames(0.26)), false);
    Rng rng(22);
    Biquad high = Biquad::Highpass(2500);
    for (long i = 0; i < Frames(0.004); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        t.Add(i, high.Process(rng.Signed()) * std::exp(-time / 0.0007) * 1.2);
    }
    struct Mode {
        double hz, amp, decay;
    };
    // The higher a mode, the faster it dies: 3930 Hz fades in 9 ms, 215 Hz in 70 ms.
    const Mode modes[] = {{1180, 1.0, 0.030}, {2470, 0.45, 0.016}, {3930, 0.25, 0.009},
                          {690, 0.55, 0.055}, {215, 0.35, 0.070}};
    // The ring starts 0.5 ms after the clack and ends at 0.2505 s, just inside the 0.26 s track.
    for (const Mode& m : modes)
        AddMode(t, 0.0005, m.hz, m.amp, m.decay, 0.25);
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.85);
    FadeEdges(b, 0.0002, 0.03);
    return b;
}

// A dull double buzz: the touch is not allowed.
AudioBuffer Lock()
{
    Track t(static_cast<size_t>(Frames(0.40)), false);
    for (int pulse = 0; pulse < 2; ++pulse) {
        // The pulses run from 0 to 0.13 s and from 0.17 to 0.30 s; the last 0.1 s is left for the
        // filter's tail.
        const long s0 = Frames(pulse * 0.17);
        const double len = 0.13;
        double phase = 0;
        for (long i = 0; i < Frames(len); ++i) {
            const double time = static_cast<double>(i) / kSampleRate;
            // The first pulse slides from 138 to 120 Hz, the second from 130 to 112 Hz.
            const double hz = 138 - 18 * time / len - pulse * 8;
            // Phase is summed in cycles because the pitch moves; sin(hz * time) would slide twice
            // as far.
            phase += hz / kSampleRate;
            // Band-limited saw from a few harmonics keeps it dull.
            double v = 0;
            for (int k = 1; k <= 9; ++k)
                v += std::sin(2 * M_PI * k * phase) / k * (k % 2 ? 1.0 : 0.6);
            const double env = std::min(1.0, time / 0.006) * std::min(1.0, (len - time) / 0.03);
            t.Add(s0 + i, v * env * 0.5);
        }
    }
    t.Apply(Biquad::Lowpass(1100, 0.9));
    AudioBuffer b = ToMono(t);
    Normalize(b, 0.7);
    FadeEdges(b, 0.001, 0.02);
    return b;
}

// A brass-like note: additive saw whose upper harmonics open with the attack.
void Brass(Track& t, double start, double midi, double length, double amp)
{
    const double hz = NoteHz(midi);
    // Caps the highest partial near 9 kHz: a 392 Hz note gets 22 harmonics.
    const int harmonics = static_cast<int>(9000 / hz);
    // The extra 0.25 s holds the release, which has fallen to about 3% by then.
    const long s0 = Frames(start), n = Frames(length + 0.25);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, time / 0.035);
        const double release = time < length ? 1.0 : std::exp(-(time - length) / 0.07);
        const double vibrato = 1.0 + 0.004 * std::sin(2 * M_PI * 5.5 * time) * std::min(1.0, time / 0.3);
        // Brightness climbs from 0.35 to about 0.96 at 50 ms and settles near 0.84. It stays below
        // 1.2, which keeps the SoftSaw weight under 1: about 0.63 at the onset, 0.82 when held.
        const double bright = 0.35 + 0.65 * std::min(1.0, time / 0.05) * (0.75 + 0.25 * std::exp(-time / 0.2));
        phase += hz * vibrato / kSampleRate;
        const double v = SoftSaw(2 * M_PI * phase, harmonics, std::exp(-(1.2 - bright) * 0.55));
        t.Add(s0 + i, v * amp * attack * release);
    }
}

AudioBuffer WinFanfare()
{
    // Must cover the latest layer, the cymbal, which ends at 1.06 + 1.8 = 2.86 s.
    const double total = 2.9;
    Track brass(static_cast<size_t>(Frames(total)), false);
    // Pick-up triplet, rising arpeggio, held major chord.
    Brass(brass, 0.00, 67, 0.09, 1.1);
    Brass(brass, 0.12, 67, 0.09, 1.1);
    Brass(brass, 0.24, 67, 0.09, 1.1);
    Brass(brass, 0.36, 72, 0.22, 1.3);
    Brass(brass, 0.62, 76, 0.18, 1.3);
    Brass(brass, 0.84, 79, 0.18, 1.4);
    for (double note : {72.0, 76.0, 79.0, 84.0})
        Brass(brass, 1.06, note, 1.25, 0.5);
    Brass(brass, 1.06, 60, 1.25, 0.4);

    Track sparkle(brass.Frames(), false);
    const double bells[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        const double hz = NoteHz(bells[i]);
        // The bells enter 60 ms apart, from 1.06 to 1.30 s. The second partial is no whole
        // multiple of the first, which makes the tone metallic, and it dies sooner.
        AddMode(sparkle, 1.06 + i * 0.06, hz, 0.35, 0.35, 1.2);
        AddMode(sparkle, 1.06 + i * 0.06, hz * 2.76, 0.08, 0.12, 0.6);
    }
    // Cymbal swell under the chord.
    Rng rng(33);
    Track cymbal(brass.Frames(), false);
    for (long i = 0; i < Frames(1.8); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        cymbal.Add(Frames(1.06) + i, rng.Signed() * std::exp(-time / 0.5) * 0.25);
    }
    cymbal.Apply(Biquad::Highpass(6000));

    AudioBuffer b;
    b.channels = 2;
    b.samples.assign(brass.Frames() * 2, 0.0f);
    MixInto(b, brass, 1.0, 0.0);
    MixInto(b, sparkle, 0.7, 0.25);
    MixInto(b, cymbal, 0.6, -0.2);
    // The cymbal is left out of the send and so stays dry. All tracks share the brass length, so
    // one index fits them.
    Track send(brass.Frames(), false);
    for (size_t f = 0; f < brass.Frames(); ++f)
        send.Data()[f] = brass.Data()[f] + sparkle.Data()[f] * 0.5f;
    AddReverb(send, b, 0.9, 0.8, 0.35);
    Normalize(b, 0.85);
    FadeEdges(b, 0.001, 0.3);
    return b;
}

} // namespace

bool MakeSharedEffects(const OutputDir& out)
{
    bool ok = WriteWav(out.Prepare(MxRes::kSoundClick), Click());
    // The write stands left of `&&`, so a failed earlier file doesn't stop the later ones; the
    // result is still false.
    ok = WriteWav(out.Prepare(MxRes::kSoundTock), Tock()) && ok;
    ok = WriteWav(out.Prepare(MxRes::kSoundLock), Lock()) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundWin), WinFanfare(), 128) && ok;
    return ok;
}

} // namespace assetgen
