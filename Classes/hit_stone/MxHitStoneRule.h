#pragma once

#include <cstddef>
#include <cstdint>

// The stone-flicking rules that do not need the simulation: the obstacle settings, the table's
// geometry, start and obstacle places, turning steps, aiming and the end of the game. The
// bodies themselves live in the scene's physics world.
class MxHitStoneRule
{
public:
    enum : int
    {
        SHAPE_CIRCLE = 0,
        SHAPE_TRIANGLE = 1,
        SHAPE_RECTANGLE = 2,
        SHAPE_RANDOM = 3,
        SHAPE_COUNT = 3,
        MAX_BARRIER = 5,
        COUNT_RANDOM = 6,
        STONE_COUNT = 5,
        SIDE_BLACK = 0,
        SIDE_WHITE = 1,
        // Results of GetResult; NO_RESULT while both sides still have stones on the table.
        NO_RESULT = -1,
        RESULT_DRAW = 0,
        RESULT_WHITE = 1,
        RESULT_BLACK = 2,
    };

    static constexpr float kTableSide = 600.0f;
    static constexpr float kPickRadius = 24.0f;
    static constexpr int kRotationStep = 10;
    static constexpr float kArrowUnit = 64.0f;
    static constexpr float kMaxArrowScale = 3.0f;
    static constexpr float kShotSpeed = 500.0f;

    struct stPoint
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Leaves the obstacle settings as they are: a new game keeps the chosen obstacles.
    void Reset() {}

    int32_t GetBarrierType() const { return m_barrierType; }
    int32_t GetBarrierCount() const { return m_barrierCount; }
    void SetBarrierType(int32_t type) { m_barrierType = type; }
    void SetBarrierCount(int32_t count) { m_barrierCount = count; }

    // Whether `point` lies on the table centred on `centre` and turned clockwise by `rotation`
    // degrees.
    static bool IsOnTable(const stPoint& point, const stPoint& centre, float rotation);
    // Inside the unturned 600 x 600 square.
    static bool IsInTableRect(const stPoint& point, const stPoint& centre);
    // Start places and obstacle places, relative to the table's centre.
    static stPoint GetBlackStart(int index);
    static stPoint GetWhiteStart(int index);
    // The place of obstacle slot `slot` when `count` obstacles stand (even counts shift by 50).
    static stPoint GetBarrierPlace(int slot, int count);
    // `point` turned about `centre` by `radians` (counter-clockwise positive).
    static stPoint RotateAbout(const stPoint& point, const stPoint& centre, float radians);
    // The table's angle after one step, kept in 0..359.
    static int GetNextRotation(int rotation, bool plus);
    // 0 black for an even number of records, 1 white for an odd one.
    static int GetTurnSide(size_t records) { return (records % 2) == 1 ? SIDE_WHITE : SIDE_BLACK; }
    static int GetResult(int whiteOnTable, int blackOnTable);
    // The arrow's drawn rotation (degrees clockwise from up) for the shot direction S - T;
    // `previous` when the direction is undefined.
    static float GetAimRotation(float dx, float dy, float previous);
    // The arrow's scale, which is the strength of the shot, for a drag of `distance`.
    static float GetAimScale(float distance);

private:
    int32_t m_barrierType = SHAPE_CIRCLE;
    int32_t m_barrierCount = 0;
};
