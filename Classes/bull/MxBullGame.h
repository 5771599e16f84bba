#pragma once

#include "bull/MxBullRule.h"
#include "core/MxTurnOrder.h"

#include <map>
#include <string>
#include <vector>

class MxSaveData;

// One piece of a seat.
struct stBullPiece
{
    int point = BULL_POINT_HOME;   // where it stands; 29 once it has left the board
    int settled = BULL_POINT_HOME; // where it last came to rest (equal to point between moves)
    bool arrived = false;
};

// What comes after a throw or a move.
enum class eBullNext
{
    THROW,     // the same seat throws (again)
    MOVE,      // the seat chooses a piece for a pending result
    PASS_TURN, // nothing left to do: the next seat's turn
    GAME_OVER
};

struct stBullThrowEvent
{
    int result = BULL_DO;
    bool oneMore = false; // yut or mo
    eBullNext next = eBullNext::THROW;
};

struct stBullMoveEvent
{
    int seat = -1;
    int index = -1;                // the piece chosen
    std::vector<int> together;     // indexes of the seat's pieces travelling with it
    std::vector<int> steps;        // points walked, in order; the last is where they settle
    int capturedSeat = -1;
    std::vector<int> captured;     // indexes of capturedSeat's pieces sent home
    bool arrived = false;          // the pieces left the board
    bool teamComplete = false;     // and with them the seat's last piece
    std::vector<int> newRanks;     // seats appended to the ranking by this move
    bool discarded = false;        // results left that no piece could use were dropped
    eBullNext next = eBullNext::PASS_TURN;
};

// A whole game of yut apart from the screen: the seats, their pieces, the results thrown and
// not yet used, the ranking and the turn counter. The scene only shows and animates it.
class MxBullGame
{
public:
    enum : int
    {
        SEAT_COUNT = 4,
        STATE_PLAY = 1,
        STATE_CPU = 2,
    };

    // A new game for one state per seat (0 none, 1 person, 2 computer); the first seat throws.
    void Start(const int* states);
    void Clear();

    // The seat on turn; -1 without seats.
    int GetTurnSeat() const;
    // A new turn for the seat on turn: one throw, nothing pending.
    void BeginTurn();
    // The next seat whose pieces are not all home gets the turn (BeginTurn follows).
    void PassTurn();

    bool CanThrow() const { return m_throwsLeft > 0 && !IsGameOver() && GetTurnSeat() >= 0; }
    // Applies a thrown result (0..5) for the seat on turn.
    stBullThrowEvent Throw(int result);

    // Points the piece may move to with the pending results (empty: it cannot move).
    std::vector<int> GetTargets(int seat, int index) const;
    // Moves a piece of the seat on turn to `target`; false (nothing changes) when no pending
    // result takes it there.
    bool Move(int index, int target, stBullMoveEvent& event);
    // The computer's choice for the seat on turn; false when nothing can move.
    bool GetComputerMove(int& index, int& target) const;

    bool IsGameOver() const;
    bool IsTeamArrived(int seat) const;
    bool HasPlayer(int seat) const { return m_order.HasPlayer(seat); }
    bool IsComputer(int seat) const { return m_order.IsComputer(seat); }
    std::vector<int> GetSeats() const { return m_order.GetSeats(); }
    const std::map<int, int>& GetPlayers() const { return m_order.GetPlayers(); }
    const MxTurnOrder& GetOrder() const { return m_order; }
    const stBullPiece& GetPiece(int seat, int index) const { return m_piece[Clamp(seat)][Clamp(index)]; }
    const std::vector<int>& GetPending() const { return m_pending; }
    const std::vector<int>& GetRanking() const { return m_rank; }
    unsigned int GetTurn() const { return m_order.GetTurn(); }
    int GetThrowsLeft() const { return m_throwsLeft; }

    // Where a piece is drawn, in design coordinates: its home place beside the board while at
    // home or arrived, else its point, shifted for every lower piece of its seat on that point.
    static void GetPiecePlace(int seat, int index, int point, int stackLevel, float& x, float& y);
    void GetPiecePlace(int seat, int index, float& x, float& y) const;
    static void GetSeatPlace(int seat, float& x, float& y);
    static void GetPointPlace(int point, float& x, float& y);

    // Saved keys "time", "turn", "unit", "rank".
    void Save(MxSaveData& data, const std::string& time) const;
    // Reads a whole saved game into a staging copy and replaces this game only when every key
    // checks out; otherwise `error` says why and this game is unchanged.
    bool Load(const MxSaveData& data, std::string& error);

    // Empty while the state is consistent, else what is broken (checked after every change in
    // debug builds).
    std::string FindBrokenInvariant() const;

private:
    static int Clamp(int k) { return k < 0 ? 0 : (k > 3 ? 3 : k); }
    std::vector<MxBullRule::stUnit> Snapshot() const;
    int StackLevel(int seat, int index) const;
    eBullNext GetNext() const;
    void AddRank(int seat, std::vector<int>& added);
    void Check() const;

    MxTurnOrder m_order{SEAT_COUNT, SEAT_COUNT};
    stBullPiece m_piece[SEAT_COUNT][BULL_PIECE_COUNT];
    std::vector<int> m_pending;
    std::vector<int> m_rank;
    int m_throwsLeft = 0;
};
