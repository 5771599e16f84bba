/*
 * Adapts checkers to RunMatches and registers its three matches. Both kinds of player end in Play,
 * which checks a whole move against the rule before changing the board and then hands over the
 * turn. A blocked side passes instead, and the count of passes in a row links the two players'
 * turns: two of them end the game as a draw. RunMatches builds a new adapter for each game, so
 * Reset only adds two random plies to the starting position.
 */
#include "ai_match.h"
#include "checker/MxCheckerAi.h"
#include "checker/MxCheckerRule.h"

#include <vector>

namespace
{
// Checkers as the scene plays it: black first, a blocked side loses its turn, a side without
// pieces has lost.
struct CheckerGame
{
    static constexpr int PLY_CAP = 300;
    MxCheckerRule rule;
    uint8_t nation = MxCheckerRule::UNIT_BLACK;
    int skipsInARow = 0;
    MxCheckerAi ai;

    void Reset(std::mt19937& random)
    {
        for (int n = 0; n < 2; ++n)
            PlayRandom(random);
    }
    int GetSideToMove() const { return nation == MxCheckerRule::UNIT_BLACK ? 0 : 1; }
    int Count(uint8_t side) const
    {
        int count = 0;
        for (int t = 0; t < 64; ++t)
            count += (rule.GetUnit(t) & side) ? 1 : 0;
        return count;
    }
    // A king weighs 3 and a plain piece 2, so one king and three pieces (9) beat four pieces (8).
    int Material(uint8_t side) const
    {
        int total = 0;
        for (int t = 0; t < 64; ++t)
        {
            const uint8_t code = rule.GetUnit(t);
            if (code & side)
                total += (code & MxCheckerRule::UNIT_KING) ? 3 : 2;
        }
        return total;
    }
    // Leaves winner untouched while the game goes on. A side without pieces is tested before the
    // passes, so a lost game is not taken for a draw.
    bool IsOver(int& winner)
    {
        if (Count(MxCheckerRule::UNIT_BLACK) == 0)
            winner = 1;
        else if (Count(MxCheckerRule::UNIT_WHITE) == 0)
            winner = 0;
        else if (skipsInARow >= 2)
            winner = -1;
        else
            return false;
        return true;
    }
    void Pass()
    {
        nation = nation == MxCheckerRule::UNIT_BLACK ? MxCheckerRule::UNIT_WHITE : MxCheckerRule::UNIT_BLACK;
    }
    bool Play(const MxCheckerAi::stMove& move)
    {
        if (!MxCheckerAi::IsLegal(rule, nation, move))
            return false;
        // A move is a path of count tiles with the start in tile[0], so a count of 3 means two
        // steps. Crowning waits until the path is done and looks at its last tile only.
        for (int i = 1; i < move.count; ++i)
            rule.MoveUnit(move.tile[i - 1], move.tile[i]);
        rule.CrownUnit(move.tile[move.count - 1]);
        skipsInARow = 0;
        Pass();
        return true;
    }
    bool PlayRandom(std::mt19937& random)
    {
        const uint64_t actable = rule.GetActableTile(nation);
        std::vector<int> pieces;
        for (int t = 0; t < 64; ++t)
            if ((actable >> t) & 1u)
                pieces.push_back(t);
        if (pieces.empty())
        {
            ++skipsInARow;
            Pass();
            return true;
        }
        MxCheckerAi::stMove move;
        move.tile[0] = static_cast<uint8_t>(pieces[random() % pieces.size()]);
        move.count = 1;
        // The path is tried out on a copy, so the real board is still unchanged when Play checks
        // the finished move.
        MxCheckerRule probe = rule;
        probe.ClearTileBit();
        probe.CheckMovableTile(move.tile[0]);
        for (;;)
        {
            std::vector<int> targets;
            for (int t = 0; t < 64; ++t)
                if (probe.IsEnableMove(t))
                    targets.push_back(t);
            const int from = move.tile[move.count - 1];
            const int to = targets[random() % targets.size()];
            move.tile[move.count++] = static_cast<uint8_t>(to);
            int captured = MxCheckerRule::NO_TILE;
            probe.MoveUnit(from, to, &captured);
            probe.ClearTileBit();
            // Only a capture can continue, and only if the same piece can attack again from where
            // it landed. The next round then picks from the tiles marked on the probe, which were
            // cleared just before this test.
            if (captured == MxCheckerRule::NO_TILE || !probe.IsAttack(to))
                break;
        }
        return Play(move);
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        MxCheckerAi::stMove move;
        ai.SetPosition(rule, nation);
        const bool found = ai.Search(level, seed, nullptr, move);
        result = ai.GetResult();
        if (!found)
        {
            // No move found is a pass only if no piece can act. Otherwise it returns false, which
            // RunMatches counts as illegal and scores as a draw.
            if (MxCheckerRule(rule).GetActableTile(nation) != 0)
                return false;
            ++skipsInARow;
            Pass();
            return true;
        }
        return Play(move);
    }
    int Adjudicate() const
    {
        const int black = Material(MxCheckerRule::UNIT_BLACK);
        const int white = Material(MxCheckerRule::UNIT_WHITE);
        return black > white ? 0 : white > black ? 1 : -1;
    }
};

MX_AI_MATCHES(CheckerGame, 10, 100)
} // namespace
