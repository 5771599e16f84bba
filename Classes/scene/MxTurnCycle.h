#pragma once

#include <functional>
#include <map>
#include <vector>

namespace eng {
class Node;
struct Vec2;
}

// The turn order of the party games: the table of active seats (seat -> state, ascending
// seat order), a turn counter that only grows, and the computer flag of every seat. A seat
// that is skipped keeps its place in the rotation.
class MxTurnCycle
{
public:
    enum : int
    {
        STATE_NONE = 0,
        STATE_PLAY = 1,
        STATE_CPU = 2,
    };

    // seats: how many seats the game has; maxSkip: how many more seats one advance may step
    // over (4, or 5 in snakes and ladders).
    MxTurnCycle(int seats, int maxSkip);

    // Rebuilds the table from one state per seat (entries 1 and 2 only) and sets the counter
    // to 0; missing states count as NONE.
    void SetStartPlayers(const int* states, int count);
    void Clear();
    // Enters one seat, as a loaded game does; false for a seat or state out of range.
    bool AddPlayer(int seat, int state);

    // The seat on turn, -1 with an empty table.
    int GetNowTurnPlayerIndex() const;
    // One turn on; then while `canPlay` refuses the seat on turn, up to maxSkip more.
    void Advance(const std::function<bool(int seat)>& canPlay);

    bool IsComputer(int seat) const;
    bool IsEmpty() const { return m_players.empty(); }
    bool HasPlayer(int seat) const { return m_players.count(seat) != 0; }
    int GetState(int seat) const;
    const std::map<int, int>& GetPlayers() const { return m_players; }
    std::vector<int> GetSeats() const;
    unsigned int GetTurn() const { return m_turn; }
    void SetTurn(unsigned int turn) { m_turn = turn; }
    int GetSeatCount() const { return static_cast<int>(m_computer.size()); }

    // The turn flag's slide: stopped, opaque at `from`, to `to` in `seconds`, a pause of
    // `delay`, then `done`.
    static void SlideFlag(eng::Node* flag, const eng::Vec2& from, const eng::Vec2& to, float seconds, float delay,
                          std::function<void()> done);

private:
    std::map<int, int> m_players;
    std::vector<bool> m_computer;
    unsigned int m_turn = 0;
    int m_maxSkip = 4;
};
