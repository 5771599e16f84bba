/*
 * Adapts Korean chess to RunMatches and registers its three matches. Moves go through the rule's
 * PlayTurn, and Hand then changes sides and records whether the turn was a pass. That record
 * reaches the next search through SetPosition. The end of a game is read from the board, by
 * looking for both generals.
 */
#include "ai_match.h"
#include "kor/MxKorAi.h"
#include "kor/MxKorRule.h"

#include <utility>
#include <vector>

namespace
{
// Korean chess as the scene plays it: cho first, a captured general ends the game.
struct KorGame
{
    static constexpr int PLY_CAP = 300;
    MxKorRule rule;
    uint8_t nation = MX_KOR_CHO;
    bool passAllowed = true;
    MxKorAi ai;

    void Reset(std::mt19937& random)
    {
        for (int n = 0; n < 2; ++n)
            PlayRandom(random);
    }
    int GetSideToMove() const { return nation == MX_KOR_CHO ? 0 : 1; }
    bool IsOver(int& winner)
    {
        bool cho = false, han = false;
        for (int t = 0; t < MX_KOR_TILES; ++t)
        {
            cho = cho || rule.GetUnit(t) == (MX_KOR_CHO | MX_KOR_JJANG);
            han = han || rule.GetUnit(t) == (MX_KOR_HAN | MX_KOR_JJANG);
        }
        if (cho && han)
            return false;
        winner = cho ? 0 : 1;
        return true;
    }
    // Passing is barred to the search right after a pass and allowed again after a real move.
    void Hand(bool passed)
    {
        passAllowed = !passed;
        nation = nation == MX_KOR_CHO ? MX_KOR_HAN : MX_KOR_CHO;
    }
    bool PlayRandom(std::mt19937& random)
    {
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < MX_KOR_TILES; ++from)
            if ((rule.GetUnit(from) & 0x30) == nation && rule.CheckMovableTile(from))
                for (int to = 0; to < MX_KOR_TILES; ++to)
                    if (rule.IsEnableMove(to))
                        moves.push_back({from, to});
        // The marks were needed only to collect the moves, so they are cleared before one is
        // played.
        rule.SetTileBitAllOff();
        if (moves.empty())
        {
            Hand(true); // a side without a move waits for its clock, as a pass would
            return true;
        }
        const auto move = moves[random() % moves.size()];
        // PlayTurn reports the captured piece here, but the adapter does not use it: IsOver finds
        // a missing general by itself.
        uint8_t captured = 0;
        if (!rule.PlayTurn(move.first, move.second, captured))
            return false;
        Hand(false);
        return true;
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        MxKorAi::stMove move;
        ai.SetPosition(rule, nation, passAllowed);
        const bool found = ai.Search(level, seed, nullptr, move);
        result = ai.GetResult();
        if (!found)
            return false;
        if (move.IsPass())
        {
            Hand(true);
            return true;
        }
        uint8_t captured = 0;
        if (!rule.PlayTurn(move.from, move.to, captured))
            return false;
        rule.SetTileBitAllOff();
        Hand(false);
        return true;
    }
    int Adjudicate() const
    {
        const float cho = rule.GetUnitPointOfNation(MX_KOR_CHO);
        const float han = rule.GetUnitPointOfNation(MX_KOR_HAN);
        // A lead must be greater than 3 points to win: 50 against 47 is a draw, 51 against 47 is a
        // win.
        return cho > han + 3 ? 0 : han > cho + 3 ? 1 : -1;
    }
};

MX_AI_MATCHES(KorGame, 10, 100)
} // namespace
