// "sound/nature.mp3": a calm pentatonic loop with pads, a kalimba melody, wind, a stream
// and a few birds. Everything is rendered round the loop (notes and echoes that run past
// the end continue at the start), so the file repeats without a seam.
#include "Generators.h"
#include "core/Random.h"
#include "sound/Synth.h"

#include <cmath>
#include <vector>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

// Renders an eight-bar loop of 32 beats, about 26.7 s. Each voice is added to its own looping
// track, and all tracks have the same length, so tails wrap to the start and the tracks can be
// mixed frame by frame. The chord table drives pads and bass and also steers the melody's
// downbeats. The dry tracks are mixed to stereo first, then a shared reverb send is added, and the
// level is set last. Random draws come from fixed seeds, so adding or reordering a draw changes
// what follows it.
constexpr double kBeat = 60.0 / 72.0; // 72 beats a minute
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

// Rounds from the absolute beat, so errors don't add up from note to note. Beat 3 falls at 2.5 s.
long AtBeat(double beat) { return std::lround(beat * kBeat * kSampleRate); }

// Both fields hold MIDI note numbers.
struct Chord {
    int bass;
    int pad[4];
};

// Cmaj9, Am7, Fmaj7, G6, Em7, Am9, Dm9, Gsus4: resolves back to C at the loop.
const Chord kChords[kBars] = {
    {48, {64, 67, 71, 74}}, {45, {64, 67, 69, 72}}, {41, {64, 65, 69, 72}}, {43, {62, 67, 71, 76}},
    {40, {62, 67, 71, 76}}, {45, {60, 64, 67, 71}}, {50, {65, 69, 72, 76}}, {43, {62, 65, 67, 72}},
};

// A four-beat note holds for 3.33 s and releases for 2.2 s more, so it overlaps the next chord;
// the last bar's release wraps into the first.
void Pad(Track& t, double startBeat, double lengthBeats, double midi, double amp)
{
    const double detune[3] = {-0.06, 0.0, 0.07};
    const double weights[3] = {1.0, 0.22, 0.06}; // fundamental and two soft overtones
    std::vector<SineOsc> partials;
    // Three detuned copies of three harmonics, stored copy by copy. The mixing loop relies on this
    // order: p % 3 picks the harmonic's weight, so p = 4 is the middle copy's octave at 0.22. The
    // differing phases keep the partials from starting in step.
    for (double d : detune)
        for (int k = 1; k <= 3; ++k)
            partials.emplace_back(NoteHz(midi + d) * k, d * 10 + k);
    const double len = lengthBeats * kBeat, attack = 1.4, release = 2.2;
    const long s0 = AtBeat(startBeat), n = std::lround((len + release) * kSampleRate);
    // One swell takes four beats, a whole bar, and the note number serves as its phase, so the
    // notes of a chord don't swell together.
    SineOsc swellOsc(1.0 / (kBeat * 4), midi);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, time / attack);
        // Smooths the linear ramp so that it starts and ends with zero slope.
        env = env * env * (3 - 2 * env);
        if (time > len)
            env *= std::exp(-(time - len) / (release / 3));
        double v = 0;
        for (size_t p = 0; p < partials.size(); ++p)
            v += partials[p].Next() * weights[p % 3];
        // Slow swell keeps the pad breathing.
        const double swell = 0.85 + 0.15 * swellOsc.Next();
        t.Add(s0 + i, v * amp * env * swell / 3);
    }
}

void Bass(Track& t, double startBeat, double midi, double amp)
{
    const double hz = NoteHz(midi);
    SineOsc fundamental(hz), octave(hz * 2);
    // After 2.6 s the level is about 6%. The next bass note may start earlier; the two simply add
    // up.
    const long s0 = AtBeat(startBeat), n = std::lround(2.6 * kSampleRate);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double env = std::min(1.0, time / 0.02) * std::exp(-time / 0.9);
        t.Add(s0 + i, amp * env * (fundamental.Next() + 0.25 * octave.Next()));
    }
}

