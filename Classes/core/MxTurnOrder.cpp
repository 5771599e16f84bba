/*
 * Works out whose turn it is from a table of seats and a counter. SetStartPlayers or AddPlayer
 * fills the table, and Advance moves the counter. The seat on turn is derived from both on
 * request, so adding a seat in mid-game can shift the turn to another seat.
 */
#include "core/MxTurnOrder.h"

void MxTurnOrder::Clear()
{
    m_players.clear();
    m_turn = 0;
}

void MxTurnOrder::SetStartPlayers(const int* states, int count)
{
    Clear();
    if (!states)
        return;
    for (int seat = 0; seat < m_seats && seat < count; ++seat)
        AddPlayer(seat, states[seat]);
}

bool MxTurnOrder::AddPlayer(int seat, int state)
{
    if (seat < 0 || seat >= m_seats || (state != STATE_PLAY && state != STATE_CPU))
        return false;
    m_players[seat] = state;
    return true;
}

int MxTurnOrder::GetNowTurnPlayerIndex() const
{
    if (m_players.empty())
        return -1;
    if (m_turn == 0)
        return m_players.begin()->first;
    // With seats 0, 2 and 3, turn 4 gives 4 % 3 = 1, which is seat 2.
    const size_t position = m_turn % m_players.size();
    size_t k = 0;
    for (const auto& entry : m_players)
        if (k++ == position)
            return entry.first;
    return -1;
}

void MxTurnOrder::Advance(const std::function<bool(int seat)>& canPlay)
{
    ++m_turn;
    // After m_maxSkip extra steps the turn stays where it is, even on a refused seat; without the
    // limit a `canPlay` that refuses everyone would loop forever. On an empty table `canPlay` is
    // asked about -1.
    for (int k = 0; k < m_maxSkip && canPlay && !canPlay(GetNowTurnPlayerIndex()); ++k)
        ++m_turn;
}

int MxTurnOrder::GetState(int seat) const
{
    const auto found = m_players.find(seat);
    return found == m_players.end() ? STATE_NONE : found->second;
}

std::vector<int> MxTurnOrder::GetSeats() const
{
    std::vector<int> seats;
    for (const auto& entry : m_players)
        seats.push_back(entry.first);
    return seats;
}

int MxTurnOrder::GetPlace(int seat) const
{
    int place = 0;
    for (const auto& entry : m_players)
    {
        if (entry.first == seat)
            return place;
        ++place;
    }
    return -1;
}
