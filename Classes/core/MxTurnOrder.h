#pragma once

#include <functional>
#include <map>
#include <vector>

// The turn order of a party game as plain state: the table of active seats (seat -> state,
// ascending seat order) and a turn counter that only grows. A seat that is skipped keeps
// its place in the rotation. Game-state classes own one; the scenes only show it.
class MxTurnOrder
{
public:
    enum : int
    {
        STATE_NONE = 0,
        STATE_PLAY = 1,
        STATE_CPU = 2,
    };

    // seats: how many seats the game has; maxSkip: how many more seats one advance may step over.
    MxTurnOrder(int seats, int maxSkip) : m_seats(seats > 0 ? seats : 0), m_maxSkip(maxSkip) {}

    // Rebuilds the table from one state per seat (entries 1 and 2 only); the counter goes to 0.
    void SetStartPlayers(const int* states, int count);
    void Clear();
    // Enters one seat, as a loaded game does; false for a seat or state out of range.
    bool AddPlayer(int seat, int state);

    // The seat on turn, -1 with an empty table.
    int GetNowTurnPlayerIndex() const;
    // One turn on; then while `canPlay` refuses the seat on turn, up to maxSkip more.
    void Advance(const std::function<bool(int seat)>& canPlay);

    bool IsComputer(int seat) const { return GetState(seat) == STATE_CPU; }
    bool IsEmpty() const { return m_players.empty(); }
    bool HasPlayer(int seat) const { return m_players.count(seat) != 0; }
    int GetState(int seat) const;
    const std::map<int, int>& GetPlayers() const { return m_players; }
    std::vector<int> GetSeats() const;
    // Where the seat stands in the table (0 for the lowest active seat), -1 when absent.
    int GetPlace(int seat) const;
    unsigned int GetTurn() const { return m_turn; }
    void SetTurn(unsigned int turn) { m_turn = turn; }
    int GetSeatCount() const { return m_seats; }

    // Copies the table and the counter into a turn cycle kept elsewhere (one with Clear,
    // AddPlayer and SetTurn), so that it follows this order; with `seats` false only the counter.
    template <typename Cycle>
    void CopyTo(Cycle& cycle, bool seats) const
    {
        if (seats)
        {
            cycle.Clear();
            for (const auto& entry : m_players)
                cycle.AddPlayer(entry.first, entry.second);
        }
        cycle.SetTurn(m_turn);
    }

private:
    std::map<int, int> m_players;
    unsigned int m_turn = 0;
    int m_seats = 0;
    int m_maxSkip = 4;
};
