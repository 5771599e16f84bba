#pragma once

#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"

#include <string>

class MxSaveData;

// A saved chess game read whole and checked before it replaces the game in play: a 64-tile
// board of piece codes, each piece once at most, and a move list of the sides in turn whose
// words name tiles, the mover's piece, a captured piece of the other side and an extra piece
// code. Taken back from the last entry, plain moves find their piece on the destination and the
// origin empty; the check stops at the first castling, capture in passing or promotion.
class MxUsaSaveData
{
public:
    // A long game stays far below this; a larger list is damage.
    static constexpr size_t kMaxTurns = 4096;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    const MxUsaRule& GetRule() const { return m_rule; }
    const MxUsaHistory& GetHistory() const { return m_history; }

private:
    MxUsaRule m_rule;
    MxUsaHistory m_history;
};
