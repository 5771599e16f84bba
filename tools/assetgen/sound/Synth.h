#pragma once
// Building blocks for the synthesised sounds: filters, a reverb and note helpers.
#include "sound/Audio.h"

#include <cstddef>
#include <vector>

namespace assetgen {

double NoteHz(double midi);

// A sine oscillator by rotation: no sin() per sample.
class SineOsc {
public:
    explicit SineOsc(double hz, double phase = 0.0);
    double Next()
    {
        const double out = m_s;
        const double c = m_c * m_dc - m_s * m_ds;
        m_s = m_s * m_dc + m_c * m_ds;
        m_c = c;
        if (++m_count == 4096)
            Renormalize();
        return out;
    }

private:
    void Renormalize();
    double m_c, m_s, m_dc, m_ds;
    int m_count = 0;
};

// sum over k = 1..count of weight^(k-1) / k * sin(k * theta): a saw-like tone whose
// brightness falls with `weight`, by the Chebyshev recurrence.
double SoftSaw(double theta, int count, double weight);

// Transposed direct form II biquad (RBJ cookbook coefficients).
class Biquad {
public:
    static Biquad Lowpass(double hz, double q = 0.707);
    static Biquad Highpass(double hz, double q = 0.707);
    static Biquad Bandpass(double hz, double q);

    double Process(double x)
    {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// A mono track that wraps around its end when `loop` is set, so a note or a tail that
// runs past the end continues at the start.
class Track {
public:
    Track(size_t frames, bool loop) : m_data(frames, 0.0f), m_loop(loop) {}

    void Add(long frame, double value)
    {
        const long n = static_cast<long>(m_data.size());
        if (m_loop)
            frame = ((frame % n) + n) % n;
        else if (frame < 0 || frame >= n)
            return;
        m_data[static_cast<size_t>(frame)] += static_cast<float>(value);
    }
    std::vector<float>& Data() { return m_data; }
    const std::vector<float>& Data() const { return m_data; }
    size_t Frames() const { return m_data.size(); }
    bool Loop() const { return m_loop; }

    // Runs a filter over the track; a looping track is filtered twice round so the filter
    // state at the start matches the end.
    template <typename Filter> void Apply(Filter filter)
    {
        if (m_loop)
            for (float s : m_data)
                filter.Process(s);
        for (float& s : m_data)
            s = static_cast<float>(filter.Process(s));
    }

private:
    std::vector<float> m_data;
    bool m_loop;
};

// A small Schroeder/Moorer room: a mono send becomes a stereo wet signal mixed into `out`.
void AddReverb(const Track& send, AudioBuffer& out, double wet, double roomSize, double damping);

// Mixes a mono track into a stereo or mono buffer with a constant-power pan (-1 .. 1).
void MixInto(AudioBuffer& out, const Track& track, double gain, double pan);

} // namespace assetgen
