#include "baduk/MxBadukAi.h"
#include "baduk/MxBadukRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr uint8_t W = MxBadukRule::UNIT_WHITE;
constexpr uint8_t B = MxBadukRule::UNIT_BLACK;

int P(int x, int y)
{
    return x + 19 * y;
}

// Small and deterministic: the playout limit ends every search, never the clock.
MxBadukAi MakeAi(int playouts, uint32_t seed = 3u)
{
    MxBadukAi ai(MxBadukAi::LEVEL_MEDIUM, seed);
    ai.SetLimits({playouts, 60000, 0.0, 0.05});
    return ai;
}

// Walls split the board: `wall` on column 9 with a gap at (9, 5), the other colour on column
// 10. The other colour's chain of nine on row 5 reaches into the wall's side, boxed in above and
// below, with the gap as its last liberty. No komi and as many stones placed by each side: the
// gap decides the game, as a capture for `wall` and as the way out for the chain.
stBadukAiPosition ChainInAtari(uint8_t wall, uint8_t toMove)
{
    stBadukAiPosition position;
    const uint8_t other = static_cast<uint8_t>(3 - wall);
    for (int y = 0; y < 19; ++y)
    {
        position.board[P(9, y)] = y == 5 ? 0 : wall;
        position.board[P(10, y)] = other;
    }
    for (int x = 0; x <= 8; ++x)
    {
        position.board[P(x, 5)] = other;
        position.board[P(x, 4)] = wall;
        position.board[P(x, 6)] = wall;
    }
    int stones[3] = {};
    for (uint8_t v : position.board)
        ++stones[v];
    position.lostWhite = std::max(0, stones[B] - stones[W]);
    position.lostBlack = std::max(0, stones[W] - stones[B]);
    position.komi = 0.0;
    position.toMove = toMove;
    position.moveNumber = 60;
    return position;
}
} // namespace

TEST(BadukAi, TakesTheDecidingCaptureAndSavesItsOwnChain)
{
    struct stCase
    {
        const char* name;
        uint8_t wall;
        uint8_t toMove;
    };
    const stCase cases[] = {
        {"black captures the white chain", B, B},
        {"white captures the black chain", W, W},
        {"black runs with its chain", W, B},
        {"white runs with its chain", B, W},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxBadukAi ai = MakeAi(400);
        const stBadukAiMove move = ai.Search(ChainInAtari(c.wall, c.toMove));
        EXPECT_FALSE(move.pass);
        EXPECT_FALSE(move.resign);
        EXPECT_EQ(move.point, P(9, 5));
    }
}

TEST(BadukAi, SameSeedSameMoveAndTheSeedMatters)
{
    MxBadukRule rule;
    const int opening[] = {P(3, 3), P(15, 15), P(15, 3), P(3, 15), P(9, 9), P(10, 3)};
    for (int i = 0; i < 6; ++i)
        {
        int removed[361];
        rule.PlaceStone(opening[i], i % 2 == 0 ? B : W, removed);
    }
    const stBadukAiPosition position = MxBadukAi::MakePosition(rule, 6, 0);
    MxBadukAi first = MakeAi(300, 11u);
    MxBadukAi second = MakeAi(300, 11u);
    // A search on another position first must not change what the seed gives.
    second.Search(ChainInAtari(W, B));
    const stBadukAiMove a = first.Search(position);
    const stBadukAiMove b = second.Search(position);
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(a.playouts, 300);
    EXPECT_DOUBLE_EQ(a.winRate, b.winRate);
    bool differs = false;
    for (uint32_t seed = 12u; seed < 20u && !differs; ++seed)
        differs = MakeAi(300, seed).Search(position).point != a.point;
    EXPECT_TRUE(differs) << "the seed drives the playouts";
}

// Computer against computer through the rule class: every move is legal there, never on the ko
// point, never into its own eye; passes and resignations end the game.
TEST(BadukAi, SelfPlayOnlyEverPlaysLegalMoves)
{
    MxBadukRule rule;
    MxBadukAi black = MakeAi(24, 5u);
    MxBadukAi white = MakeAi(24, 6u);
    int removed[361];
    int turn = 0;
    bool passed = false;
    int captures = 0;
    int kos = 0;
    for (int ply = 0; ply < 200; ++ply)
    {
        stBadukAiPosition position = MxBadukAi::MakePosition(rule, turn, 0, passed);
        MxBadukBoard board;
        board.Load(position.board, position.koPoint);
        const stBadukAiMove move = (position.toMove == B ? black : white).Search(position);
        if (move.resign)
            break;
        if (move.pass)
        {
            if (passed)
                break;
            passed = true;
            ++turn; // the turn goes over; the history keeps its parity as the scene does
            continue;
        }
        passed = false;
        ASSERT_TRUE(rule.IsEnablePlace(move.point)) << "ply " << ply << " point " << move.point;
        ASSERT_FALSE(board.IsEye(move.point, position.toMove)) << "ply " << ply;
        kos += rule.GetKoPoint() >= 0;
        captures += rule.PlaceStone(move.point, position.toMove, removed);
        ++turn;
    }
    EXPECT_GT(captures, 0);
    EXPECT_GT(kos, 0) << "the game must meet the ko point to test it";
}

