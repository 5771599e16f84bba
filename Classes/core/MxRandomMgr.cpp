/*
 * Draws integers by seeding a new generator on each call, so results depend solely on the sequence
 * of seeds.
 */
#include "core/MxRandomMgr.h"

#include <algorithm>
#include <memory>

MxRandomMgr* MxRandomMgr::GetInstance()
{
    static MxRandomMgr g_MxRandomMgr;
    return &g_MxRandomMgr;
}

uint32_t MxRandomMgr::NextSeed()
{
    if (m_seedSource)
        return m_seedSource();
    std::random_device device;
    return device();
}

std::mt19937 MxRandomMgr::MakeGenerator()
{
    return std::mt19937(NextSeed());
}

int MxRandomMgr::GetValue(int a, int b)
{
    std::mt19937 generator = MakeGenerator();
    const uint32_t n = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    // The full int range wraps the unsigned count to 0, and every output then fits.
    if (n == 0)
        return static_cast<int>(static_cast<uint32_t>(a) + generator());
    // Rejection keeps every value equally likely.
    const uint32_t s = 4294967295u / n;
    // For a die, 1 to 6: s is 715827882, so outputs from 4294967292 up are redrawn and the rest
    // divide to 0..5.
    uint32_t output = generator();
    while (output >= s * n)
        output = generator();
    return static_cast<int>(static_cast<uint32_t>(a) + output / s);
}

int MxRandomMgr::GetValueUnder(int a, int b)
{
    return GetValue(a, b - 1);
}

void MxRandomMgr::SetSeedSource(SeedSource source)
{
    m_seedSource = std::move(source);
}

void MxRandomMgr::SetFixedSeed(uint32_t seed)
{
    auto sequence = std::make_shared<std::mt19937>(seed);
    // Copies of the lambda share one sequence through the shared_ptr.
    m_seedSource = [sequence]() { return static_cast<uint32_t>((*sequence)()); };
}