// Kalimba: a bright tine partial over a warm fundamental, both ringing out.
void Kalimba(Track& t, double startBeat, double midi, double amp)
{
    const double hz = NoteHz(midi);
    SineOsc body(hz), tine(hz * 3.0), click(hz * 5.4);
    // Per-sample factors replace an exp() call for each sample: multiplied in 0.75 * kSampleRate
    // times, this one gives 1/e.
    const double bodyDecay = std::exp(-1.0 / (0.75 * kSampleRate));
    const double tineDecay = std::exp(-1.0 / (0.18 * kSampleRate));
    const double clickDecay = std::exp(-1.0 / (0.05 * kSampleRate));
    double eb = 1, et = 0.32, ec = 0.12;
    const long s0 = AtBeat(startBeat), n = std::lround(2.4 * kSampleRate);
    for (long i = 0; i < n; ++i) {
        const double attack = std::min(1.0, static_cast<double>(i) / (0.003 * kSampleRate));
        const double v = body.Next() * eb + tine.Next() * et + click.Next() * ec;
        eb *= bodyDecay;
        et *= tineDecay;
        ec *= clickDecay;
        t.Add(s0 + i, v * amp * attack);
    }
}

// Takes the generator by reference, so its draws move the caller's sequence on and each call
// sounds different.
void Bird(Track& t, long start, Rng& rng)
{
    const int chirps = rng.Int(2, 4);
    long pos = start;
    const double base = rng.Range(2800, 4200);
    for (int c = 0; c < chirps; ++c) {
        const double len = rng.Range(0.05, 0.09);
        // Even chirps rise by the drawn amount, odd ones fall by 0.6 of it: a draw of 1000 gives
        // +1000 or -600 Hz.
        const double sweep = rng.Range(600, 1400) * (c % 2 == 0 ? 1 : -0.6);
        double phase = 0;
        const long n = std::lround(len * kSampleRate);
        for (long i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / n;
            const double hz = base + sweep * x + 180 * std::sin(2 * M_PI * 30 * x * len);
            phase += hz / kSampleRate;
            // Squared below, this is zero at both ends of the chirp, so none begins or stops with
            // a click.
            const double env = std::sin(M_PI * x);
            t.Add(pos + i, std::sin(2 * M_PI * phase) * env * env * 0.5);
        }
        pos += n + std::lround(rng.Range(0.03, 0.08) * kSampleRate);
    }
}

} // namespace

