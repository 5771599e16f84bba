/*
 * Hashes integer lattice points with the seed and blends between them, so the same seed and
 * position give the same value on every run.
 */
#include "core/Noise.h"

#include <cmath>

namespace assetgen {

double ValueNoise::Lattice(int32_t x, int32_t y) const
{
    // Unsigned arithmetic wraps, so negative coordinates hash without overflow.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + m_seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

double ValueNoise::At(double x, double y) const
{
    // Floor, not truncation, keeps cells continuous below zero: -0.3 lies in cell -1 at offset
    // 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::Fractal(double x, double y, int octaves, double persistence) const
{
    double sum = 0.0, norm = 0.0, amp = 1.0, freq = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * At(x * freq + i * 17.3, y * freq - i * 9.1);
        // Three octaves at persistence 0.5 sum to 1.75; octaves must be at least 1, or this stays
        // zero.
        norm += amp;
        amp *= persistence;
        freq *= 2.0;
    }
    return sum / norm;
}

} // namespace assetgen
