/*
 * Adapts the diamond game to RunMatches and registers its three matches. The random mover and the
 * AI both choose a pair of cells and send it through Play, which checks it again, moves the piece
 * and changes the side to move. Games end when the rule names a winner, or at the ply cap by
 * comparing how far each side has come.
 */
#include "ai_match.h"
#include "diamond/MxDiamondAi.h"
#include "diamond/MxDiamondRule.h"

#include <utility>
#include <vector>

namespace
{
// The diamond game as the scene plays it: black first, ten pieces home win. A piece the other
// side leaves in its start triangle can block a win for good, so long games are judged by
// progress at the ply cap.
struct DiamondGame
{
    static constexpr int PLY_CAP = 300;
    MxDiamondRule rule;
    uint8_t nation = MX_DIAMOND_BLACK;
    MxDiamondAi ai;

    void Reset(std::mt19937& random)
    {
        for (int n = 0; n < 2; ++n)
            PlayRandom(random);
    }
    int GetSideToMove() const { return nation == MX_DIAMOND_BLACK ? 0 : 1; }
    bool IsOver(int& winner)
    {
        const uint8_t win = rule.GetWinNation();
        if (win == 0)
            return false;
        winner = win == MX_DIAMOND_BLACK ? 0 : 1;
        return true;
    }
    bool Play(int from, int to)
    {
        // Move marks are made on a copy, so the rule in play changes only through the two SetUnit
        // calls. CheckMovableTile has to run before IsEnableMove, which reads its marks. Equal
        // cells are refused because the second SetUnit would wipe the piece out.
        MxDiamondRule probe = rule;
        if ((rule.GetUnit(from) & 0x30) != nation || from == to || !probe.CheckMovableTile(from) || !probe.IsEnableMove(to))
            return false;
        rule.SetUnit(to, rule.GetUnit(from));
        rule.SetUnit(from, 0);
        nation = nation == MX_DIAMOND_BLACK ? MX_DIAMOND_WHITE : MX_DIAMOND_BLACK;
        return true;
    }
    bool PlayRandom(std::mt19937& random)
    {
        std::vector<std::pair<int, int>> moves;
        MxDiamondRule probe = rule;
        for (int from = 0; from < MX_DIAMOND_CELLS; ++from)
            if ((rule.GetUnit(from) & 0x30) == nation && probe.CheckMovableTile(from))
                for (const auto& reached : probe.GetReachMap())
                    if (reached.first != from)
                        moves.push_back({from, reached.first});
        if (moves.empty())
            return false;
        const auto move = moves[random() % moves.size()];
        return Play(move.first, move.second);
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        MxDiamondAi::stMove move;
        ai.SetPosition(rule, nation);
        const bool found = ai.Search(level, seed, nullptr, move);
        result = ai.GetResult();
        return found && Play(move.from, move.to);
    }
    int Adjudicate() const
    {
        // The side with more progress wins, and equal progress is a draw.
        const int black = MxDiamondAi::GetProgress(rule, MX_DIAMOND_BLACK);
        const int white = MxDiamondAi::GetProgress(rule, MX_DIAMOND_WHITE);
        return black > white ? 0 : white > black ? 1 : -1;
    }
};

MX_AI_MATCHES(DiamondGame, 10, 100)
} // namespace
