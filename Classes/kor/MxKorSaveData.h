#pragma once

#include "kor/MxKorHistory.h"
#include "kor/MxKorRule.h"

#include <string>

class MxSaveData;

// A saved Korean chess game read whole and checked before it replaces the game in play: a
// 90-tile board of piece codes, each piece once at most, and a move list of the sides in turn
// (no two passes in a row) that, taken back from the last entry, finds each moved piece on its
// destination, its origin empty and the captured piece of the other side gone.
class MxKorSaveData
{
public:
    // A long game stays far below this; a larger list is damage.
    static constexpr size_t kMaxTurns = 4096;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    const MxKorRule& GetRule() const { return m_rule; }
    const MxKorHistory& GetHistory() const { return m_history; }

private:
    MxKorRule m_rule;
    MxKorHistory m_history;
};
