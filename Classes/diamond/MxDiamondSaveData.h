#pragma once

#include "diamond/MxDiamondHistory.h"
#include "diamond/MxDiamondRule.h"

#include <string>

class MxSaveData;

// A saved diamond game read whole and checked before it replaces the game in play: a 49-cell
// board of piece codes, each piece once at most, and a move list of the sides in turn that,
// taken back from the last entry, finds each moved piece on its destination and its origin empty.
class MxDiamondSaveData
{
public:
    // A long game stays far below this; a larger list is damage.
    static constexpr size_t kMaxTurns = 4096;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    const MxDiamondRule& GetRule() const { return m_rule; }
    const MxDiamondHistory& GetHistory() const { return m_history; }

private:
    MxDiamondRule m_rule;
    MxDiamondHistory m_history;
};
