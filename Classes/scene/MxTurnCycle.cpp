#include "scene/MxTurnCycle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Node.h"

MxTurnCycle::MxTurnCycle(int seats, int maxSkip) : m_computer(static_cast<size_t>(seats > 0 ? seats : 0), false), m_maxSkip(maxSkip)
{
}

void MxTurnCycle::Clear()
{
    m_players.clear();
    m_computer.assign(m_computer.size(), false);
    m_turn = 0;
}

void MxTurnCycle::SetStartPlayers(const int* states, int count)
{
    Clear();
    if (!states)
        return;
    for (int seat = 0; seat < GetSeatCount() && seat < count; ++seat)
        AddPlayer(seat, states[seat]);
}

bool MxTurnCycle::AddPlayer(int seat, int state)
{
    if (seat < 0 || seat >= GetSeatCount() || (state != STATE_PLAY && state != STATE_CPU))
        return false;
    m_players[seat] = state;
    m_computer[static_cast<size_t>(seat)] = state == STATE_CPU;
    return true;
}

int MxTurnCycle::GetNowTurnPlayerIndex() const
{
    if (m_players.empty())
        return -1;
    if (m_turn == 0)
        return m_players.begin()->first;
    const size_t position = m_turn % m_players.size();
    size_t k = 0;
    for (const auto& entry : m_players)
        if (k++ == position)
            return entry.first;
    return -1;
}

void MxTurnCycle::Advance(const std::function<bool(int seat)>& canPlay)
{
    ++m_turn;
    for (int k = 0; k < m_maxSkip && canPlay && !canPlay(GetNowTurnPlayerIndex()); ++k)
        ++m_turn;
}

bool MxTurnCycle::IsComputer(int seat) const
{
    return seat >= 0 && seat < GetSeatCount() && m_computer[static_cast<size_t>(seat)];
}

int MxTurnCycle::GetState(int seat) const
{
    const auto found = m_players.find(seat);
    return found == m_players.end() ? STATE_NONE : found->second;
}

std::vector<int> MxTurnCycle::GetSeats() const
{
    std::vector<int> seats;
    for (const auto& entry : m_players)
        seats.push_back(entry.first);
    return seats;
}

void MxTurnCycle::SlideFlag(eng::Node* flag, const eng::Vec2& from, const eng::Vec2& to, float seconds, float delay,
                            std::function<void()> done)
{
    if (!flag)
        return;
    flag->stopAllActions();
    flag->setOpacity(255);
    flag->setPosition(from);
    flag->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, to), eng::DelayTime::create(delay),
                                          eng::CallFunc::create(std::move(done))));
}
