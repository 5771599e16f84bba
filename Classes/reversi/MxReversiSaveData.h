#pragma once

#include "reversi/MxReversiHistory.h"
#include "reversi/MxReversiRule.h"

#include <string>

class MxSaveData;

// A saved Reversi game read whole and checked before it replaces the game in play: a 64-tile
// board of codes 0..2 and a placement list that, played from the start position, is legal
// move by move, follows the turn (a side without a placement passes) and gives that board.
// A board without placements (a set-up position) needs only its codes.
class MxReversiSaveData
{
public:
    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    const MxReversiRule& GetRule() const { return m_rule; }
    const MxReversiHistory& GetHistory() const { return m_history; }

private:
    MxReversiRule m_rule;
    MxReversiHistory m_history;
};
