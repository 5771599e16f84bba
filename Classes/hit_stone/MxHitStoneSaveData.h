#pragma once

#include "hit_stone/MxHitStoneHistory.h"

#include <string>

class MxSaveData;

// A saved stone-flicking game read whole and checked before it replaces the game in play: the
// obstacle shape and count the toggles offer, a table rotation, who plays each side, and the
// current position and every turn's position as exactly fifteen "[x,y,rotation]" triples of
// whole numbers in range (no nan, inf or 1e999, no shortened list).
class MxHitStoneSaveData
{
public:
    static constexpr size_t kMaxTurns = 1024;
    // Coordinates stay near the screen; parked stones stand just beside the table.
    static constexpr long kMaxCoordinate = 100000;

    // False, with the key and reason in `error`, for any damage; this object is then unchanged.
    bool Read(const MxSaveData& data, std::string& error);

    // Exactly fifteen triples of whole numbers in range, nothing after them.
    static bool IsWholePosition(const std::string& text);

    int GetBarrierCount() const { return m_barrierCount; }
    int GetBarrierType() const { return m_barrierType; }
    const MxHitStoneHistory& GetHistory() const { return m_history; }

private:
    int m_barrierCount = 0;
    int m_barrierType = 0;
    MxHitStoneHistory m_history;
};
