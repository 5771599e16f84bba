#pragma once

#include "core/MxAiLevel.h"
#include "five/MxFiveRule.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of five in a row: an alpha-beta search over the most promising points
// (those that make or block the longest open lines), weighing threats and open lines. It
// keeps the rule's options: a double three forbidden for its colour is never played.
class MxFiveAi
{
public:
    MxFiveAi();
    ~MxFiveAi();

    // The board and options of `rule` with `colour` (UNIT_WHITE or UNIT_BLACK) to move.
    void SetPosition(const MxFiveRule& rule, uint8_t colour);
    // A legal point for the side to move; false when there is none or the game is decided.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, int& point);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, int& point);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);

private:
    struct stSearch;
    MxFiveRule m_rule;
    uint8_t m_colour = MxFiveRule::UNIT_BLACK;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
