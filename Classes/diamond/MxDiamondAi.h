#pragma once

#include "core/MxAiLevel.h"
#include "diamond/MxDiamondRule.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of the diamond game: an alpha-beta search over every step and jump chain,
// weighing each side's progress toward its home corner (the opposite triangle) and the pieces
// left behind.
class MxDiamondAi
{
public:
    struct stMove
    {
        uint8_t from = MX_DIAMOND_NO_CELL;
        uint8_t to = MX_DIAMOND_NO_CELL;
        bool operator==(const stMove& other) const { return from == other.from && to == other.to; }
    };

    MxDiamondAi();
    ~MxDiamondAi();

    // The board of `rule` with `nation` (MX_DIAMOND_BLACK or MX_DIAMOND_WHITE) to move.
    void SetPosition(const MxDiamondRule& rule, uint8_t nation);
    // A legal move of the side to move; false when it has none or the game is won.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);
    // How far the pieces of `nation` have come: the sum over them of cells advanced toward
    // their home corner (0 at the start, 80 when all are home).
    static int GetProgress(const MxDiamondRule& rule, uint8_t nation);

private:
    struct stSearch;
    MxDiamondRule m_rule;
    uint8_t m_nation = MX_DIAMOND_BLACK;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
