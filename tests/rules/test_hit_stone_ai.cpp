#include "hit_stone/MxHitStoneAi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace
{
using Rule = MxHitStoneRule;

stHitStoneAiBody At(float x, float y)
{
    stHitStoneAiBody body;
    body.x = x;
    body.y = y;
    body.inPlay = true;
    return body;
}

// Small and deterministic: the candidate list ends every search, never the clock.
MxHitStoneAi MakeAi(int level, uint32_t seed = 3u)
{
    MxHitStoneAi ai(level, seed);
    MxHitStoneAi::stLimits limits = ai.GetLimits();
    limits.timeMs = 60000;
    ai.SetLimits(limits);
    return ai;
}

stHitStoneAiPosition StartPosition()
{
    stHitStoneAiPosition position;
    for (int i = 0; i < Rule::STONE_COUNT; ++i)
    {
        const Rule::stPoint b = Rule::GetBlackStart(i);
        const Rule::stPoint w = Rule::GetWhiteStart(i);
        position.black[i] = At(b.x, b.y);
        position.white[i] = At(w.x, w.y);
    }
    return position;
}
} // namespace

// The last white stone stands in line with a black one near the edge: every level pushes it off
// and wins, the table turned or not, with an obstacle elsewhere.
TEST(HitStoneAi, PushesOffTheLastOpponentStoneWhenLinedUp)
{
    struct stCase
    {
        const char* name;
        int level;
        float rotation;
        int side;
    };
    const stCase cases[] = {
        {"easy, black", MxHitStoneAi::LEVEL_EASY, 0.0f, Rule::SIDE_BLACK},
        {"medium, white", MxHitStoneAi::LEVEL_MEDIUM, 0.0f, Rule::SIDE_WHITE},
        {"hard, turned table", MxHitStoneAi::LEVEL_HARD, 30.0f, Rule::SIDE_BLACK},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        stHitStoneAiPosition position;
        stHitStoneAiBody* own = c.side == Rule::SIDE_BLACK ? position.black : position.white;
        stHitStoneAiBody* other = c.side == Rule::SIDE_BLACK ? position.white : position.black;
        own[0] = At(0.0f, 150.0f);
        own[3] = At(-100.0f, -150.0f);
        other[2] = At(180.0f, 150.0f);
        position.obstacles[0] = At(0.0f, -20.0f);
        position.tableRotation = c.rotation;
        position.side = c.side;
        MxHitStoneAi ai = MakeAi(c.level);
        MxHitStoneAi::stLimits limits = ai.GetLimits();
        limits.weakShare = 0.0;
        ai.SetLimits(limits);
        const stHitStoneAiShot shot = ai.Search(position);
        ASSERT_TRUE(MxHitStoneAi::IsValidShot(position, shot));
        const stHitStoneAiOutcome outcome = MxHitStoneAi::Simulate(position, shot);
        EXPECT_EQ(outcome.result, c.side == Rule::SIDE_BLACK ? Rule::RESULT_BLACK : Rule::RESULT_WHITE);
    }
}

// Black's last stone sits by the edge behind a white one: a straight hard shot would follow it
// off. The computer keeps its stone on the table.
TEST(HitStoneAi, AvoidsPushingItsLastStoneOff)
{
    stHitStoneAiPosition position;
    position.black[1] = At(200.0f, 0.0f);
    position.white[0] = At(250.0f, 0.0f);
    position.white[4] = At(-200.0f, 200.0f);
    position.side = Rule::SIDE_BLACK;
    for (int level = MxHitStoneAi::LEVEL_MEDIUM; level <= MxHitStoneAi::LEVEL_HARD; ++level)
    {
        SCOPED_TRACE(level);
        MxHitStoneAi ai = MakeAi(level);
        const stHitStoneAiShot shot = ai.Search(position);
        ASSERT_TRUE(MxHitStoneAi::IsValidShot(position, shot));
        const stHitStoneAiOutcome outcome = MxHitStoneAi::Simulate(position, shot);
        EXPECT_EQ(outcome.blackInPlay, 1);
        EXPECT_GT(shot.score, -1000.0);
    }
}

