/*
 * Synthesises four mono effects sample by sample and writes them as MP3 files. Each generator
 * takes a silent buffer from Make, fills it from formulas of the time t in seconds, and passes it
 * through Finish for its final level and edges. Nothing is shared between the effects: phases,
 * filter states and noise start afresh in each.
 */
#include "scenes/MarbleLandSounds.h"

#include "sound/Audio.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include "marble_land/MxMarbleLandResources.h"

namespace assetgen {

namespace {

AudioBuffer Make(double seconds)
{
    AudioBuffer b;
    b.channels = 1;
    b.samples.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    return b;
}

// Generators may mix at any convenient level, even above 1, because the final peak is set here.
AudioBuffer Finish(AudioBuffer b, double peak)
{
    Normalize(b, peak);
    FadeEdges(b, 0.003, 0.05);
    return b;
}

// Cheap noise that is the same on every run.
struct Noise
{
    uint32_t state = 22222u;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the result runs from -1 up to just below 1. The
        // low bits of such a generator repeat after short periods and would make poor noise.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// Two tones a fourth apart, switching twice a second, with a little vibrato.
AudioBuffer Alarm()
{
    AudioBuffer b = Make(2.0);
    double phase = 0.0;
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // At t = 0.3 the product is 1.2, cut to 1, which is odd and picks 660 Hz; each tone holds
        // for a quarter of a second.
        const double hz = (static_cast<int>(t * 4) % 2 ? 660.0 : 880.0) * (1.0 + 0.01 * std::sin(2 * M_PI * 6 * t));
        // Summing the phase step by step keeps the wave continuous when hz jumps; computing it as
        // hz times t would click at each switch.
        phase += 2 * M_PI * hz / kSampleRate;
        const double square = std::tanh(3.0 * std::sin(phase));
        b.samples[i] = static_cast<float>(0.6 * square);
    }
    return Finish(b, 0.7);
}

// Chugging bursts of filtered noise speeding up, then a two-note whistle.
AudioBuffer Train()
{
    AudioBuffer b = Make(2.2);
    Noise noise;
    double low = 0.0, phase1 = 0.0, phase2 = 0.0;
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rate = 3.0 + 2.5 * t;
        // The fraction of t * rate is the place within the current puff. As rate itself grows with
        // t, the puffs come at 3 + 5t a second: 3 at the start, 14 at the end.
        const double beat = std::fmod(t * rate, 1.0);
        const double env = std::exp(-beat * 9.0);
        low += 0.08 * (noise.Next() - low);
        double v = 2.5 * low * env;
        if (t > 1.2) {
            // The whistle swells over 0.1 s from 1.2 s and fades over the last 0.25 s.
            const double w = std::min(1.0, (t - 1.2) * 10) * std::min(1.0, (2.2 - t) * 4);
            phase1 += 2 * M_PI * 740.0 / kSampleRate;
            phase2 += 2 * M_PI * 932.0 / kSampleRate;
            v += 0.25 * w * (std::sin(phase1) + std::sin(phase2));
        }
        b.samples[i] = static_cast<float>(v);
    }
    return Finish(b, 0.7);
}

// A jet passing: broadband noise swelling and falling while its tone sweeps down.
AudioBuffer Airplane()
{
    AudioBuffer b = Make(2.5);
    Noise noise;
    double low = 0.0, band = 0.0;
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 1800.0 - 600.0 * t;
        const double f = 2 * std::sin(M_PI * hz / kSampleRate);
        // One step of a state-variable filter. The order matters: high uses the old low and band,
        // then low uses the new band. The 0.6 is the damping, and less of it would ring more.
        const double high = noise.Next() - low - 0.6 * band;
        band += f * high;
        low += f * band;
        const double env = std::sin(M_PI * t / 2.5);
        b.samples[i] = static_cast<float>((0.6 * band + 0.3 * low) * env * env);
    }
    return Finish(b, 0.6);
}

// Two bright bell partials, the second a fifth higher, as coins do.
AudioBuffer Coin()
{
    AudioBuffer b = Make(0.6);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (const auto& note : {std::pair<double, double>{0.0, 1976.0}, {0.08, 2637.0}})
            if (t >= note.first) {
                const double u = t - note.first;
                // Time u starts at 0 for each note, so its sines begin at zero without a click.
                // The 2.7 is not a whole multiple, which gives the metallic ring.
                v += std::exp(-u * 8.0) * (std::sin(2 * M_PI * note.second * u) + 0.3 * std::sin(2 * M_PI * note.second * 2.7 * u));
            }
        b.samples[i] = static_cast<float>(v);
    }
    return Finish(b, 0.7);
}

} // namespace

bool MakeMarbleLandSounds(const OutputDir& out)
{
    bool ok = WriteMp3(out.Prepare(MxMarbleLandRes::kSoundAlert2), Alarm(), 96);
    ok = WriteMp3(out.Prepare(MxMarbleLandRes::kSoundTrain), Train(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxMarbleLandRes::kSoundAirplane), Airplane(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxMarbleLandRes::kSoundCoin), Coin(), 96) && ok;
    return ok;
}

} // namespace assetgen
