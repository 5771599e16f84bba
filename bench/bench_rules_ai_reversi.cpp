/*
 * Adapts reversi to RunMatches and registers its three matches. Place is the single way onto the
 * board: it checks the tile, places the unit and asks the rule who moves next. Skipped turns are
 * therefore settled inside the rule and cost no ply, and a side of 0 means that the game is over.
 */
#include "ai_match.h"
#include "reversi/MxReversiAi.h"
#include "reversi/MxReversiRule.h"

#include <vector>

namespace
{
// Reversi as the scene plays it: a side without a placement is skipped.
struct ReversiGame
{
    static constexpr int PLY_CAP = 200;
    MxReversiRule rule;
    uint8_t side = MxReversiRule::UNIT_BLACK;
    MxReversiAi ai;

    void Reset(std::mt19937& random)
    {
        for (int n = 0; n < 2; ++n)
            PlayRandom(random);
    }
    int GetSideToMove() const { return side == MxReversiRule::UNIT_BLACK ? 0 : 1; }
    bool IsOver(int& winner)
    {
        if (side != 0)
            return false;
        // The text is dropped; the call is made for its effect on the rule, so keep it ahead of
        // GetWinUnit.
        rule.GetScoreText();
        const uint8_t win = rule.GetWinUnit();
        winner = win == 0 ? -1 : win == MxReversiRule::UNIT_BLACK ? 0 : 1;
        return true;
    }
    bool Place(int tile)
    {
        // Marks the tiles afresh for the side to move, so the test does not rest on marks from an
        // earlier position.
        rule.CheckMovableTile(side);
        if (!rule.GetTileBit(tile))
            return false;
        rule.PlaceUnit(side, tile);
        side = rule.CheckNextTurnUnit(side);
        return true;
    }
    bool PlayRandom(std::mt19937& random)
    {
        rule.CheckMovableTile(side);
        std::vector<int> tiles;
        for (int t = 0; t < 64; ++t)
            if (rule.GetTileBit(t))
                tiles.push_back(t);
        return !tiles.empty() && Place(tiles[random() % tiles.size()]);
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        int tile = -1;
        ai.SetPosition(rule, side);
        const bool found = ai.Search(level, seed, nullptr, tile);
        result = ai.GetResult();
        return found && Place(tile);
    }
    int Adjudicate() { return -1; }
};

MX_AI_MATCHES(ReversiGame, 10, 100)
} // namespace
