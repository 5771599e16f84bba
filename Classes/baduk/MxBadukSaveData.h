#pragma once

#include "baduk/MxBadukHistory.h"

#include <string>

class MxSaveData;

// A saved Go game read whole and checked before it replaces the game in play: the rule option
// one the toggle offers, and a move list of the colours in turn, each entry "ko,colour,point,"
// with the ko point and the point on the board and exactly one board of 361 codes 0..2 after it.
class MxBadukSaveData
{
public:
    static constexpr size_t kMaxTurns = 2048;
    static constexpr int kRuleCount = 10;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    int GetRuleSetting() const { return m_ruleSetting; }
    const MxBadukHistory& GetHistory() const { return m_history; }

private:
    int m_ruleSetting = 0;
    MxBadukHistory m_history;
};
