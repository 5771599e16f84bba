/*
 * Answers questions about the table from plain numbers: whether a point lies on the turned square,
 * where stones and obstacles stand, how the table turns, how a drag becomes an aim, and who has
 * won. The functions defined here keep no state, so the caller passes in centre, angle and stone
 * counts. Start and obstacle places are offsets from the table's centre, which the caller adds.
 */
#include "hit_stone/MxHitStoneRule.h"

#include <algorithm>
#include <cmath>

namespace {

const MxHitStoneRule::stPoint g_BlackPosition[MxHitStoneRule::STONE_COUNT] = {
    {-200.0f, -200.0f}, {-200.0f, -100.0f}, {-200.0f, 0.0f}, {-200.0f, 100.0f}, {-200.0f, 200.0f}};
const MxHitStoneRule::stPoint g_WhitePosition[MxHitStoneRule::STONE_COUNT] = {
    {200.0f, -200.0f}, {200.0f, -100.0f}, {200.0f, 0.0f}, {200.0f, 100.0f}, {200.0f, 200.0f}};
const MxHitStoneRule::stPoint g_BarrierPosition[MxHitStoneRule::MAX_BARRIER] = {
    {0.0f, 0.0f}, {0.0f, -100.0f}, {0.0f, 100.0f}, {0.0f, -200.0f}, {0.0f, 200.0f}};

const float kDegreeToRadian = 0.0174533f;
const float kRadianToDegree = 57.29578f;

int ClampIndex(int index, int count)
{
    return std::max(0, std::min(count - 1, index));
}

} // namespace

bool MxHitStoneRule::IsInTableRect(const stPoint& point, const stPoint& centre)
{
    const float half = kTableSide * 0.5f;
    return point.x >= centre.x - half && point.x <= centre.x + half && point.y >= centre.y - half &&
           point.y <= centre.y + half;
}

bool MxHitStoneRule::IsOnTable(const stPoint& point, const stPoint& centre, float rotation)
{
    // Undo the table's clockwise turn, then test against the square.
    return IsInTableRect(RotateAbout(point, centre, rotation * kDegreeToRadian), centre);
}

MxHitStoneRule::stPoint MxHitStoneRule::GetBlackStart(int index)
{
    return g_BlackPosition[ClampIndex(index, STONE_COUNT)];
}

MxHitStoneRule::stPoint MxHitStoneRule::GetWhiteStart(int index)
{
    return g_WhitePosition[ClampIndex(index, STONE_COUNT)];
}

MxHitStoneRule::stPoint MxHitStoneRule::GetBarrierPlace(int slot, int count)
{
    stPoint place = g_BarrierPosition[ClampIndex(slot, MAX_BARRIER)];
    // Half the spacing of 100 centres an even row: two obstacles stand at y 50 and -50, four at
    // 50, -50, 150 and -150.
    if (count % 2 == 0)
        place.y += 50.0f;
    return place;
}

MxHitStoneRule::stPoint MxHitStoneRule::RotateAbout(const stPoint& point, const stPoint& centre, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float x = point.x - centre.x;
    const float y = point.y - centre.y;
    return {centre.x + x * c - y * s, centre.y + x * s + y * c};
}

int MxHitStoneRule::GetNextRotation(int rotation, bool plus)
{
    // From 350 a step forward gives 360 and wraps to 0; from 0 a step back gives -10 and wraps to
    // 350.
    int next = rotation + (plus ? kRotationStep : -kRotationStep);
    if (next >= 360)
        next -= 360;
    if (next < 0)
        next += 360;
    return next;
}

int MxHitStoneRule::GetResult(int whiteOnTable, int blackOnTable)
{
    if (whiteOnTable == 0 && blackOnTable == 0)
        return RESULT_DRAW;
    if (whiteOnTable == 0)
        return RESULT_BLACK;
    if (blackOnTable == 0)
        return RESULT_WHITE;
    return NO_RESULT;
}

float MxHitStoneRule::GetAimRotation(float dx, float dy, float previous)
{
    if (dx == 0.0f && dy == 0.0f)
        return previous;
    if (dy == 0.0f)
        return dx > 0.0f ? 90.0f : -90.0f;
    // atan covers only -90 to 90, so downward directions are corrected below: (100, -100) gives
    // -45 and becomes 135, while (-100, -100) gives 45 and becomes 225.
    const float a = std::atan(dx / dy) * kRadianToDegree;
    if (dy < 0.0f && dx < 0.0f)
        return std::fabs(a) + 180.0f;
    if (dy < 0.0f)
        return 180.0f - std::fabs(a);
    return a;
}

float MxHitStoneRule::GetAimScale(float distance)
{
    // A drag of 96 gives 1.5; from 192 on the scale stays at 3.
    return std::min(std::max(distance, 0.0f) / kArrowUnit, kMaxArrowScale);
}
