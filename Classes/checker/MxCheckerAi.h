#pragma once

#include "checker/MxCheckerRule.h"
#include "core/MxAiLevel.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of checkers: an alpha-beta search weighing material (kings above pawns)
// and the pawns' advance. A move is a whole turn: the piece's tile, then every landing tile of
// its jump chain (or the one tile of a plain step). Plain class, run from any thread.
class MxCheckerAi
{
public:
    struct stMove
    {
        uint8_t count = 0; // tiles in `tile`: origin plus landings; 0 for no move (the turn is skipped)
        uint8_t tile[12] = {};
        bool operator==(const stMove& other) const;
    };

    MxCheckerAi();
    ~MxCheckerAi();

    // The board of `rule` with `nation` (UNIT_WHITE or UNIT_BLACK) to move. In the middle of a
    // jump chain `chainTile` is the jumping piece: the turn is its further jumps only.
    void SetPosition(const MxCheckerRule& rule, uint8_t nation, int chainTile = MxCheckerRule::NO_TILE);
    // A legal turn of the side to move; false when it cannot act (its turn is skipped) or the
    // game is over.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);
    // Whether the rule class accepts the turn step by step, the way the scene plays it (from
    // `chainTile` with a jump when a chain is under way).
    static bool IsLegal(const MxCheckerRule& rule, uint8_t nation, const stMove& move,
                        int chainTile = MxCheckerRule::NO_TILE);

private:
    struct stSearch;
    MxCheckerRule m_rule;
    uint8_t m_nation = MxCheckerRule::UNIT_BLACK;
    int m_chainTile = MxCheckerRule::NO_TILE;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
