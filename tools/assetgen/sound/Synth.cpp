/*
 * Generates oscillator tones and filter coefficients one sample at a time, then turns mono tracks
 * into interleaved output through a reverb and a panner. Each filter factory returns a biquad with
 * cleared state, ready to be run over a track. The reverb feeds the send through a fresh bank of
 * delay lines per output channel. Both mixing functions add to the output rather than overwrite
 * it, so several tracks can be layered in one buffer.
 */
#include "sound/Synth.h"

#include <cmath>

namespace assetgen {

// Equal temperament around note 69: 69 gives 440 Hz, 81 gives 880 and 57 gives 220. Fractional
// notes work as detuning.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

SineOsc::SineOsc(double hz, double phase)
    : m_c(std::cos(phase)), m_s(std::sin(phase)), m_dc(std::cos(2 * M_PI * hz / kSampleRate)),
      m_ds(std::sin(2 * M_PI * hz / kSampleRate))
{
}

// Rounding in the repeated rotation slowly changes the length of the (cos, sin) vector, and with
// it the amplitude. Scaling back to unit length keeps the phase. The count must return to zero
// because Next() tests for equality with 4096.
void SineOsc::Renormalize()
{
    const double r = 1.0 / std::sqrt(m_c * m_c + m_s * m_s);
    m_c *= r;
    m_s *= r;
    m_count = 0;
}

double SoftSaw(double theta, int count, double weight)
{
    const double s1 = std::sin(theta), twoCos = 2 * std::cos(theta);
    double prev = 0, cur = s1, sum = 0, w = 1;
    for (int k = 1; k <= count; ++k) {
        sum += w * cur / k;
        // sin((k+1)θ) = 2cos(θ)·sin(kθ) - sin((k-1)θ), so each harmonic needs only the previous
        // two; prev starts at 0 because sin(0) is 0.
        const double next = twoCos * cur - prev;
        prev = cur;
        cur = next;
        w *= weight;
    }
    return sum;
}

namespace {

struct Coefficients {
    double w, cw, sw, alpha;
};

// Shared terms for the three filters; q must not be zero, since it divides.
Coefficients Prepare(double hz, double q)
{
    const double w = 2 * M_PI * hz / kSampleRate;
    return Coefficients{w, std::cos(w), std::sin(w), std::sin(w) / (2 * q)};
}

} // namespace

Biquad Biquad::Lowpass(double hz, double q)
{
    const Coefficients c = Prepare(hz, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    // Dividing everything by a0 lets Process() omit it. The gain at 0 Hz comes out as exactly 1.
    f.m_b0 = (1 - c.cw) / 2 / a0;
    f.m_b1 = (1 - c.cw) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2 * c.cw / a0;
    f.m_a2 = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::Highpass(double hz, double q)
{
    const Coefficients c = Prepare(hz, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.m_b0 = (1 + c.cw) / 2 / a0;
    f.m_b1 = -(1 + c.cw) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2 * c.cw / a0;
    f.m_a2 = (1 - c.alpha) / a0;
    return f;
}

Biquad Biquad::Bandpass(double hz, double q)
{
    const Coefficients c = Prepare(hz, q);
    const double a0 = 1 + c.alpha;
    Biquad f;
    f.m_b0 = c.alpha / a0;
    f.m_b1 = 0;
    f.m_b2 = -c.alpha / a0;
    f.m_a1 = -2 * c.cw / a0;
    f.m_a2 = (1 - c.alpha) / a0;
    return f;
}

namespace {

class Comb {
public:
    Comb(size_t length, double feedback, double damping) : m_buf(length, 0.0), m_feedback(feedback), m_damp(damping) {}
    double Process(double x)
    {
        const double y = m_buf[m_pos];
        // One-pole lowpass inside the feedback loop: damping 0 recirculates the echo unchanged,
        // while values nearer 1 dull it faster.
        m_store = y * (1 - m_damp) + m_store * m_damp;
        m_buf[m_pos] = x + m_store * m_feedback;
        m_pos = (m_pos + 1) % m_buf.size();
        return y;
    }

private:
    std::vector<double> m_buf;
    size_t m_pos = 0;
    double m_feedback, m_damp, m_store = 0;
};

class Allpass {
public:
    explicit Allpass(size_t length) : m_buf(length, 0.0) {}
    double Process(double x)
    {
        const double b = m_buf[m_pos];
        // With the 0.5 feedback below, a single 1 comes out as -1, then 1, 0.5, 0.25 at intervals
        // of the buffer length.
        const double y = -x + b;
        m_buf[m_pos] = x + b * 0.5;
        m_pos = (m_pos + 1) % m_buf.size();
        return y;
    }

private:
    std::vector<double> m_buf;
    size_t m_pos = 0;
};

class Room {
public:
    Room(int spread, double roomSize, double damping)
    {
        const size_t combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        for (size_t len : combs)
            m_combs.emplace_back(len + static_cast<size_t>(spread), roomSize, damping);
        const size_t allpasses[] = {556, 441, 341, 225};
        for (size_t len : allpasses)
            m_allpasses.emplace_back(len + static_cast<size_t>(spread));
    }
    double Process(double x)
    {
        // The combs run in parallel and are summed, then the allpasses run in series to thicken
        // the echoes.
        double sum = 0;
        for (Comb& c : m_combs)
            sum += c.Process(x * 0.015);
        for (Allpass& a : m_allpasses)
            sum = a.Process(sum);
        return sum;
    }

private:
    std::vector<Comb> m_combs;
    std::vector<Allpass> m_allpasses;
};

} // namespace

void AddReverb(const Track& send, AudioBuffer& out, double wet, double roomSize, double damping)
{
    const size_t frames = send.Frames();
    for (int ch = 0; ch < out.channels; ++ch) {
        // The second channel's delays are 23 samples longer, so left and right differ although the
        // send is mono.
        Room room(ch * 23, roomSize, damping);
        const std::vector<float>& in = send.Data();
        // Go round once first so a looping track's tail reaches its own start.
        if (send.Loop())
            for (float s : in)
                room.Process(s);
        for (size_t f = 0; f < frames && f < out.Frames(); ++f)
            out.samples[f * static_cast<size_t>(out.channels) + static_cast<size_t>(ch)] +=
                static_cast<float>(room.Process(in[f]) * wet);
    }
}

void MixInto(AudioBuffer& out, const Track& track, double gain, double pan)
{
    // Maps pan -1..1 to 0..π/2. At centre both gains equal `gain`; at -1 the left is about 1.414
    // times `gain` and the right is 0.
    const double angle = (pan + 1) * M_PI / 4;
    const double gl = std::cos(angle) * gain * M_SQRT2, gr = std::sin(angle) * gain * M_SQRT2;
    const std::vector<float>& in = track.Data();
    for (size_t f = 0; f < in.size() && f < out.Frames(); ++f) {
        if (out.channels == 1) {
            out.samples[f] += static_cast<float>(in[f] * gain);
        } else {
            out.samples[f * 2] += static_cast<float>(in[f] * gl);
            out.samples[f * 2 + 1] += static_cast<float>(in[f] * gr);
        }
    }
}

} // namespace assetgen
