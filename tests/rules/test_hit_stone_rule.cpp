// Stone-flicking rules and history: table geometry, places, turning, aiming, results and
// the text form of a record.

#include "hit_stone/MxHitStoneHistory.h"
#include "hit_stone/MxHitStoneRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Rule = MxHitStoneRule;
using History = MxHitStoneHistory;

const Rule::stPoint kC{512.0f, 300.0f};

TEST(HitStoneRule, SettingsStartAtZeroAndSurviveReset)
{
    Rule rule;
    EXPECT_EQ(rule.GetBarrierType(), 0);
    EXPECT_EQ(rule.GetBarrierCount(), 0);
    rule.SetBarrierType(2);
    rule.SetBarrierCount(4);
    rule.Reset();
    EXPECT_EQ(rule.GetBarrierType(), 2);
    EXPECT_EQ(rule.GetBarrierCount(), 4);
}

// The square reaches 300 from its centre on each side, border included. Turned by 45 degrees, its
// corner lies 300 * sqrt(2), about 424, out along the axis, so a point 400 to the right is on. The
// offset (278, 270) is on at 0, but at 45 it lies (278 + 270) / sqrt(2), about 387, out towards a
// side, so it is off.
TEST(HitStoneRule, OnTableFollowsTheTurnedSquare)
{
    struct Case
    {
        Rule::stPoint p;
        float rotation;
        bool on;
    };
    const Case cases[] = {
        {{512.0f, 300.0f}, 0.0f, true},    {{812.0f, 600.0f}, 0.0f, true},  {{813.0f, 300.0f}, 0.0f, false},
        {{790.0f, 570.0f}, 0.0f, true},    {{790.0f, 570.0f}, 45.0f, false}, // a corner is cut off at 45
        {{512.0f + 400.0f, 300.0f}, 45.0f, true},                             // the corner now points right
        {{512.0f, 300.0f - 301.0f}, 90.0f, false}, {{512.0f, 300.0f - 299.0f}, 350.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rule::IsOnTable(c.p, kC, c.rotation), c.on) << c.p.x << "," << c.p.y << " @" << c.rotation;
}

TEST(HitStoneRule, StartAndObstaclePlaces)
{
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(Rule::GetBlackStart(i).x, -200.0f);
        EXPECT_FLOAT_EQ(Rule::GetWhiteStart(i).x, 200.0f);
        EXPECT_FLOAT_EQ(Rule::GetBlackStart(i).y, -200.0f + 100.0f * i);
    }
    // Odd counts use the places as they stand, even ones move them up by 50.
    const float odd[5] = {0.0f, -100.0f, 100.0f, -200.0f, 200.0f};
    // The slots start in the middle and alternate outwards, so a small count stays near the
    // centre. Adding 50 for an even count gives 50, -50, 150 and -150 for four obstacles, evenly
    // about 0.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(Rule::GetBarrierPlace(i, 3).y, odd[i]);
        EXPECT_FLOAT_EQ(Rule::GetBarrierPlace(i, 4).y, odd[i] + 50.0f);
        EXPECT_FLOAT_EQ(Rule::GetBarrierPlace(i, 1).x, 0.0f);
    }
    EXPECT_FLOAT_EQ(Rule::GetBarrierPlace(99, 1).y, 200.0f) << "out-of-range slots are clamped";
}

// One step is 10 degrees and the result stays below 360: 355 + 10 wraps to 5, 5 - 10 to 355, and
// 350 + 10 to 0, not 360.
TEST(HitStoneRule, TurningWrapsAndRotatesAboutTheCentre)
{
    EXPECT_EQ(Rule::GetNextRotation(355, true), 5);
    EXPECT_EQ(Rule::GetNextRotation(5, false), 355);
    EXPECT_EQ(Rule::GetNextRotation(350, true), 0);
    EXPECT_EQ(Rule::GetNextRotation(0, false), 350);
    // The offset (100, 0) turned by minus 90 degrees becomes (0, -100), hence (512, 200). The
    // tolerance is needed because a float quarter turn has no exact cosine of 0.
    const Rule::stPoint turned = Rule::RotateAbout({612.0f, 300.0f}, kC, -static_cast<float>(M_PI) / 2.0f);
    EXPECT_NEAR(turned.x, 512.0f, 1e-3);
    EXPECT_NEAR(turned.y, 200.0f, 1e-3) << "clockwise quarter turn of a point right of the centre";
}

TEST(HitStoneRule, AimRotationAndStrength)
{
    struct Case
    {
        float dx, dy, degrees;
    };
    // The expected angles fit 90 minus atan2(dy, dx) in degrees, so the result starts at -90 and
    // not at 0: (-10, 10) gives 90 - 135 = -45, and (-10, -10) gives 90 + 135 = 225.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f},   {10.0f, 10.0f, 45.0f},   {10.0f, 0.0f, 90.0f},  {10.0f, -10.0f, 135.0f},
        {0.0f, -10.0f, 180.0f}, {-10.0f, -10.0f, 225.0f}, {-10.0f, 0.0f, -90.0f}, {-10.0f, 10.0f, -45.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Rule::GetAimRotation(c.dx, c.dy, 7.0f), c.degrees, 1e-3) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(Rule::GetAimRotation(0.0f, 0.0f, 7.0f), 7.0f);
    // The length is divided by 64 and held between 0 and 3: 1000 would give 15.6 and is cut to 3.
    EXPECT_FLOAT_EQ(Rule::GetAimScale(64.0f), 1.0f);
    EXPECT_FLOAT_EQ(Rule::GetAimScale(1000.0f), 3.0f);
    EXPECT_FLOAT_EQ(Rule::GetAimScale(-5.0f), 0.0f);
}

