/*
 * Synthesises the pirate game's six effects and writes them as MP3 files. Helpers such as Clap,
 * Whoosh and Syllable mix one event into a Track at a given time, the effect functions arrange
 * these events, and ToBuffer turns the finished track into a levelled mono buffer. Random values
 * come from an Rng with a constant seed inside each effect, so an added or removed draw changes
 * the later sounds of that effect but not the other effects.
 */
#include "scenes/PirateSounds.h"

#include "core/Random.h"
#include "sound/Synth.h"

#include <cmath>
#include "core/MxSharedResources.h"
#include "pirate/MxPirateResources.h"

namespace assetgen {

namespace {

long Frames(double seconds) { return static_cast<long>(seconds * kSampleRate); }
double TimeOf(long frame) { return static_cast<double>(frame) / kSampleRate; }

// The data is labelled as one channel, so the track must be mono, as the tracks built here with
// false are.
AudioBuffer ToBuffer(Track& t, double peak)
{
    AudioBuffer b;
    b.channels = 1;
    b.samples = t.Data();
    Normalize(b, peak);
    FadeEdges(b, 0.002, 0.05);
    return b;
}

// One hand clap: a short band of noise with a quick second slap.
void Clap(Track& t, Rng& rng, double at, double amp)
{
    // Each clap draws its own centre frequency, so the hands in the crowd do not all sound alike.
    Biquad band = Biquad::Bandpass(rng.Range(1100, 1700), 1.1);
    const long s0 = Frames(at);
    for (long i = 0; i < Frames(0.09); ++i) {
        const double time = TimeOf(i);
        // The second term peaks 8 ms in and makes the double slap: the level is about 1.07 at the
        // start, 0.90 at 4 ms and 1.01 again at 8 ms.
        const double env = std::exp(-time / 0.012) + 0.5 * std::exp(-std::fabs(time - 0.008) / 0.004);
        t.Add(s0 + i, band.Process(rng.Signed()) * env * amp);
    }
}

// A small crowd clapping for a couple of seconds.
AudioBuffer Applause()
{
    Track t(static_cast<size_t>(Frames(2.2)), false);
    Rng rng(7301);
    for (int hands = 0; hands < 9; ++hands) {
        double at = rng.Range(0.0, 0.12);
        // Despite its name this is the gap between claps in seconds. Each step varies it by up to
        // a tenth, so a pair of hands at 0.2 claps again after 0.18 to 0.22 s and the crowd never
        // locks into one beat.
        const double rate = rng.Range(0.16, 0.24);
        while (at < 1.9) {
            // Full level until 1.4 s, then a straight fall to zero at 1.9 s; a clap at 1.65 s gets
            // half.
            const double fade = at < 1.4 ? 1.0 : (1.9 - at) / 0.5;
            Clap(t, rng, at, rng.Range(0.5, 1.0) * fade);
            at += rate * rng.Range(0.9, 1.1);
        }
    }
    return ToBuffer(t, 0.8);
}

// Air pushed aside: noise through a resonant filter whose pitch sweeps, under a swell.
void Whoosh(Track& t, Rng& rng, double at, double length, double fromHz, double toHz, double amp)
{
    const long s0 = Frames(at);
    const long n = Frames(length);
    // A state-variable band-pass, retuned every sample.
    double low = 0.0, band = 0.0;
    const double damping = 0.5;
    for (long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        const double hz = fromHz + (toHz - fromHz) * x;
        // Turns the wanted frequency into the filter's step. The filter state lives outside the
        // loop, so the sweep retunes a running filter without breaks.
        const double f = 2.0 * std::sin(M_PI * hz / kSampleRate);
        const double high = rng.Signed() - low - damping * band;
        band += f * high;
        low += f * band;
        // The squared sine starts and ends at zero, so a whoosh needs no other fade.
        t.Add(s0 + i, band * std::pow(std::sin(M_PI * x), 2.0) * amp);
    }
}

AudioBuffer Throw()
{
    Track t(static_cast<size_t>(Frames(0.7)), false);
    Rng rng(7302);
    Whoosh(t, rng, 0.0, 0.6, 300, 1400, 1.0);
    return ToBuffer(t, 0.75);
}

// A blade swished through the air and stuck into wood with a twang.
AudioBuffer Whick()
{
    Track t(static_cast<size_t>(Frames(0.7)), false);
    Rng rng(7303);
    Whoosh(t, rng, 0.0, 0.18, 900, 3000, 0.8);
    // The hit comes 10 ms before the swish ends at 0.18 s, when the swish has sunk to about 3
    // percent of its swell, so no gap is heard between the two.
    const long s0 = Frames(0.17);
    Biquad thud = Biquad::Lowpass(900, 0.9);
    for (long i = 0; i < Frames(0.5); ++i) {
        const double time = TimeOf(i);
        const double knock = std::sin(2 * M_PI * 180 * time) * std::exp(-time / 0.025);
        const double wood = thud.Process(rng.Signed()) * std::exp(-time / 0.01);
        // A slow 18 Hz wobble of the phase makes the blade quiver. Its 0.12 s decay outlasts the
        // knock (0.025 s) and the wood noise (0.01 s), so the twang is what remains.
        const double twang = std::sin(2 * M_PI * 1250 * time + 0.3 * std::sin(2 * M_PI * 18 * time)) *
                             std::exp(-time / 0.12) * 0.35;
        t.Add(s0 + i, knock * 0.9 + wood * 0.8 + twang);
    }
    return ToBuffer(t, 0.85);
}

// A voiced syllable: a buzzing glottal tone through two vowel formants.
void Syllable(Track& t, Rng& rng, double at, double length, double pitchFrom, double pitchTo, double f1, double f2,
              double amp)
{
    const long s0 = Frames(at);
    const long n = Frames(length);
    Biquad form1 = Biquad::Bandpass(f1, 5.0);
    Biquad form2 = Biquad::Bandpass(f2, 7.0);
    Biquad breath = Biquad::Bandpass(1800, 1.0);
    double phase = 0.0;
    for (long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        const double hz = pitchFrom + (pitchTo - pitchFrom) * x;
        phase += hz / kSampleRate;
        // The phase counts cycles and must stay in 0 to 1, because the pulse below compares it
        // with 0.12.
        phase -= std::floor(phase);
        // A short spike opens each cycle and falls from 1 to 0 over its first 12 percent: phase
        // 0.03 gives 0.75, phase 0.5 gives silence. The spike rate sets the pitch, while the fixed
        // formant filters keep the vowel the same as the pitch slides.
        const double pulse = phase < 0.12 ? 1.0 - phase / 0.12 : 0.0;
        const double env = std::min(1.0, x * 12.0) * std::pow(1.0 - x, 1.5);
        const double voice = form1.Process(pulse) * 1.6 + form2.Process(pulse) * 0.9;
        t.Add(s0 + i, (voice + breath.Process(rng.Signed()) * 0.08) * env * amp);
    }
}

// "Har har har!": a deep, falling laugh.
AudioBuffer Laugh()
{
    Track t(static_cast<size_t>(Frames(1.5)), false);
    Rng rng(7304);
    for (int i = 0; i < 5; ++i) {
        const double pitch = 150.0 - i * 9.0;
        // Syllables of 0.2 s start every 0.24 s, leaving 40 ms of silence between them. The base
        // pitch falls from 150 to 114 Hz and the level from 1.0 to 0.6; within the first syllable
        // the pitch slides from 162 to 135 Hz.
        Syllable(t, rng, 0.02 + i * 0.24, 0.2, pitch * 1.08, pitch * 0.9, 700, 1150, 1.0 - i * 0.1);
    }
    return ToBuffer(t, 0.8);
}

// Two gull cries over the sound of the sea.
AudioBuffer Seagull()
{
    Track t(static_cast<size_t>(Frames(1.8)), false);
    Rng rng(7305);
    Biquad surf = Biquad::Lowpass(500, 0.7);
    for (long i = 0; i < static_cast<long>(t.Frames()); ++i) {
        const double time = TimeOf(i);
        // The shift by a quarter turn makes the surf start at zero, peak at 0.9 s and return to
        // zero at 1.8 s, the length of the track.
        const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * time / 1.8 - M_PI / 2);
        t.Add(i, surf.Process(rng.Signed()) * 0.25 * swell);
    }
    const double cries[] = {0.1, 0.5, 0.75};
    for (double at : cries) {
        const long s0 = Frames(at);
        const long n = Frames(0.22);
        double phase = 0.0;
        for (long i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / n;
            // The cry jumps up and slides down, with a rough edge.
            const double hz = 1500.0 + 900.0 * std::sin(M_PI * std::min(1.0, x * 1.6)) - 500.0 * x;
            // The pitch starts at 1500 Hz, is near 2240 Hz at x = 0.31 and ends near 1000 Hz.
            phase += hz / kSampleRate;
            const double tone = std::sin(2 * M_PI * phase) + 0.35 * std::sin(4 * M_PI * phase) +
                                0.2 * std::sin(6 * M_PI * phase);
            const double env = std::min(1.0, x * 15.0) * std::pow(1.0 - x, 0.8);
            t.Add(s0 + i, tone * env * (0.55 + 0.1 * rng.Signed()));
        }
    }
    return ToBuffer(t, 0.7);
}

// A sad falling trombone: "wah wah wah waaah".
AudioBuffer Die()
{
    Track t(static_cast<size_t>(Frames(2.0)), false);
    Rng rng(7306);
    const double notes[] = {NoteHz(58), NoteHz(57), NoteHz(56), NoteHz(55)};
    double at = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double length = i < 3 ? 0.34 : 1.1;
        const long s0 = Frames(at);
        const long n = Frames(length);
        // A new filter and phase for each note keep the ringing of the last one out of the next
        // attack.
        Biquad mute = Biquad::Lowpass(1200, 2.0);
        double phase = 0.0;
        for (long k = 0; k < n; ++k) {
            const double x = static_cast<double>(k) / n;
            // The first three notes hold their pitch; the last sags by up to 8 percent with a 6 Hz
            // vibrato of 1.2 percent.
            const double bend = i < 3 ? 1.0 : 1.0 - 0.08 * x + 0.012 * std::sin(2 * M_PI * 6 * TimeOf(k));
            phase += notes[i] * bend / kSampleRate;
            const double tone = SoftSaw(2 * M_PI * phase, 10, 0.8);
            // The "wah" of a plunger mute opening.
            const double open = std::min(1.0, x * 4.0);
            const double env = std::min(1.0, x * 20.0) * std::pow(1.0 - x, 0.6);
            // As the mute opens over the first quarter of the note, the filtered tone grows from
            // 0.6 to full level and a little unfiltered brightness joins in.
            t.Add(s0 + k, (mute.Process(tone) * (0.6 + 0.4 * open) + tone * 0.15 * open) * env);
        }
        // The 0.04 s rest separates the notes, which start at 0, 0.38, 0.76 and 1.14 s.
        at += length + 0.04;
    }
    (void)rng;
    return ToBuffer(t, 0.8);
}

} // namespace

bool MakePirateSounds(const OutputDir& out)
{
    bool ok = WriteMp3(out.Prepare(MxPirateRes::kSoundClap), Applause(), 96);
    // Each write comes before && ok, so one failed file does not keep the others from being made.
    ok = WriteMp3(out.Prepare(MxRes::kSoundThrow), Throw(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxPirateRes::kSoundWhick), Whick(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxPirateRes::kSoundLaugh), Laugh(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundSeagull), Seagull(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxPirateRes::kSoundDie), Die(), 96) && ok;
    return ok;
}

} // namespace assetgen
