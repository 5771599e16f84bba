/*
 * Adapts chess to RunMatches and registers its three matches. Play carries out a move, promotes a
 * pawn if needed, and derives from the move's history element the pass tile that the next turn's
 * move check and search need. The game runs until a king is gone, or to the ply cap, where
 * material decides.
 */
#include "ai_match.h"
#include "usa/MxUsaAi.h"
#include "usa/MxUsaRule.h"

#include <utility>
#include <vector>

namespace
{
// Chess as the scene plays it: white first, a captured king ends the game (a mate is followed
// by the king's capture), a pawn on its last row promotes.
struct UsaGame
{
    static constexpr int PLY_CAP = 300;
    MxUsaRule rule;
    uint8_t nation = MX_USA_WHITE;
    uint8_t passTile = MX_USA_NO_TILE;
    MxUsaAi ai;

    void Reset(std::mt19937& random)
    {
        for (int n = 0; n < 2; ++n)
            PlayRandom(random);
    }
    int GetSideToMove() const { return nation == MX_USA_WHITE ? 0 : 1; }
    bool IsOver(int& winner)
    {
        if (rule.IsLiveKings())
            return false;
        // GetPos gives 0 for tile 0 as well as for a missing king, so tile 0 is looked at
        // directly.
        winner = rule.GetPos(MX_USA_WHITE | MX_USA_KING) != 0 || rule.GetUnit(0) == (MX_USA_WHITE | MX_USA_KING) ? 0 : 1;
        return true;
    }
    bool Play(int from, int to, int choice)
    {
        MxUsaHistory::stElement element;
        if (!rule.PlayTurn(from, to, passTile, element))
            return false;
        // Promotion comes after the move, since it is the tile reached that decides it, and before
        // the turn changes.
        if (rule.IsPawnPromotion(to))
            rule.PromotePawn(to, choice);
        passTile = rule.GetPassTile(element);
        nation = nation == MX_USA_WHITE ? MX_USA_BLACK : MX_USA_WHITE;
        return true;
    }
    bool PlayRandom(std::mt19937& random)
    {
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < 64; ++from)
        {
            if ((rule.GetUnit(from) & 0x30) != nation)
                continue;
            rule.CheckMovableTileForEnemy(from);
            rule.CheckMovableTile(from, passTile);
            for (int to = 0; to < 64; ++to)
                if (rule.IsEnableMove(to))
                    moves.push_back({from, to});
            // Marks are cleared after each piece, or the next one would seem to reach this one's
            // tiles as well.
            rule.SetTileBitAllOff();
        }
        if (moves.empty())
        {
            nation = nation == MX_USA_WHITE ? MX_USA_BLACK : MX_USA_WHITE; // waits for its clock
            return true;
        }
        const auto move = moves[random() % moves.size()];
        // The promotion choice is drawn for each move, and Play uses it only when a pawn promotes.
        return Play(move.first, move.second, static_cast<int>(random() % 4));
    }
    bool PlayAi(MxAiLevel level, uint32_t seed, stMxAiResult& result)
    {
        MxUsaAi::stMove move;
        ai.SetPosition(rule, nation, passTile);
        const bool found = ai.Search(level, seed, nullptr, move);
        result = ai.GetResult();
        return found && Play(move.from, move.to, move.promotion);
    }
    int Adjudicate() const
    {
        static const int value[16] = {0, 9, 5, 5, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1};
        int white = 0, black = 0;
        for (int t = 0; t < 64; ++t)
        {
            const uint8_t code = rule.GetUnit(t);
            if (code == 0)
                continue;
            // A promoted pawn keeps its pawn code, so its new kind is looked up and valued
            // instead: one whose new code ends in 1 counts 9, not 1.
            const uint8_t promoted = MxUsaRule::IsPawn(code) ? rule.GetPawnPromotion(code) : 0;
            const int v = value[(promoted ? promoted : code) & 0x0F];
            ((code & 0x30) == MX_USA_WHITE ? white : black) += v;
        }
        // The lead must be at least 3: 12 against 10 is a draw, 13 against 10 is a win.
        return white > black + 2 ? 0 : black > white + 2 ? 1 : -1;
    }
};

MX_AI_MATCHES(UsaGame, 10, 100)
} // namespace
