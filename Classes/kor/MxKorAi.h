#pragma once

#include "core/MxAiLevel.h"
#include "kor/MxKorHistory.h"
#include "kor/MxKorRule.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The computer side of Korean chess as this system plays it: a move is legal when the piece's
// movable set has the target, the game ends when a general is captured, and a side may pass
// (not twice in a row). An alpha-beta search weighing material and mobility, with captures
// followed past the horizon. It passes only when it has no move at all.
class MxKorAi
{
public:
    struct stMove
    {
        uint8_t from = 0; // both 0: a pass, as in the history
        uint8_t to = 0;
        bool IsPass() const { return from == to; }
        bool operator==(const stMove& other) const { return from == other.from && to == other.to; }
    };

    MxKorAi();
    ~MxKorAi();

    // The board of `rule` with the side to move and the pass rule taken from the history.
    void SetPosition(const MxKorRule& rule, const MxKorHistory& history);
    // The same with both given: nation MX_KOR_CHO or MX_KOR_HAN.
    void SetPosition(const MxKorRule& rule, uint8_t nation, bool passAllowed);
    // A legal move (or pass) of the side to move; false when it has neither or a general is gone.
    bool Search(MxAiLevel level, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    bool Search(const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel, stMove& move);
    const stMxAiResult& GetResult() const { return m_result; }
    static stMxAiLimits GetLimits(MxAiLevel level);

private:
    struct stSearch;
    MxKorRule m_rule;
    uint8_t m_nation = MX_KOR_CHO;
    bool m_passAllowed = true;
    stMxAiResult m_result;
    std::unique_ptr<stSearch> m_search;
};