TEST(HitStoneRule, TurnsAndResults)
{
    EXPECT_EQ(Rule::GetTurnSide(0), Rule::SIDE_BLACK);
    EXPECT_EQ(Rule::GetTurnSide(1), Rule::SIDE_WHITE);
    EXPECT_EQ(Rule::GetTurnSide(2), Rule::SIDE_BLACK);
    // The order of the counts matters: with just the first at 0 black wins, with just the second
    // at 0 white wins.
    EXPECT_EQ(Rule::GetResult(0, 0), Rule::RESULT_DRAW);
    EXPECT_EQ(Rule::GetResult(0, 3), Rule::RESULT_BLACK);
    EXPECT_EQ(Rule::GetResult(2, 0), Rule::RESULT_WHITE);
    EXPECT_EQ(Rule::GetResult(1, 1), Rule::NO_RESULT);
}

History::stElement Sample()
{
    History::stPose black[5], white[5], barriers[5];
    for (int i = 0; i < 5; ++i)
    {
        black[i] = {312.7f, 100.2f + 100.0f * i, 0.0f};
        white[i] = {712.0f, 100.0f + 100.0f * i, 30.9f};
        barriers[i] = {-5.5f, 2000.0f + i, -370.0f};
    }
    return History::stElement(black, white, barriers);
}

TEST(HitStoneHistory, TextFormTruncatesAndRoundTrips)
{
    const History::stElement element = Sample();
    const std::string text = History::GetElementString(element);
    // The text interleaves the groups, black 0, white 0, obstacle 0, then black 1, although the
    // element stores five of one group after another. The rfind at position 0 tests how the text
    // begins.
    EXPECT_EQ(text.rfind("[312,100,0][712,100,30][-5,2000,-370][312,200,0]", 0), 0u) << text;
    const History::stElement back = History::GetElementFromString(text.c_str());
    for (int i = 0; i < History::BODY_COUNT; ++i)
    {
        EXPECT_FLOAT_EQ(back.positions[i].x, std::trunc(element.positions[i].x));
        EXPECT_FLOAT_EQ(back.positions[i].y, std::trunc(element.positions[i].y));
        EXPECT_EQ(back.rotations[i], element.rotations[i]);
    }
    EXPECT_EQ(History::GetElementString(back), text);
}

// Reading stops at the first bad triple and keeps the whole ones before it. A triple is taken
// whole or not at all: the cut text ends in [712, yet that x must stay 0.
TEST(HitStoneHistory, BadTextLeavesUnreadFieldsZero)
{
    const std::string good = History::GetElementString(Sample());
    struct Case
    {
        const char* name;
        std::string text;
        int triplesRead;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"garbage", "hello", 0},
        {"cut in the second triple", good.substr(0, good.find(']') + 5), 1},
        {"not a number", "[1,2,3][x,2,3]", 1},
        {"not finite", "[1,2,3][nan,2,3]", 1},
        {"huge", "[1,2,3][1e30,2,3]", 1},
        {"overflowing rotation", "[1,2,3][1,2,99999999999999]", 1},
        {"floats read", "[1.5,2.25,3]", 1},
        {"blanks before numbers", "[ 1, 2, 3][4,5,6]", 2},
    };
    for (const Case& c : cases)
    {
        const History::stElement e = History::GetElementFromString(c.text.c_str());
        // Triple t holds black t/3, white t/3 or obstacle t/3.
        auto body = [](int t) { return (t % 3) * 5 + t / 3; };
        // The index formula undoes the interleaving: triple 1 gives 1 * 5 + 0 = 5, the first white
        // stone, and triple 3 gives 0 + 1 = 1, the second black one.
        for (int t = c.triplesRead; t < 15; ++t)
        {
            EXPECT_EQ(e.positions[body(t)].x, 0.0f) << c.name << " triple " << t;
            EXPECT_EQ(e.rotations[body(t)], 0) << c.name << " triple " << t;
        }
        if (c.triplesRead > 0)
        {
            EXPECT_NE(e.positions[0].x, 0.0f) << c.name;
        }
    }
    EXPECT_FLOAT_EQ(History::GetElementFromString("[1.5,2.25,3]").positions[0].y, 2.25f);
    const History::stElement none = History::GetElementFromString(nullptr);
    EXPECT_EQ(none.positions[14].y, 0.0f);
}

TEST(HitStoneHistory, PushPopAndLookups)
{
    History history;
    // Filled beforehand so that a failed pop that touched it would show.
    History::stElement out = Sample();
    EXPECT_FALSE(history.PopBackTurn(out));
    EXPECT_EQ(out.rotations[5], 30) << "left alone";
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
    EXPECT_EQ(history.GetTurnElement(0), nullptr);
    EXPECT_EQ(history.GetTurnString(0), "");

    EXPECT_TRUE(history.PushBackTurn(Sample()));
    // A text that holds one triple of the fifteen is still accepted as a turn.
    EXPECT_TRUE(history.PushBackTurn("[1,2,3]"));
    ASSERT_EQ(history.GetCount(), 2u);
    EXPECT_FLOAT_EQ(history.GetLastTurnElement()->positions[0].x, 1.0f);
    EXPECT_EQ(history.GetTurnString(0), History::GetElementString(Sample()));

    History::stElement popped;
    EXPECT_TRUE(history.PopBackTurn(popped));
    EXPECT_EQ(popped.rotations[0], 3);
    EXPECT_EQ(history.GetCount(), 1u);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0u);
}

} // namespace
