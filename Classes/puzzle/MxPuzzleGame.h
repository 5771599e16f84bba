#pragma once

#include "core/MxTurnOrder.h"
#include "puzzle/MxPuzzleRule.h"

#include <bitset>
#include <string>
#include <utility>
#include <vector>

class MxSaveData;

// What the start of a turn or a placement did, for the scene to show.
struct stPuzzleEvent
{
    enum class Type
    {
        None,    // nothing happened (no seat on turn, the game is over, or a refused placement)
        Waiting, // a person is on turn and has a shape that fits somewhere
        Passed,  // the seat on turn is out: nothing was placed
        Placed,  // `squares` took the seat's colour
    };
    Type type = Type::None;
    int seat = -1;
    int code = 0;
    std::vector<int> squares;
};

// The whole shape puzzle as plain state: the board, the seats with their out flags, the
// turn order, the turn time limit with the seconds left, and whether the hint was used.
// Turns and placements check the rules and return events; the scene only shows them.
class MxPuzzleGame
{
public:
    enum : int
    {
        SEAT_COUNT = MxPuzzleRule::SEAT_COUNT,
        TIME_STEP = 20, // seconds per step of the set-up dialog's turn-time index
        TIME_INDEX_COUNT = 7,
        MAP_COUNT = 3,
    };

    MxPuzzleGame();

    // A new game: the seats whose state is 1 or 2, a limit of 20 s per step of `timeIndex`
    // (0 for none), the board of `map`; the attach marks are built for the first seat.
    void Start(const int* states, int timeIndex, int map);

    const MxPuzzleRule& GetRule() const { return m_rule; }
    const MxTurnOrder& GetOrder() const { return m_order; }
    std::vector<int> GetSeats() const { return m_order.GetSeats(); }
    int GetNowTurnPlayerIndex() const { return m_order.GetNowTurnPlayerIndex(); }
    bool IsEmpty() const { return m_order.IsEmpty(); }
    bool IsComputer(int seat) const { return m_order.IsComputer(seat); }
    bool IsOut(int seat) const { return seat >= 0 && seat < SEAT_COUNT && m_out[seat]; }
    // The seat's squares on the board, its four start squares included.
    int GetScore(int seat) const;
    // (seat, score) of the table, highest first; equal scores keep seat order.
    std::vector<std::pair<int, int>> GetRanking() const { return m_rule.GetRankSeats(m_order.GetSeats()); }
    float GetTimeLimit() const { return m_limit; }
    float GetSecondsLeft() const { return m_left; }
    bool IsHintUsed() const { return m_hintUsed; }
    // Every seat of the table is out (true with an empty table).
    bool IsGameOver() const;

    // The placement test for the seat on turn (attach marks are kept for it).
    bool IsEnableUnit(const int* squares, int code) const { return m_rule.IsEnableUnit(squares, code); }

    // The seat's turn begins once its flag has arrived: the countdown starts and the seat is
    // tested. A computer places the first shape of the shuffled orientations that fits
    // (Placed) or goes out (Passed); a person either has a shape that fits (Waiting) or goes
    // out (Passed). A seat that is out stays out.
    stPuzzleEvent BeginTurn();
    // A person on turn puts `code` on the 16 box squares; None when the test fails.
    stPuzzleEvent Place(const int* squares, int code);
    // Marks the hint as used; for a person still in, finds a shape and place that fit.
    bool UseHint(int& code, int* squares);
    // Ends the turn: the next seat still in is on turn. False when the game is over; the
    // countdown then stops.
    bool FinishTurn();
    // Runs the turn countdown; true when the turn ran out and passed to the next seat.
    bool Tick(float seconds);

    // The saved keys "turn", "unit", "tile", "limit" and "horus".
    void Save(MxSaveData& data) const;
    // Reads a saved game into a staging copy, checks it whole and only then replaces this
    // game; false with the reason, this game unchanged, for a damaged file.
    bool Load(const MxSaveData& data, std::string& error);

    // The state every move keeps: values 0..5 only, the walls of the start unchanged, and
    // every seat's squares those it started with plus the squares of the shapes it put.
    // Empty when sound.
    std::string CheckInvariant() const;

private:
    void RenewAttach();
    void PutPiece(int seat, const int* squares, int code, stPuzzleEvent& event);
    std::vector<int> ShuffledCodes() const;
    // Takes the board as the game's start: its walls and every seat's squares.
    void KeepBase();
    void DebugCheck() const;

    MxPuzzleRule m_rule;
    MxTurnOrder m_order{SEAT_COUNT, SEAT_COUNT};
    std::vector<int> m_codes;
    bool m_out[SEAT_COUNT] = {};
    float m_limit = 0.0f;
    float m_left = 0.0f;
    bool m_hintUsed = false;
    // The walls and each seat's squares when the game began (or was loaded), and the squares
    // each seat put since.
    std::bitset<MxPuzzleRule::TILE_COUNT> m_walls;
    int m_baseCount[SEAT_COUNT] = {};
    int m_putCount[SEAT_COUNT] = {};
};