TEST(HitStoneAi, SameSeedSameShotAndOnlyValidShots)
{
    const stHitStoneAiPosition start = StartPosition();
    MxHitStoneAi first = MakeAi(MxHitStoneAi::LEVEL_MEDIUM, 9u);
    MxHitStoneAi second = MakeAi(MxHitStoneAi::LEVEL_MEDIUM, 9u);
    const stHitStoneAiShot a = first.Search(start);
    const stHitStoneAiShot b = second.Search(start);
    EXPECT_EQ(a.stone, b.stone);
    EXPECT_FLOAT_EQ(a.dx, b.dx);
    EXPECT_FLOAT_EQ(a.dy, b.dy);
    EXPECT_FLOAT_EQ(a.strength, b.strength);

    // A short game at easy: every shot names an own stone in play and a usable strength.
    stHitStoneAiPosition position = start;
    MxHitStoneAi easy = MakeAi(MxHitStoneAi::LEVEL_EASY, 4u);
    for (int turn = 0; turn < 6; ++turn)
    {
        const stHitStoneAiShot shot = easy.Search(position);
        ASSERT_TRUE(MxHitStoneAi::IsValidShot(position, shot)) << "turn " << turn;
        const stHitStoneAiOutcome outcome = MxHitStoneAi::Simulate(position, shot);
        EXPECT_LE(outcome.blackInPlay + outcome.whiteInPlay, 10);
        if (outcome.result != Rule::NO_RESULT)
            break;
        position = outcome.after;
    }
    stHitStoneAiShot bad = a;
    bad.stone = 7;
    EXPECT_FALSE(MxHitStoneAi::IsValidShot(start, bad));
    bad = a;
    bad.strength = 3.5f;
    EXPECT_FALSE(MxHitStoneAi::IsValidShot(start, bad));
    bad = a;
    bad.dx = 2.0f;
    EXPECT_FALSE(MxHitStoneAi::IsValidShot(start, bad));
}

// The copy of the world follows the table's physics: a stone flicked alone slides the distance
// damping allows and stops; a stone flicked at full strength toward the edge leaves the table.
TEST(HitStoneAi, SimulationSlidesStopsAndTakesStonesOff)
{
    stHitStoneAiPosition position;
    position.black[0] = At(0.0f, 0.0f);
    position.white[0] = At(0.0f, 250.0f);
    stHitStoneAiShot shot;
    shot.stone = 0;
    shot.dx = 1.0f;
    shot.dy = 0.0f;
    shot.strength = 0.4f; // 200 units per second: damping stops it after about 200 units
    stHitStoneAiOutcome outcome = MxHitStoneAi::Simulate(position, shot);
    EXPECT_EQ(outcome.result, Rule::NO_RESULT);
    EXPECT_NEAR(outcome.after.black[0].x, 195.0f, 15.0f);
    EXPECT_NEAR(outcome.after.black[0].y, 0.0f, 0.5f);
    EXPECT_EQ(outcome.after.side, Rule::SIDE_WHITE);
    shot.strength = 3.0f;
    outcome = MxHitStoneAi::Simulate(position, shot);
    EXPECT_FALSE(outcome.after.black[0].inPlay);
    EXPECT_EQ(outcome.result, Rule::RESULT_WHITE);
}

TEST(HitStoneAi, CancelledSearchStillNamesAStone)
{
    std::atomic<bool> cancel{true};
    MxHitStoneAi ai = MakeAi(MxHitStoneAi::LEVEL_HARD);
    const stHitStoneAiShot shot = ai.Search(StartPosition(), &cancel);
    EXPECT_TRUE(shot.cancelled);
    EXPECT_TRUE(MxHitStoneAi::IsValidShot(StartPosition(), shot));
}

TEST(HitStoneAi, PositionFromTheSceneBodies)
{
    MxHitStoneHistory::stPose black[5];
    MxHitStoneHistory::stPose white[5];
    MxHitStoneHistory::stPose obstacles[5];
    for (int i = 0; i < 5; ++i)
    {
        black[i] = {512.0f - 200.0f, 300.0f - 200.0f + 100.0f * i, 0.0f};
        white[i] = {512.0f + 200.0f, 300.0f - 200.0f + 100.0f * i, 30.0f};
        obstacles[i] = {512.0f, 300.0f + 100.0f * i, 45.0f};
    }
    black[2] = {1024.0f + 1174.0f, 30.0f, 0.0f}; // parked: out of the game
    const MxHitStoneHistory::stElement record(black, white, obstacles);
    const stHitStoneAiPosition position =
        MxHitStoneAi::MakePosition(record, 512.0f, 300.0f, 0.0f, Rule::SHAPE_RECTANGLE, 2, Rule::SIDE_WHITE);
    EXPECT_EQ(position.side, Rule::SIDE_WHITE);
    EXPECT_EQ(position.obstacleShape, Rule::SHAPE_RECTANGLE);
    EXPECT_FLOAT_EQ(position.black[0].x, -200.0f);
    EXPECT_FLOAT_EQ(position.black[0].y, -200.0f);
    EXPECT_FALSE(position.black[2].inPlay);
    EXPECT_TRUE(position.white[4].inPlay);
    EXPECT_FLOAT_EQ(position.white[4].rotation, 30.0f);
    EXPECT_TRUE(position.obstacles[1].inPlay);
    EXPECT_FALSE(position.obstacles[2].inPlay) << "only the slots below the obstacle count stand";
    EXPECT_FALSE(position.obstacles[1].x != 0.0f);
}
