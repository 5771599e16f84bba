#pragma once

#include "core/MxAiLevel.h"
#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of chess as this system plays it: a move is legal when the piece's movable
// set has the target (the own king may be left attacked), and the game ends when a king is
// captured or mated. An alpha-beta search weighing material and mobility, with captures
// followed past the horizon. A pawn reaching its last row is promoted to a queen.
class MxUsaAi
{
public:
    struct stMove
    {
        uint8_t from = MX_USA_NO_TILE;
        uint8_t to = MX_USA_NO_TILE;
        uint8_t promotion = MX_USA_PROMOTE_QUEEN; // the choice to make when the pawn promotes
        bool operator==(const stMove& other) const { return from == other.from && to == other.to; }
    };

    MxUsaAi();
    ~MxUsaAi();

    // The board of `rule` with the side and pass tile the scene derives from the history.
    void SetPosition(const MxUsaRule& rule, const MxUsaHistory& history);
    // The same with both given: nation MX_USA_WHITE or MX_USA_BLACK, pass tile 255 for none.
    void SetPosition(const MxUsaRule& rule, uint8_t nation, uint8_t passTile);
    // A legal move of the side to move; false when it has none or a king is already gone.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);

private:
    struct stSearch;
    MxUsaRule m_rule;
    uint8_t m_nation = MX_USA_WHITE;
    uint8_t m_passTile = MX_USA_NO_TILE;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
