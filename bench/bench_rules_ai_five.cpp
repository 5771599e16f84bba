#include "ai_match.h"
#include "five/MxFiveAi.h"
#include "five/MxFiveRule.h"

namespace
{
// Five in a row as the scene plays it: black first, a forbidden double three is refused,
// five (or six where allowed) wins, a full board is a draw.
struct FiveGame
{
    static constexpr int PLY_CAP = 225;
    MxFiveRule rule;
    uint8_t colour = MxFiveRule::UNIT_BLACK;
    int winner = -1;
    int stones = 0;
    MxFiveAi ai;

    void Reset(std::mt19937& random)
    {
        // One stone each near the centre, so games differ from the first move.
        for (int n = 0; n < 2; ++n)
        {
            int point;
            do
                point = static_cast<int>(5 + random() % 5 + 15 * (5 + random() % 5));
            while (rule.GetUnit(point) != 0);
            Place(point);
        }
    }
    int GetSideToMove() const { return colour == MxFiveRule::UNIT_BLACK ? 0 : 1; }
    bool IsOver(int& result)
    {
        result = winner;
        return winner >= 0 || stones >= MxFiveRule::POINT_COUNT;
    }
    bool Place(int point)
    {
        if (rule.GetUnit(point) != 0 || rule.IsExixt3x3(point, colour))
            return false;
        rule.SetUnit(point, colour);
        ++stones;
        if (rule.CheckWin(point))
            winner = GetSideToMove();
        colour = colour == MxFiveRule::UNIT_BLACK ? MxFiveRule::UNIT_WHITE : MxFiveRule::UNIT_BLACK;
        return true;
    }
    bool PlayRandom(std::mt19937& random)
    {
        for (int tries = 0; tries < 10000; ++tries)
            if (Place(static_cast<int>(random() % MxFiveRule::POINT_COUNT)))
                return true;
        return false;
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        int point = -1;
        ai.SetPosition(rule, colour);
        const bool found = ai.Search(level, seed, nullptr, point);
        result = ai.GetResult();
        return found && Place(point);
    }
    int Adjudicate() const { return -1; }
};

MX_AI_MATCHES(FiveGame, 10, 100)
} // namespace