TEST(BadukAi, PassesOnASettledBoardWhenAheadAndResignsWhenLost)
{
    // Black's wall on column 8 and white's on column 10: 171 points to 152 plus komi 6.5.
    stBadukAiPosition settled;
    for (int y = 0; y < 19; ++y)
    {
        settled.board[P(8, y)] = B;
        settled.board[P(9, y)] = B;
        settled.board[P(10, y)] = W;
    }
    settled.toMove = B;
    settled.opponentPassed = true;
    settled.moveNumber = 57;
    settled.lostWhite = 19; // white placed as many stones as black
    MxBadukAi ai = MakeAi(400);
    EXPECT_TRUE(ai.Search(settled).pass);
    // Its offer to end the game was refused: it plays instead.
    settled.mayPass = false;
    const stBadukAiMove refused = ai.Search(settled);
    EXPECT_FALSE(refused.pass);
    EXPECT_GE(refused.point, 0);
    EXPECT_EQ(settled.board[refused.point], 0);
    settled.mayPass = true;

    // White to move with the same board is behind, but only resigns when far behind.
    stBadukAiPosition behind = settled;
    behind.toMove = W;
    EXPECT_FALSE(ai.Search(behind).pass) << "passing would lose";

    stBadukAiPosition lost;
    for (int y = 0; y < 19; ++y)
        for (int x = 2; x < 19; x += 3)
            lost.board[P(x, y)] = W;
    lost.board[P(0, 0)] = B;
    lost.toMove = B;
    lost.moveNumber = 120;
    const stBadukAiMove move = ai.Search(lost);
    EXPECT_TRUE(move.resign);
    EXPECT_EQ(move.point, -1);
}

TEST(BadukAi, WithOnlyItsOwnEyesLeftItPassesOrIfMadeToPlayFillsOne)
{
    // Black everywhere but an eye on each point of even column and row.
    stBadukAiPosition eyes;
    for (int p = 0; p < 361; ++p)
        eyes.board[p] = (p % 19) % 2 == 0 && (p / 19) % 2 == 0 ? 0 : B;
    eyes.toMove = B;
    eyes.moveNumber = 2;
    MxBadukAi ai = MakeAi(50);
    EXPECT_TRUE(ai.Search(eyes).pass);
    eyes.mayPass = false;
    const stBadukAiMove move = ai.Search(eyes);
    EXPECT_FALSE(move.pass);
    ASSERT_GE(move.point, 0);
    EXPECT_EQ(eyes.board[move.point], 0) << "a legal point";
    eyes.koPoint = move.point;
    const stBadukAiMove besideKo = ai.Search(eyes);
    EXPECT_NE(besideKo.point, move.point) << "never the ko point";
    EXPECT_EQ(eyes.board[besideKo.point], 0);
}

TEST(BadukAi, CancelStopsASearchAtOnce)
{
    MxBadukAi ai(MxBadukAi::LEVEL_HARD, 1u);
    ai.SetLimits({1 << 30, 60000, 0.0, 0.05});
    std::atomic<bool> cancel{false};
    stBadukAiMove move;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] { move = ai.Search(stBadukAiPosition(), &cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    cancel = true;
    worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(move.cancelled);
    EXPECT_LT(seconds, 2.0);
    EXPECT_GE(move.point, 0) << "the best move so far is still a legal point";
}

TEST(BadukAi, EasyReplacesAShareOfItsMoves)
{
    const MxBadukAi::stLimits easy = MxBadukAi::GetLevelLimits(MxBadukAi::LEVEL_EASY);
    const MxBadukAi::stLimits hard = MxBadukAi::GetLevelLimits(MxBadukAi::LEVEL_HARD);
    EXPECT_GT(easy.weakShare, 0.0);
    EXPECT_EQ(hard.weakShare, 0.0);
    EXPECT_LT(easy.playouts, MxBadukAi::GetLevelLimits(MxBadukAi::LEVEL_MEDIUM).playouts);
    EXPECT_LT(MxBadukAi::GetLevelLimits(MxBadukAi::LEVEL_MEDIUM).playouts, hard.playouts);
    int weakened = 0;
    const int searches = 40;
    for (int i = 0; i < searches; ++i)
    {
        MxBadukAi ai(MxBadukAi::LEVEL_EASY, static_cast<uint32_t>(i));
        ai.SetLimits({40, 60000, easy.weakShare, easy.resignBelow});
        weakened += ai.Search(stBadukAiPosition()).weakened;
    }
    EXPECT_GT(weakened, searches * easy.weakShare / 3);
    EXPECT_LT(weakened, searches * easy.weakShare * 2 + 2);
}

TEST(BadukAi, PositionFromTheRuleAndDeadStonesForCounting)
{
    MxBadukRule rule;
    rule.SetHandicapStone(2);
    const stBadukAiPosition handicap = MxBadukAi::MakePosition(rule, 1, 2);
    EXPECT_EQ(handicap.toMove, W);
    EXPECT_EQ(handicap.komi, 0.0);
    EXPECT_EQ(handicap.lostBlack, 0);
    EXPECT_EQ(MxBadukAi::MakePosition(rule, 2, 0).komi, 6.5);

    // A lone white stone in black's narrow walled area is dead; the walls are not.
    stBadukAiPosition position;
    for (int y = 0; y < 19; ++y)
    {
        position.board[P(2, y)] = B;
        position.board[P(3, y)] = W;
    }
    position.board[P(0, 9)] = W;
    const std::vector<int> dead = MxBadukAi::GuessDeadStones(position, 64, 1u);
    EXPECT_EQ(dead, std::vector<int>{P(0, 9)});
    // Cancelled, it stops after its first playout instead of running on for minutes.
    const std::atomic<bool> cancelled{true};
    const auto start = std::chrono::steady_clock::now();
    MxBadukAi::GuessDeadStones(position, 1 << 24, 1u, &cancelled);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}
