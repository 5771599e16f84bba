#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Throw results, by index (route table column, pending list, counters, saved game).
enum : int
{
    BULL_BACK_DO = 0,
    BULL_DO = 1,
    BULL_GAE = 2,
    BULL_GUL = 3,
    BULL_YUT = 4,
    BULL_MO = 5,
    BULL_RESULT_COUNT = 6
};

enum : int
{
    BULL_POINT_HOME = -1,     // a piece waiting beside the board
    BULL_POINT_ARRIVED = 29,  // a piece that has left the board
    BULL_POINT_COUNT = 30,    // points 0..28 on the board plus 29
    BULL_ROUTE_COLUMNS = 12,  // six destinations, then six alternatives
    BULL_PIECE_COUNT = 4      // pieces per seat
};

// Destination of every point for each result (columns 0..5), and the alternative list
// (columns 6..11, unused: -1). Row 29 is -1 throughout.
extern const int32_t g_BullPointInfo[BULL_POINT_COUNT][BULL_ROUTE_COLUMNS];

// Drawing place of every point relative to the visible centre (x right, y up).
extern const int g_BullPointPosition[BULL_POINT_COUNT][2];

// Throw results and routes of yut. The pieces themselves belong to the scene; the operations
// that need them take a snapshot of the pieces of the seats in the player table.
class MxBullRule
{
public:
    // What the computer and the move rules need to know of one piece.
    struct stUnit
    {
        int seat = 0;                  // 0..3
        int index = 0;                 // 0..3 within the seat
        int point = BULL_POINT_HOME;   // moving point
        int settled = BULL_POINT_HOME; // where it last came to rest
        bool arrived = false;
    };

    // Result index for the gauge percentage at release (0..100). The gauge only shifts which
    // draw gives which result; the odds are always 1, 3, 6, 4, 1, 1 in 16.
    int GetJockbo(int gauge);

    // Destinations of a point: -1 (home) gives 0..5; 0..29 its route-table row (entries
    // that are not -1); any other point appends nothing. Callers clear both vectors first.
    void GetMove(int point, std::vector<int>& destinations, std::vector<int>& alternatives);

    // Which of the four sticks land turned over for a result (stick 0 is the marked one).
    std::array<bool, 4> GetStickFace(int result);

    // Yut and mo give another throw in the same turn.
    static bool IsOneMoreTime(int result);

    // Points 5, 10 and 22 start a shortcut.
    static bool IsShortRoad(int point);

    // Destinations offered to a piece at `point` for the pending results, in pending order
    // (back-do is never offered from home).
    void GetMovableTarget(int point, const std::vector<int>& pending, std::vector<int>& targets);

    // Moving a piece at `point` to `target`: the steps to walk, stored last-step-first, and
    // the position in `pending` of the result it uses. False if no pending result offers
    // `target`; then nothing is written.
    bool GetMovePath(int point, int target, const std::vector<int>& pending,
                     std::vector<int>& path, int& pendingIndex);

    // A pending list that holds one back-do and nothing else, while the seat has no piece on
    // the board, cannot be used and is discarded (the turn passes).
    static bool IsUselessBackDo(const std::vector<int>& pending, bool unitInBoard);

    // Queries over the pieces of the seats in the player table.
    static bool IsExistOtherPlayer(const std::vector<stUnit>& units, int seat, int point);
    static bool IsExistSamePlayer(const std::vector<stUnit>& units, int seat, int point);
    static bool IsExistUnitInBoard(const std::vector<stUnit>& units, int seat);
    static bool IsTeamArrived(const std::vector<stUnit>& units, int seat);
    // Over when fewer than two seats still have a piece that has not arrived.
    static bool IsGameOver(const std::vector<stUnit>& units);

    // Positions in `units` of the other pieces of the mover's seat resting on its settled
    // point: they travel with it.
    static std::vector<int> GetMoveTogether(const std::vector<stUnit>& units, int mover);
    // Positions in `units` of the pieces sent home when the mover settles: every piece of the
    // first other seat found settled on the mover's point. Empty off the board (29).
    static std::vector<int> GetCaptureUnits(const std::vector<stUnit>& units, int mover);

    // The computer's move for `seat`: which piece (position in `units`) goes to which point.
    // False if no piece can use any pending result.
    bool GetAIMove(const std::vector<stUnit>& units, int seat, const std::vector<int>& pending,
                   int& unit, int& target);
};
