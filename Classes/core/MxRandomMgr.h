#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

// Uniform random integers. Every draw seeds a fresh MT19937 from the seed source, which is
// the device's random source in the program and a seeded sequence under test.
class MxRandomMgr
{
public:
    using SeedSource = std::function<uint32_t()>;

    static MxRandomMgr* GetInstance();

    // Uniform in [a, b], both ends included.
    int GetValue(int a, int b);
    // Uniform in [a, b - 1].
    int GetValueUnder(int a, int b);

    // A generator for whole-list shuffles, seeded from the same source.
    std::mt19937 MakeGenerator();

    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        std::mt19937 generator = MakeGenerator();
        std::shuffle(items.begin(), items.end(), generator);
    }

    // Tests install a deterministic source; an empty function restores the device source.
    void SetSeedSource(SeedSource source);
    // Convenience for tests: seeds drawn from an MT19937 started at `seed`.
    void SetFixedSeed(uint32_t seed);

private:
    MxRandomMgr() = default;
    uint32_t NextSeed();

    SeedSource m_seedSource;
};