bool MakeBackgroundMusic(const OutputDir& out)
{
    const size_t frames = static_cast<size_t>(AtBeat(kBars * kBeatsPerBar));
    Track pad(frames, true), bass(frames, true), melody(frames, true), wind(frames, true), stream(frames, true),
        birds(frames, true);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = kChords[bar];
        for (int note : ch.pad)
            Pad(pad, bar * kBeatsPerBar, kBeatsPerBar, note, 0.16);
        Bass(bass, bar * kBeatsPerBar, ch.bass, 0.32);
        // A quieter note an octave up, two and a half beats into the bar.
        Bass(bass, bar * kBeatsPerBar + 2.5, ch.bass + 12, 0.12);
    }

    // Melody: eighth notes on the C major pentatonic, leaning on the chord's tones,
    // thinning out towards the end of the loop.
    const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88};
    Rng rng(20240521);
    int index = 2;
    for (int bar = 0; bar < kBars; ++bar) {
        // The chance that a step after the first is played. At 0.55 a bar averages 1 + 7 * 0.55 =
        // 4.85 notes, in the last bar 2.75.
        const double density = bar == kBars - 1 ? 0.25 : (bar % 2 == 0 ? 0.55 : 0.42);
        for (int step = 0; step < kBeatsPerBar * 2; ++step) {
            // The first step always sounds and draws no number here, since the test stops at `step
            // != 0`.
            if (step != 0 && rng.Unit() > density)
                continue;
            // A random walk of up to two scale steps, clamped to the eight entries of `scale`.
            index = std::max(0, std::min(7, index + rng.Int(-2, 2)));
            int note = scale[index];
            // On the downbeat take the chord tone closest to the melody.
            if (step == 0) {
                // The pad's notes are tried one and two octaves up, and on a tie the first found
                // wins. In bar 1 a 74 becomes 76, from 64 + 12. `index` is left alone, so the walk
                // goes on from the unsnapped note.
                int best = note, bestDistance = 1000;
                for (int p : kChords[bar].pad)
                    for (int candidate : {p + 12, p + 24})
                        if (std::abs(candidate - note) < bestDistance) {
                            best = candidate;
                            bestDistance = std::abs(candidate - note);
                        }
                note = best;
            }
            // Off-beat eighths come 0.06 beat late, which is 50 ms.
            const double swing = (step % 2) ? 0.06 : 0.0;
            Kalimba(melody, bar * kBeatsPerBar + step * 0.5 + swing, note, step == 0 ? 0.3 : 0.22);
        }
    }

    // Wind and a distant stream: filtered noise with slow movement that repeats with the loop.
    Rng noise(7);
    const double loopSeconds = static_cast<double>(frames) / kSampleRate;
    for (size_t f = 0; f < frames; ++f) {
        const double time = static_cast<double>(f) / kSampleRate;
        // The sines make whole numbers of turns per loop (3 and 5 here, 37 and 53 below), so the
        // movement meets itself at the seam. Gust stays within 0.1 to 1.0, ripple within 0.2 to
        // 1.0.
        const double gust = 0.55 + 0.45 * std::sin(2 * M_PI * time * 3 / loopSeconds) *
                                       std::sin(2 * M_PI * time * 5 / loopSeconds + 1.0);
        wind.Data()[f] = static_cast<float>(noise.Signed() * gust);
        const double ripple = 0.6 + 0.4 * std::sin(2 * M_PI * time * 37 / loopSeconds) *
                                        std::sin(2 * M_PI * time * 53 / loopSeconds);
        stream.Data()[f] = static_cast<float>(noise.Signed() * ripple);
    }
    // Filtering must follow the fill, since Apply first runs the whole loop through to settle the
    // filter's state for the seam.
    wind.Apply(Biquad::Lowpass(420, 0.8));
    wind.Apply(Biquad::Highpass(60));
    stream.Apply(Biquad::Bandpass(2600, 0.7));
    stream.Apply(Biquad::Lowpass(5000));

    Rng birdRng(99);
    const double birdTimes[] = {3.1, 9.7, 15.2, 21.8};
    // Times are in seconds, each moved by up to 0.4 s either way.
    for (double bt : birdTimes)
        Bird(birds, std::lround((bt + birdRng.Range(-0.4, 0.4)) * kSampleRate), birdRng);

    AudioBuffer mix;
    mix.channels = 2;
    mix.samples.assign(frames * 2, 0.0f);
    MixInto(mix, pad, 0.9, 0.0);
    MixInto(mix, bass, 0.8, 0.0);
    MixInto(mix, melody, 0.75, 0.18);
    MixInto(mix, wind, 0.09, -0.3);
    MixInto(mix, stream, 0.022, 0.35);
    MixInto(mix, birds, 0.045, -0.5);
    // Pads go in at reduced level, the melody in full and birds faintly; bass, wind and stream
    // stay dry.
    Track send(frames, true);
    for (size_t f = 0; f < frames; ++f)
        send.Data()[f] = pad.Data()[f] * 0.4f + melody.Data()[f] + birds.Data()[f] * 0.05f;
    AddReverb(send, mix, 1.4, 0.86, 0.3);
    // Comes after the reverb so the wet sound counts towards the level. No edge fade follows: it
    // would leave a dip at each repeat.
    Normalize(mix, 0.72);
    return WriteMp3(out.Prepare(MxRes::kSoundNature), mix, 160);
}

} // namespace assetgen
