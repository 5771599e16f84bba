#pragma once

#include "five/MxFiveHistory.h"
#include "five/MxFiveRule.h"

#include <string>

class MxSaveData;

// A saved five-in-a-row game read whole and checked before it replaces the game in play: the
// four options 0 or 1, a 225-point board of codes 0..2, a move list of alternating colours from
// black on distinct points that is exactly the board, and no win before the last move.
class MxFiveSaveData
{
public:
    // Option keys in the order black double-three, black six, white double-three, white six.
    static const char* const kOptionKeys[4];

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    int GetOption(int index) const { return m_options[index]; }
    const MxFiveRule& GetRule() const { return m_rule; }
    const MxFiveHistory& GetHistory() const { return m_history; }
    // The colour that won with the last move, 0 while play goes on.
    uint8_t GetWinner() const { return m_rule.GetWinner(); }

private:
    int m_options[4] = {0, 0, 0, 0};
    MxFiveRule m_rule;
    MxFiveHistory m_history;
};
