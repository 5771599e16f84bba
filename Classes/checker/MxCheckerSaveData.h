#pragma once

#include "checker/MxCheckerHistory.h"
#include "checker/MxCheckerRule.h"

#include <string>

class MxSaveData;

// A saved checkers game read whole and checked before it replaces the game in play: a 64-tile
// board of piece codes, each piece once at most, and a move list of the sides in turn that,
// taken back from the last entry, matches the board at every step (piece on the destination,
// origin empty, the captured piece of the other side gone, a crown shown). A continuation
// marker joins two jumps of one piece; last in the list, it is a chain under way whose piece
// can jump again.
class MxCheckerSaveData
{
public:
    // A long game with kings stays far below this; a larger list is damage.
    static constexpr size_t kMaxTurns = 8192;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    const MxCheckerRule& GetRule() const { return m_rule; }
    const MxCheckerHistory& GetHistory() const { return m_history; }

private:
    MxCheckerRule m_rule;
    MxCheckerHistory m_history;
};
