// The main menu's dice: the rattle of a throw and the dice settling on the felt.
#include "sound/DiceSounds.h"

#include "core/Random.h"
#include "sound/Synth.h"

#include <cmath>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

long Frames(double seconds) { return static_cast<long>(seconds * kSampleRate); }

// One die striking another or the table: a bright noise tick and a few short resonances of
// the plastic. `hardness` 0..1 shifts the ring upwards and shortens it.
void Clack(Track& t, Rng& rng, double start, double amp, double hardness)
{
    const long s0 = Frames(start);
    Biquad band = Biquad::Bandpass(2600 + 2400 * hardness, 1.4);
    for (long i = 0; i < Frames(0.006); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        t.Add(s0 + i, band.Process(rng.Signed()) * std::exp(-time / 0.0012) * amp * 1.4);
    }
    const double base = rng.Range(1900, 2500) * (0.8 + 0.5 * hardness);
    const double ratios[] = {1.0, 1.57, 2.31, 3.08};
    for (int k = 0; k < 4; ++k) {
        const double hz = base * ratios[k] * rng.Range(0.97, 1.03);
        const double decay = (0.018 - 0.008 * hardness) / (1.0 + k * 0.6);
        const double partial = amp * (0.5 / (1.0 + k));
        for (long i = 0; i < Frames(decay * 6); ++i) {
            const double time = static_cast<double>(i) / kSampleRate;
            t.Add(s0 + i, partial * std::exp(-time / decay) * std::sin(2 * M_PI * hz * time));
        }
    }
}

// A soft, low bump of a die on felt.
void Thud(Track& t, Rng& rng, double start, double amp)
{
    const long s0 = Frames(start);
    Biquad low = Biquad::Lowpass(700, 0.8);
    for (long i = 0; i < Frames(0.05); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double body = std::sin(2 * M_PI * 140 * time) * std::exp(-time / 0.018);
        t.Add(s0 + i, (body * 0.7 + low.Process(rng.Signed()) * 0.6 * std::exp(-time / 0.008)) * amp);
    }
}

AudioBuffer ToBuffer(Track& t, double peak)
{
    AudioBuffer b;
    b.channels = 1;
    b.samples = t.Data();
    Normalize(b, peak);
    FadeEdges(b, 0.0005, 0.04);
    return b;
}

// Dice shaken in a cupped hand, then let go with a short whoosh.
AudioBuffer Throw()
{
    Track t(static_cast<size_t>(Frames(0.75)), false);
    Rng rng(5150);
    double at = 0.01;
    for (int i = 0; i < 16; ++i) {
        // Bursts of knocks that speed up towards the release.
        Clack(t, rng, at, rng.Range(0.35, 0.8), rng.Range(0.1, 0.6));
        at += rng.Range(0.018, 0.045) * (1.0 - i * 0.03);
    }
    Biquad air = Biquad::Bandpass(900, 0.6);
    const long w0 = Frames(at);
    const long length = Frames(0.28);
    for (long i = 0; i < length && w0 + i < static_cast<long>(t.Frames()); ++i) {
        const double x = static_cast<double>(i) / length;
        t.Add(w0 + i, air.Process(rng.Signed()) * std::sin(M_PI * x) * 0.25);
    }
    return ToBuffer(t, 0.8);
}

// The dice hit the felt, bounce twice and knock against each other as they come to rest.
AudioBuffer Land()
{
    Track t(static_cast<size_t>(Frames(0.6)), false);
    Rng rng(6160);
    const double bounces[] = {0.0, 0.16, 0.27, 0.34};
    for (int b = 0; b < 4; ++b) {
        const double amp = 1.0 - b * 0.22;
        Thud(t, rng, bounces[b], amp);
        Clack(t, rng, bounces[b] + rng.Range(0.004, 0.012), amp * 0.45, 0.3);
    }
    for (int i = 0; i < 4; ++i)
        Clack(t, rng, 0.38 + i * rng.Range(0.02, 0.04), 0.25 - i * 0.05, 0.5);
    return ToBuffer(t, 0.8);
}

} // namespace

bool MakeDiceSounds(const OutputDir& out)
{
    bool ok = WriteMp3(out.Prepare(MxRes::kSoundDiceThrow), Throw(), 96);
    ok = WriteMp3(out.Prepare(MxRes::kSoundDiceEnd), Land(), 96) && ok;
    return ok;
}

} // namespace assetgen
