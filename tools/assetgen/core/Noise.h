#pragma once
// Smooth value noise for wood grain, clouds and other organic surfaces.
#include <cstdint>

namespace assetgen {

class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed) : m_seed(seed) {}

    // Smooth noise in [0, 1] at (x, y); lattice spacing 1.
    double At(double x, double y) const;
    // Sum of octaves, normalised to [0, 1].
    double Fractal(double x, double y, int octaves, double persistence = 0.5) const;

private:
    double Lattice(int32_t x, int32_t y) const;
    uint32_t m_seed;
};

} // namespace assetgen
