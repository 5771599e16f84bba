#pragma once

#include "core/MxAiLevel.h"
#include "reversi/MxReversiRule.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of Reversi: an alpha-beta search over the rule's bit boards, weighing
// mobility, corners and, near the end, the stone count. Plain class, run from any thread:
// SetPosition, then Search (which reads only its own copy of the position).
class MxReversiAi
{
public:
    MxReversiAi();
    ~MxReversiAi();

    // The board of `rule` with `side` (white or black) to move.
    void SetPosition(const MxReversiRule& rule, uint8_t side);
    // A legal placement of the side to move in `tile`; false when it has none (it passes, or
    // the game is over) or the search was cancelled before any move was found.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, int& tile);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, int& tile);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);

private:
    struct stSearch;
    MxReversiRule m_rule;
    uint8_t m_side = MxReversiRule::UNIT_BLACK;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
