#pragma once

#include "core/MxTurnOrder.h"
#include "runman/MxRunmanRule.h"

#include <string>
#include <vector>

class MxSaveData;

// One seat of the wall race.
struct stRunmanSeat
{
    int position = 0;
    int start = 0;
    int goal = 0;
    int walls = 0;
};

// What a move did, for the scene to animate.
struct stRunmanEvent
{
    enum class Type
    {
        Refused,     // nothing changed
        ShutsOut,    // the wall fits but would cut a racing pawn off; nothing changed
        Stepped,     // the pawn moved to `cell`
        Arrived,     // the pawn moved to `cell`, a castle cell, and took place `rank`
        WallPut,     // the wall stands; `cells` are the four cells whose marks grew
    };
    Type type = Type::Refused;
    int seat = -1;
    int cell = -1;
    int rank = -1;
    std::vector<int> cells;
};

// The whole wall race as plain state: the board with its walls, the seats with their pawns
// and wall counts, the ranking and the turn order. Moves check the rules and return events;
// the scene only shows them.
class MxRunmanGame
{
public:
    enum : int
    {
        SEAT_COUNT = MxRunmanRule::SEAT_COUNT,
        WALLS_PER_SEAT = 10,
    };

    MxRunmanGame();

    // Empty table, every pawn on its corner, no walls.
    void Clear();
    // A new game with the seats whose state is 1 or 2; the first seat is on turn.
    void Start(const int* states);

    const MxRunmanRule& GetRule() const { return m_rule; }
    const MxTurnOrder& GetOrder() const { return m_order; }
    const stRunmanSeat& GetSeat(int seat) const;
    std::vector<int> GetSeats() const { return m_order.GetSeats(); }
    const std::vector<int>& GetRanking() const { return m_rank; }
    int GetNowTurnPlayerIndex() const { return m_order.GetNowTurnPlayerIndex(); }
    bool IsEmpty() const { return m_order.IsEmpty(); }
    bool IsComputer(int seat) const { return m_order.IsComputer(seat); }
    bool HasPlayer(int seat) const { return m_order.HasPlayer(seat); }

    bool IsArrived(int seat) const;
    // Fewer than two seats of the table are still racing (false with an empty table).
    bool IsGameOver() const;
    // The cells of the pawns still racing, in seat order.
    std::vector<int> GetRacingCells() const;
    // The cells the pawn on turn may step to, in the order up, down, left, right.
    std::vector<int> GetOfferedTiles() const;
    // Whether the seat on turn may choose a wall shape.
    bool CanPutWall() const;

    // The preview tests for the seat on turn: does the shape fit the grid lines, and would
    // every racing pawn keep a way to the castle with it? The board is not changed.
    bool IsEnableWall(const int* cells, int type) const;
    bool IsEnableWallPath(const int* cells, int type) const;

    // The pawn on turn steps to an offered cell; Refused otherwise or after the end.
    stRunmanEvent Step(int cell);
    // The seat on turn puts a wall; Refused when it does not fit or the seat has none left,
    // ShutsOut when it would cut a racing pawn off.
    stRunmanEvent PutWall(const int* cells, int type);
    // Ends the turn: the next seat still racing is on turn. False, with nothing changed, when
    // the race is over.
    bool FinishTurn();

    // The saved keys "turn", "unit", "rank" and "attr".
    void Save(MxSaveData& data) const;
    // Reads a saved game into a staging copy, checks it whole and only then replaces this
    // game; false with the reason, this game unchanged, for a damaged file.
    bool Load(const MxSaveData& data, std::string& error);

    // The state every move keeps: seats on the board with their fixed corners and goals, the
    // ranking equal to the pawns in the castle, walls marked on both sides of every walled
    // edge and drawable, and a way to the castle for every racing pawn. Empty when sound.
    std::string CheckInvariant() const;

private:
    void DebugCheck() const;

    MxRunmanRule m_rule;
    MxTurnOrder m_order{SEAT_COUNT, SEAT_COUNT};
    stRunmanSeat m_seat[SEAT_COUNT];
    std::vector<int> m_rank;
};
