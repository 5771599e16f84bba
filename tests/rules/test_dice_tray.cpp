// The main menu's dice tray: thrown from anywhere on it, the dice never leave the walls, never
// overlap, knock each other away and come to rest apart.

#include "core/MxDiceTray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using stPoint = MxDiceTray::stPoint;

const float kRadius = 40.0f;

float Distance(const stPoint& a, const stPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(MxDiceTrayTest, EverySampleKeepsTheDiceInsideAndApart)
{
    const MxDiceTray tray(82.0f, 80.0f, 300.0f, 300.0f, kRadius);
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> place(60.0f, 400.0f), push(-900.0f, 900.0f);
    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE(round);
        const int count = 1 + round % 5;
        std::vector<stPoint> velocities;
        for (int k = 0; k < count; ++k)
            velocities.push_back({push(random), push(random)});
        const MxDiceTray::stThrow thrown = tray.Throw({place(random), place(random)}, velocities);
        ASSERT_EQ(thrown.paths.size(), static_cast<size_t>(count));
        const size_t samples = thrown.paths[0].size();
        ASSERT_GT(samples, 1u);
        EXPECT_LE(thrown.seconds, MxDiceTray::kLongestSeconds);
        for (size_t s = 0; s < samples; ++s)
        {
            std::vector<stPoint> now;
            for (const auto& path : thrown.paths)
            {
                ASSERT_EQ(path.size(), samples);
                now.push_back(path[s]);
            }
            for (const stPoint& p : now)
            {
                ASSERT_GE(p.x, 82.0f + kRadius - 0.5f) << "sample " << s;
                ASSERT_LE(p.x, 382.0f - kRadius + 0.5f) << "sample " << s;
                ASSERT_GE(p.y, 80.0f + kRadius - 0.5f) << "sample " << s;
                ASSERT_LE(p.y, 380.0f - kRadius + 0.5f) << "sample " << s;
            }
            for (size_t i = 0; i < now.size(); ++i)
                for (size_t j = i + 1; j < now.size(); ++j)
                    ASSERT_GE(Distance(now[i], now[j]), 2.0f * kRadius - 2.0f) << "sample " << s;
        }
        std::vector<stPoint> rest;
        for (const auto& path : thrown.paths)
            rest.push_back(path.back());
        EXPECT_TRUE(tray.IsApart(rest));
    }
}

TEST(MxDiceTrayTest, DiceKnockEachOtherAndTheWalls)
{
    const MxDiceTray tray(0.0f, 0.0f, 400.0f, 200.0f, kRadius);
    // Two dice side by side, thrown at each other: each bounces back past where it started.
    const MxDiceTray::stThrow headOn = tray.Throw({200.0f, 100.0f}, {{-600.0f, 0.0f}, {600.0f, 0.0f}});
    const stPoint firstStart = headOn.paths[0].front(), secondStart = headOn.paths[1].front();
    ASSERT_LT(secondStart.x, firstStart.x) << "the ring puts the first die on the right";
    EXPECT_GT(headOn.paths[0].back().x, firstStart.x);
    EXPECT_LT(headOn.paths[1].back().x, secondStart.x);
    // One die thrown hard at the right wall comes back off it and rests inside.
    const MxDiceTray::stThrow wall = tray.Throw({300.0f, 100.0f}, {{1500.0f, 0.0f}});
    float nearest = 1e9f;
    for (const stPoint& p : wall.paths[0])
        nearest = std::min(nearest, 400.0f - p.x);
    EXPECT_LT(nearest, kRadius + 10.0f) << "it reached the wall (samples are 1/60 s apart)";
    EXPECT_LT(wall.paths[0].back().x, 400.0f - kRadius - 20.0f) << "and bounced off it";
    // Everything comes to rest well before the longest throw.
    EXPECT_LT(wall.seconds, MxDiceTray::kLongestSeconds);
    EXPECT_TRUE(tray.IsApart({headOn.paths[0].back(), headOn.paths[1].back()}));
}

} // namespace
