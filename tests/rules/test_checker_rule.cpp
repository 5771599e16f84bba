/*
 * Tests the checkers rules and the turn history, first separately and then together as a game
 * plays them. CheckerGame ties the two: a move is recorded, made on the board, and either
 * continues as a chain or passes the turn, and Back reverses a whole turn. Perft does the same for
 * every possible turn to a given depth, comparing board and entry count after each undo. The
 * movable set inside MxCheckerRule is shared state that adds up between calls, so the helpers
 * clear it before each new query.
 */
#include "checker/MxCheckerHistory.h"
#include "checker/MxCheckerRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace
{
using Element = MxCheckerHistory::stElement;

constexpr uint8_t BLACK = MxCheckerRule::UNIT_BLACK;
constexpr uint8_t WHITE = MxCheckerRule::UNIT_WHITE;

// Pawn and king codes by slot.
constexpr uint8_t WP(int slot) { return static_cast<uint8_t>(0x90 + slot); }
// The low four bits hold the slot, 0 to 11, and the high four bits the colour and rank. BP(11) is
// 0x5B and the same piece crowned is BK(11), 0x7B, so crowning keeps the slot.
constexpr uint8_t BP(int slot) { return static_cast<uint8_t>(0x50 + slot); }
constexpr uint8_t WK(int slot) { return static_cast<uint8_t>(0xB0 + slot); }
constexpr uint8_t BK(int slot) { return static_cast<uint8_t>(0x70 + slot); }

int T(int x, int y)
{
    return x + 8 * y;
}

struct stPiece
{
    int x;
    int y;
    uint8_t code;
};

// The function returns void because ASSERT_TRUE leaves it with a plain return. A rejected code
// ends this helper with a failure, but the calling test goes on.
void SetPieces(MxCheckerRule& rule, const std::vector<stPiece>& pieces)
{
    for (int t = 0; t < 64; ++t)
        rule.SetUnit(t, 0);
    for (const stPiece& p : pieces)
        ASSERT_TRUE(rule.SetUnit(p.x, p.y, p.code));
}

// Reads the movable set without changing it. The tiles come out in ascending index order, so
// expected lists must be sorted the same way.
std::vector<int> Movable(const MxCheckerRule& rule)
{
    std::vector<int> tiles;
    for (int t = 0; t < 64; ++t)
    {
        if (rule.IsEnableMove(t))
            tiles.push_back(t);
    }
    return tiles;
}

std::vector<int> Tiles(uint64_t bits)
{
    std::vector<int> tiles;
    for (int t = 0; t < 64; ++t)
    {
        if (bits & (uint64_t{1} << t))
            tiles.push_back(t);
    }
    return tiles;
}

// Takes a full copy of the 64 codes, so two positions can be compared for slots and crowns as well
// as for occupied tiles.
std::array<uint8_t, 64> Board(const MxCheckerRule& rule)
{
    std::array<uint8_t, 64> board{};
    for (int t = 0; t < 64; ++t)
        board[t] = rule.GetUnit(t);
    return board;
}

// Plays the way the checkers scene does: act marks at the start of a turn, selection of a
// marked piece, moves recorded before they are made, jump chains with continuation markers,
// crowning when the turn passes, skips, and undo of whole turns.
struct CheckerGame
{
    MxCheckerRule rule;
    MxCheckerHistory history;
    // One bit per tile, set for the pieces that may start a turn; it is 0 when the side to move
    // has to skip.
    uint64_t actable = 0;
    // The tile of the piece that must jump on, or -1 when no chain is under way.
    int chainPiece = -1;
    uint8_t winner = 0;

    // Runs after every completed turn, skip and undo. Crowning looks at the last history entry, so
    // that entry must be in place, or already removed by an undo, before this call.
    void StartTurn()
    {
        rule.CheckCrownLastTurn(history);
        actable = rule.GetActableTile(history.GetTurnNation());
        chainPiece = -1;
    }

    // The movable tiles a touch on `tile` selects.
    std::vector<int> Select(int tile)
    {
        rule.ClearTileBit();
        // During a chain IsAttack is used instead of CheckMovableTile, so only further jumps are
        // offered and never a plain step.
        if (chainPiece >= 0)
        {
            if (tile == chainPiece)
                rule.IsAttack(tile);
        }
        else if (rule.CheckMovableTile(tile) && !(actable & (uint64_t{1} << tile)))
            rule.ClearTileBit();
        return Movable(rule);
    }

    // Returns false before touching history or board when the target is not offered. Otherwise it
    // makes one step or one jump, so a double jump takes two calls.
    bool Move(int from, int to)
    {
        Select(from);
        if (!rule.IsEnableMove(to))
            return false;
        // The entry stores the code of the captured piece, yet MakeMoveElement gets only the two
        // tiles. It has to run while that piece still stands between them, before MoveUnit takes
        // it away.
        history.PushBackTurn(rule.MakeMoveElement(from, to));
        int captured = MxCheckerRule::NO_TILE;
        rule.MoveUnit(from, to, &captured);
        rule.ClearTileBit();
        // Only a capture can open a chain: a plain step that lands beside an enemy passes the
        // turn. The piece has not been crowned yet, so a pawn on its far row is still tested as a
        // pawn.
        if (captured != MxCheckerRule::NO_TILE && rule.IsAttack(to))
        {
            // Each entry hands the turn to the other side. The marker hands it straight back, so
            // the jumping side is still to move.
            history.PushBackTurn(Element(MxCheckerHistory::CONTINUE_MARKER));
            chainPiece = to;
            return true;
        }
        // Twelve captured pieces are a whole side. A chain that goes on returns earlier, which
        // loses no win, since a further jump needs an enemy still on the board.
        if (history.GetCapturedBlack().size() == 12)
            winner = WHITE;
        else if (history.GetCapturedWhite().size() == 12)
            winner = BLACK;
        StartTurn();
        return true;
    }

    // The scene's skip step, after its wait, when no piece may act.
    void Skip()
    {
        history.PushBackTurn(Element(MxCheckerHistory::SKIP_MARKER));
        StartTurn();
    }

    // StartTurn recomputes the act marks and drops any chain piece, as both belong to the position
    // that was undone. winner keeps its value.
    void Back()
    {
        rule.UndoTurn(history);
        StartTurn();
    }
};

// Every complete turn of the side to move as a tile path: from, then each landing tile.
void CollectChains(const MxCheckerRule& rule, int pos, std::vector<int>& path, std::vector<std::vector<int>>& out)
{
    MxCheckerRule probe = rule;
    probe.ClearTileBit();
    probe.IsAttack(pos);
    for (int to : Movable(probe))
    {
        MxCheckerRule next = rule;
        next.MoveUnit(pos, to);
        path.push_back(to);
        next.ClearTileBit();
        if (next.IsAttack(to))
            CollectChains(next, to, path, out);
        else
            out.push_back(path);
        path.pop_back();
    }
}

// Lists plain steps as two tiles and each jump chain as one longer path, so a chain counts as a
// single turn. Chains that branch give one path per ending. The movable set of rule is empty on
// return.
std::vector<std::vector<int>> TurnPaths(MxCheckerRule& rule, uint8_t nation)
{
    std::vector<std::vector<int>> paths;
    for (int from : Tiles(rule.GetActableTile(nation)))
    {
        rule.ClearTileBit();
        rule.CheckMovableTile(from);
        const std::vector<int> targets = Movable(rule);
        // The targets were copied out first, and each jump is tried on a copy of rule, so the
        // starting board stays the same for all of them.
        for (int to : targets)
        {
            std::vector<int> path = {from, to};
            // No single piece between the two tiles means a plain step, which ends the turn at
            // once.
            if (rule.GetUnitPosFromBetween(from, to) == MxCheckerRule::NO_TILE)
            {
                paths.push_back(path);
                continue;
            }
            MxCheckerRule next = rule;
            next.MoveUnit(from, to);
            next.ClearTileBit();
            if (next.IsAttack(to))
                CollectChains(next, to, path, paths);
            else
                paths.push_back(path);
        }
    }
    rule.ClearTileBit();
    return paths;
}

// Leaf count; every turn is played into the history and taken back with the scene's undo,
// which must give back the exact board and entry count.
uint64_t Perft(MxCheckerRule& rule, MxCheckerHistory& history, int depth)
{
    if (depth == 0)
        return 1;
    const std::vector<std::vector<int>> paths = TurnPaths(rule, history.GetTurnNation());
    if (paths.empty())
    {
        history.PushBackTurn(Element(MxCheckerHistory::SKIP_MARKER));
        const uint64_t count = Perft(rule, history, depth - 1);
        // UndoTurn would take the skip together with the move before it, which belongs to the
        // caller's level. PopBackTurn removes just the marker, and that is enough because a skip
        // changes nothing on the board.
        history.PopBackTurn();
        return count;
    }
    uint64_t total = 0;
    for (const std::vector<int>& path : paths)
    {
        const std::array<uint8_t, 64> before = Board(rule);
        const int entries = history.GetCount();
        for (size_t i = 0; i + 1 < path.size(); ++i)
        {
            // A path of three tiles gives three entries: jump, marker, jump. The count stays odd,
            // so the turn passes to the other side exactly once.
            if (i > 0)
                history.PushBackTurn(Element(MxCheckerHistory::CONTINUE_MARKER));
            history.PushBackTurn(rule.MakeMoveElement(path[i], path[i + 1]));
            rule.MoveUnit(path[i], path[i + 1]);
        }
        // Crowning comes after the last jump of the path, and before the checks, because the
        // history records it on the last entry.
        rule.CheckCrownLastTurn(history);
        rule.DebugCheck(history);
        total += Perft(rule, history, depth - 1);
        rule.UndoTurn(history);
        rule.DebugCheck(history);
        EXPECT_EQ(Board(rule), before);
        EXPECT_EQ(history.GetCount(), entries);
    }
    return total;
}
} // namespace

TEST(CheckerRule, StartPositionAndOffBoardReads)
{
    MxCheckerRule rule;
    EXPECT_EQ(rule.GetUnit(0, 0), 144);
    // 151 is 0x97, white slot 7, and 91 below is 0x5B, black slot 11. White slots count up from
    // (0, 0), black slots from (7, 7), which holds 80, or 0x50.
    EXPECT_EQ(rule.GetUnit(7, 1), 151);
    EXPECT_EQ(rule.GetUnit(6, 2), 155);
    EXPECT_EQ(rule.GetUnit(1, 5), 91);
    EXPECT_EQ(rule.GetUnit(7, 5), 88);
    EXPECT_EQ(rule.GetUnit(0, 6), 87);
    EXPECT_EQ(rule.GetUnit(7, 7), 80);
    EXPECT_EQ(rule.GetUnitTiles(WHITE).size(), 12u);
    EXPECT_EQ(rule.GetUnitTiles(BLACK).size(), 12u);
    EXPECT_EQ(rule.GetUnitTiles(BLACK).front(), T(1, 5));
    for (int t : rule.GetUnitTiles(WHITE))
        EXPECT_EQ((t % 8 + t / 8) % 2, 0) << "pieces stand on the dark tiles";
    EXPECT_EQ(rule.GetUnit(64), 0);
    EXPECT_EQ(rule.GetUnit(-1), 0);
    EXPECT_EQ(rule.GetUnit(8, 0), 0);
    EXPECT_EQ(rule.GetUnit(0, 8), 0);
    EXPECT_EQ(rule.GetMove(64), 0);
    EXPECT_EQ(rule.GetMove(8, 0), 0);
    EXPECT_EQ(rule.GetMove(0, 0), 38);
    EXPECT_FALSE(rule.IsExistUnit(64));
    EXPECT_FALSE(rule.SetUnit(64, WP(0)));
    // With x = 8 and y = 0 the index would be 8, the valid tile (0, 1). The coordinates therefore
    // have to be checked themselves, not only the index made from them.
    EXPECT_FALSE(rule.SetUnit(8, 0, WP(0)));
    rule.SetTileBit(8, 0, true);
    rule.SetTileBit(0, -1, true);
    EXPECT_TRUE(Movable(rule).empty());
    EXPECT_FALSE(rule.IsEnableMove(64));
}

TEST(CheckerRule, OnlyWellFormedCodesAreStored)
{
    MxCheckerRule rule;
    struct stCodeCase
    {
        uint8_t code;
        bool stored;
    };
    // The rejected codes are slots 12 and 15, both colours at once, a colour without the 0x10 bit,
    // that bit without a colour, and a bare slot. Codes already standing elsewhere, such as 0x90
    // on (0, 0), are accepted, so SetUnit does not look for duplicates.
    const std::vector<stCodeCase> cases = {
        {0, true},     {0x90, true},  {0x9B, true},  {0xBB, true},  {0x50, true}, {0x7B, true},
        {0x9C, false}, {0x5F, false}, {0xD0, false}, {0x80, false}, {0x10, false}, {0x05, false},
    };
    for (const stCodeCase& c : cases)
        EXPECT_EQ(rule.SetUnit(T(3, 3), c.code), c.stored) << std::hex << int(c.code);
    // The last accepted code is still there, so the six rejected ones did not overwrite or clear
    // the tile.
    EXPECT_EQ(rule.GetUnit(3, 3), 0x7B);
}

TEST(CheckerRule, SameNationOnlyFailsBetweenColours)
{
    MxCheckerRule rule;
    EXPECT_TRUE(rule.IsSameNation(0, 0, 2, 0));
    EXPECT_TRUE(rule.IsSameNation(0, 0, 1, 0)) << "empty counts as the same";
    EXPECT_TRUE(rule.IsSameNation(0, 0, 9, 9)) << "off the board is empty";
    EXPECT_FALSE(rule.IsSameNation(0, 0, 1, 5));
    EXPECT_FALSE(rule.IsSameNation(1, 5, 0, 0));
}

// One row of the movement table: the piece under test stands on (x, y), targets are the tiles it
// may reach, and attack tells whether those are captures. Targets may be listed in any order.
struct stPathCase
{
    const char* name;
    std::vector<stPiece> pieces;
    int x;
    int y;
    std::vector<int> targets;
    bool attack;
};

TEST(CheckerRule, MovableTilesTable)
{
    const std::vector<stPathCase> cases = {
        {"black pawn steps down", {{3, 5, BP(0)}}, 3, 5, {T(2, 4), T(4, 4)}, false},
        {"white pawn steps up", {{3, 2, WP(0)}}, 3, 2, {T(2, 3), T(4, 3)}, false},
        {"column 7 has one step", {{7, 5, BP(0)}}, 7, 5, {T(6, 4)}, false},
        {"column 0 has one step", {{0, 2, WP(0)}}, 0, 2, {T(1, 3)}, false},
        {"blocked capture: the step that is free",
         {{2, 2, WP(0)}, {3, 3, BP(0)}, {4, 4, BP(1)}}, 2, 2, {T(1, 3)}, false},
        {"capture only, no plain move", {{2, 2, WP(0)}, {3, 3, BP(0)}}, 2, 2, {T(4, 4)}, true},
        {"two captures", {{3, 3, WP(0)}, {2, 4, BP(0)}, {4, 4, BP(1)}}, 3, 3, {T(1, 5), T(5, 5)}, true},
        {"no backward capture by a pawn", {{2, 2, WP(0)}, {1, 1, BP(0)}}, 2, 2, {T(1, 3), T(3, 3)}, false},
        {"no capture of an own piece", {{2, 2, WP(0)}, {3, 3, WP(1)}}, 2, 2, {T(1, 3)}, false},
        {"capture towards the edge is off the board",
         {{1, 1, BP(0)}, {0, 0, WP(0)}}, 1, 1, {T(2, 0)}, false},
        {"white pawn on its far row goes nowhere", {{4, 7, WP(0)}}, 4, 7, {}, false},
        {"king steps all four ways", {{3, 3, WK(0)}}, 3, 3, {T(2, 2), T(4, 2), T(2, 4), T(4, 4)}, false},
        {"king in the corner", {{7, 7, BK(0)}}, 7, 7, {T(6, 6)}, false},
        {"king captures all four ways",
         {{3, 3, WK(0)}, {2, 2, BP(0)}, {4, 2, BP(1)}, {2, 4, BP(2)}, {4, 4, BP(3)}},
         3, 3, {T(5, 1), T(1, 1), T(1, 5), T(5, 5)}, true},
        {"king captures backwards", {{3, 3, BK(0)}, {4, 4, WP(0)}}, 3, 3, {T(5, 5)}, true},
        {"king only jumps an adjacent piece",
         {{1, 1, WK(0)}, {3, 3, BP(0)}}, 1, 1, {T(0, 0), T(2, 0), T(0, 2), T(2, 2)}, false},
    };
    for (const stPathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MxCheckerRule rule;
        SetPieces(rule, c.pieces);
        rule.ClearTileBit();
        // The result says that a piece stands on the tile, not that it can move: it is true even
        // for the white pawn on row 7 with no targets.
        EXPECT_TRUE(rule.CheckMovableTile(T(c.x, c.y)));
        std::vector<int> targets = c.targets;
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(Movable(rule), targets);
        rule.ClearTileBit();
        EXPECT_EQ(rule.IsAttack(T(c.x, c.y)), c.attack);
        // The set is deliberately not cleared after IsAttack. In the capture rows it still holds
        // the landing tiles, so the next check shows that OnlyCheckMovableTile empties it.
        EXPECT_EQ(rule.OnlyCheckMovableTile(T(c.x, c.y)), !c.targets.empty());
        EXPECT_TRUE(Movable(rule).empty()) << "OnlyCheckMovableTile leaves the set empty";
    }
    MxCheckerRule rule;
    SetPieces(rule, {});
    EXPECT_FALSE(rule.CheckMovableTile(T(3, 3)));
    EXPECT_FALSE(rule.IsAttack(T(3, 3)));
    EXPECT_FALSE(rule.CheckMovableTile(99));
}

TEST(CheckerRule, MovableTilesAccumulateUntilCleared)
{
    MxCheckerRule rule;
    rule.ClearTileBit();
    rule.CheckMovableTile(T(1, 5));
    rule.CheckMovableTile(T(3, 5));
    // Both pawns can reach (2, 4), which appears once because the set holds one bit per tile.
    EXPECT_EQ(Movable(rule), (std::vector<int>{T(0, 4), T(2, 4), T(4, 4)}));
}

TEST(CheckerRule, UnitBetweenTwoTiles)
{
    MxCheckerRule rule;
    SetPieces(rule, {{2, 2, WP(0)}, {3, 3, BP(0)}, {5, 5, BP(1)}, {6, 6, WP(1)}});
    struct stBetweenCase
    {
        int from;
        int to;
        int expected;
    };
    // Only a lone piece on the diagonal between the tiles is reported, in either direction.
    // Different lines, neighbouring tiles and tiles off the board all give 255.
    const std::vector<stBetweenCase> cases = {
        {T(2, 2), T(4, 4), T(3, 3)},
        {T(4, 4), T(2, 2), T(3, 3)},
        {T(2, 2), T(1, 3), 255},  // one step
        {T(2, 2), T(7, 7), 255},  // several pieces between
        {T(4, 4), T(7, 7), 255},  // black and white between
        {T(4, 6), T(6, 4), T(5, 5)},
        {T(2, 2), T(2, 5), 255},  // same column
        {T(2, 2), T(2, 2), 255},
        {-1, T(3, 3), 255},
        {T(3, 3), 64, 255},
    };
    for (const stBetweenCase& c : cases)
        EXPECT_EQ(rule.GetUnitPosFromBetween(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST(CheckerRule, ActablePiecesFollowCompulsoryCapture)
{
    MxCheckerRule rule;
    EXPECT_EQ(Tiles(rule.GetActableTile(BLACK)), (std::vector<int>{T(1, 5), T(3, 5), T(5, 5), T(7, 5)}));
    EXPECT_EQ(Tiles(rule.GetActableTile(WHITE)), (std::vector<int>{T(0, 2), T(2, 2), T(4, 2), T(6, 2)}));
    EXPECT_TRUE(Movable(rule).empty());

    // The pawns on (1, 5) and (7, 1) have free steps, but (5, 5) can jump (4, 4) to (3, 3), and
    // one possible capture removes every piece without one from the result.
    SetPieces(rule, {{1, 5, BP(0)}, {5, 5, BP(1)}, {4, 4, WP(0)}, {7, 1, BP(2)}});
    EXPECT_EQ(Tiles(rule.GetActableTile(BLACK)), std::vector<int>{T(5, 5)}) << "only the piece that can capture";
    SetPieces(rule, {{0, 0, BP(0)}, {7, 7, WP(0)}});
    EXPECT_EQ(rule.GetActableTile(BLACK), 0u) << "a pawn on its far row cannot move";
    EXPECT_EQ(rule.GetActableTile(WHITE), 0u);
}

TEST(CheckerGameFlow, OnlyMarkedPiecesMoveAndCaptureIsCompulsory)
{
    CheckerGame game;
    game.StartTurn();
    EXPECT_TRUE(game.Select(T(0, 6)).empty()) << "row 6 carries no act mark";
    EXPECT_EQ(game.Select(T(1, 5)), (std::vector<int>{T(0, 4), T(2, 4)}));
    ASSERT_TRUE(game.Move(T(3, 5), T(4, 4)));
    ASSERT_TRUE(game.Move(T(2, 2), T(3, 3)));
    // Black's pawn on (4, 4) can jump (3, 3): every other black piece is locked.
    EXPECT_EQ(Tiles(game.actable), (std::vector<int>{T(4, 4)}));
    EXPECT_TRUE(game.Select(T(1, 5)).empty());
    EXPECT_FALSE(game.Move(T(1, 5), T(0, 4)));
    // The jump lands on (2, 2), which white's last move left empty. The neighbours ahead are
    // backed by other white pieces, so no chain follows and the turn passes.
    ASSERT_TRUE(game.Move(T(4, 4), T(2, 2)));
    EXPECT_EQ(game.rule.GetUnit(3, 3), 0);
    EXPECT_EQ(game.history.GetCapturedWhite().size(), 1u);
    EXPECT_EQ(game.history.GetLastTurnElement()->GetCapturedTile(), T(3, 3));
    EXPECT_EQ(game.history.GetTurnNation(), WHITE);
}

TEST(CheckerGameFlow, DoubleJumpRecordsAChainAndUndoTakesItBackWhole)
{
    CheckerGame game;
    // Black jumps from (5, 5) over (4, 4) to (3, 3), then over (2, 2) to (1, 1). It stops there,
    // because a jump over (0, 0) would leave the board.
    SetPieces(game.rule, {{5, 5, BP(0)}, {4, 4, WP(0)}, {2, 2, WP(1)}, {0, 0, WP(2)}, {7, 1, WP(3)}});
    game.StartTurn();
    const std::array<uint8_t, 64> before = Board(game.rule);
    ASSERT_TRUE(game.Move(T(5, 5), T(3, 3)));
    EXPECT_EQ(game.chainPiece, T(3, 3));
    EXPECT_EQ(game.history.GetCount(), 2);
    EXPECT_TRUE(game.history.GetLastTurnElement()->IsContinue());
    EXPECT_EQ(game.history.GetTurnNation(), BLACK) << "the continuation keeps black to move";
    EXPECT_TRUE(game.Select(T(7, 1)).empty()) << "the chain belongs to the landing piece";
    EXPECT_EQ(game.Select(T(3, 3)), std::vector<int>{T(1, 1)});
    ASSERT_TRUE(game.Move(T(3, 3), T(1, 1)));
    EXPECT_EQ(game.chainPiece, -1);
    EXPECT_EQ(game.history.GetCount(), 3);
    EXPECT_EQ(game.history.GetTurnNation(), WHITE);
    EXPECT_EQ(game.history.GetCapturedWhite(), (std::vector<uint8_t>{WP(0), WP(1)}));

    game.Back();
    EXPECT_EQ(Board(game.rule), before) << "both jumped pieces are back";
    EXPECT_EQ(game.history.GetCount(), 0);
    EXPECT_TRUE(game.history.GetCapturedWhite().empty());
    EXPECT_EQ(game.history.GetTurnNation(), BLACK);
}

TEST(CheckerGameFlow, PawnCrownedOnItsFarRowByACaptureAndUndoneAsAPawn)
{
    CheckerGame game;
    SetPieces(game.rule, {{0, 0, BP(0)}, {4, 5, WP(0)}, {5, 6, BP(1)}, {1, 5, BP(2)}});
    // The entry serves two purposes: it gives StartTurn a last move ending on row 0 to crown, and
    // it puts white to move.
    game.history.PushBackTurn(Element::MakeMove(T(1, 1), T(0, 0), 0, 0)); // black's last move
    game.StartTurn();
    EXPECT_EQ(game.rule.GetUnit(0, 0), BK(0)) << "black reached row 0: crowned as the turn passes";
    EXPECT_TRUE(game.history.GetLastTurnElement()->IsCrowned());
    ASSERT_EQ(Tiles(game.actable), std::vector<int>{T(4, 5)});
    ASSERT_TRUE(game.Move(T(4, 5), T(6, 7)));
    EXPECT_EQ(game.rule.GetUnit(6, 7), WK(0)) << "crowned when the turn passes";
    EXPECT_TRUE(game.history.GetLastTurnElement()->IsCrowned());
    game.Back();
    EXPECT_EQ(game.rule.GetUnit(4, 5), WP(0)) << "undone as a pawn";
    EXPECT_EQ(game.rule.GetUnit(0, 0), BK(0)) << "black's earlier crowning stays";
    EXPECT_EQ(game.rule.GetUnit(5, 6), BP(1));
    EXPECT_EQ(game.rule.GetUnit(6, 7), 0);
}

TEST(CheckerGameFlow, SideWithoutMovesSkipsAndUndoTakesTheSkipWithTheMoveBeforeIt)
{
    CheckerGame game;
    // After black's move white's only pawn is boxed in on the edge.
    SetPieces(game.rule, {{0, 6, WP(0)}, {1, 7, BP(0)}, {4, 5, BP(1)}});
    game.StartTurn();
    ASSERT_TRUE(game.Move(T(4, 5), T(3, 4)));
    EXPECT_EQ(game.actable, 0u) << "white cannot act";
    game.Skip();
    EXPECT_EQ(game.history.GetCount(), 2);
    EXPECT_TRUE(game.history.GetLastTurnElement()->IsSkip());
    EXPECT_EQ(game.history.GetTurnNation(), BLACK);
    EXPECT_NE(game.actable, 0u);
    // One call removes both entries. Undoing the skip alone would leave white to move in the same
    // blocked position.
    game.Back();
    EXPECT_EQ(game.history.GetCount(), 0);
    EXPECT_EQ(game.rule.GetUnit(4, 5), BP(1));
    EXPECT_EQ(game.rule.GetUnit(0, 6), WP(0)) << "the skip marker moves nothing";
}

TEST(CheckerGameFlow, CapturingTheTwelfthPieceWins)
{
    CheckerGame game;
    SetPieces(game.rule, {{2, 2, WP(0)}, {3, 3, BP(11)}});
    // Slots 0 to 10 are entered as captured without ever standing on the board, so the one real
    // capture of slot 11 is the twelfth. Their destination, tile 0, is empty, so StartTurn finds
    // nothing to crown.
    for (int slot = 0; slot < 11; ++slot)
        game.history.PushBackTurn(Element::MakeMove(0, 0, BP(slot), 9)); // 11 entries: white to move
    ASSERT_EQ(game.history.GetTurnNation(), WHITE);
    game.StartTurn();
    ASSERT_TRUE(game.Move(T(2, 2), T(4, 4)));
    EXPECT_EQ(game.history.GetCapturedBlack().size(), 12u);
    EXPECT_EQ(game.winner, WHITE);
}

TEST(CheckerGameFlow, UndoingACaptureOfABlackPieceRestoresTheCapturedList)
{
    CheckerGame game;
    SetPieces(game.rule, {{2, 2, WP(0)}, {3, 3, BP(11)}});
    for (int slot = 0; slot < 11; ++slot)
        game.history.PushBackTurn(Element::MakeMove(0, 0, BP(slot), 9));
    game.StartTurn();
    ASSERT_TRUE(game.Move(T(2, 2), T(4, 4)));
    ASSERT_EQ(game.history.GetCapturedBlack().size(), 12u);
    game.Back();
    EXPECT_EQ(game.history.GetCapturedBlack().size(), 11u) << "the captured piece leaves the list";
    EXPECT_EQ(game.history.GetCapturedBlack().back(), BP(10));
    EXPECT_TRUE(game.history.GetCapturedWhite().empty());
    EXPECT_EQ(game.rule.GetUnit(3, 3), BP(11));
    EXPECT_EQ(game.rule.GetUnit(2, 2), WP(0));
    // Back does not touch winner, so it is cleared by hand. Otherwise the last expectation would
    // hold even if the second capture set nothing.
    game.winner = 0;
    game.StartTurn();
    EXPECT_EQ(Tiles(game.actable), std::vector<int>{T(2, 2)}) << "not over: white can take again";
    ASSERT_TRUE(game.Move(T(2, 2), T(4, 4)));
    EXPECT_EQ(game.history.GetCapturedBlack().size(), 12u);
    EXPECT_EQ(game.winner, WHITE) << "the twelfth capture ends the game again";
}

struct stCrownCase
{
    uint8_t pawn;
    int fromX, fromY, toX, toY;
    bool crowned;
};

TEST(CheckerGameFlow, PawnCrownedOnEveryFarRowSquareAndNowhereElse)
{
    // The crowned rows cover the four dark squares of row 7 for white and of row 0 for black. The
    // others stop one or more rows short and must keep the pawn code.
    const stCrownCase cases[] = {
        {WP(0), 0, 6, 1, 7, true},  {WP(0), 2, 6, 3, 7, true},  {WP(0), 4, 6, 5, 7, true},
        {WP(0), 6, 6, 7, 7, true},  {WP(0), 1, 5, 2, 6, false}, {WP(0), 5, 5, 6, 6, false},
        {BP(0), 1, 1, 0, 0, true},  {BP(0), 3, 1, 2, 0, true},  {BP(0), 5, 1, 4, 0, true},
        {BP(0), 7, 1, 6, 0, true},  {BP(0), 2, 2, 1, 1, false}, {BP(0), 7, 3, 6, 2, false},
    };
    for (const stCrownCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "to (" << c.toX << ", " << c.toY << ")");
        CheckerGame game;
        SetPieces(game.rule, {{c.fromX, c.fromY, c.pawn}});
        // Black moves first on an empty history. The added entry starts and ends on (0, 7), which
        // is empty in these cases, so it changes the side to move and nothing else.
        if (c.pawn & WHITE) // an earlier black move puts white to move
            game.history.PushBackTurn(Element::MakeMove(T(0, 7), T(0, 7), 0, 0));
        game.StartTurn();
        ASSERT_TRUE(game.Move(T(c.fromX, c.fromY), T(c.toX, c.toY)));
        // Setting the king bit turns 0x90 into 0xB0 and leaves the slot as it was.
        const uint8_t expected = c.crowned ? static_cast<uint8_t>(c.pawn | MxCheckerRule::UNIT_KING) : c.pawn;
        EXPECT_EQ(game.rule.GetUnit(c.toX, c.toY), expected);
        EXPECT_EQ(game.history.GetLastTurnElement()->IsCrowned(), c.crowned);
    }
}

TEST(CheckerRule, InvariantNamesPiecesThatLeftTheHistory)
{
    MxCheckerRule rule;
    MxCheckerHistory history;
    EXPECT_EQ(rule.CheckInvariant(history), "");
    history.PushBackTurn(rule.MakeMoveElement(T(1, 5), T(0, 4)));
    ASSERT_TRUE(rule.MoveUnit(T(1, 5), T(0, 4)));
    EXPECT_EQ(rule.CheckInvariant(history), "");

    // Each slot must be found exactly once, either on the board or among the captures. Clearing
    // (0, 0) without recording a capture leaves white slot 0 at zero.
    MxCheckerRule removed = rule;
    ASSERT_TRUE(removed.SetUnit(T(0, 0), 0));
    EXPECT_EQ(removed.CheckInvariant(history), "white piece 0 is on the board or captured 0 times");

    MxCheckerHistory altered = history;
    // The entry claims black slot 3 as captured while the piece still stands on the board, so it
    // is counted twice.
    altered.PushBackTurn(Element::MakeMove(T(2, 2), T(4, 4), BP(3), T(3, 3)));
    EXPECT_EQ(rule.CheckInvariant(altered), "black piece 3 is on the board or captured 2 times");

    MxCheckerRule king = rule;
    // The slot count is still right here, as WK(0) replaces WP(0). Only the comparison of kings
    // with crowned entries notices the change.
    ASSERT_TRUE(king.SetUnit(T(0, 0), WK(0)));
    EXPECT_EQ(king.CheckInvariant(history), "1 kings for 0 crowned entries");
}

TEST(CheckerRule, UndoIgnoresCorruptEntries)
{
    MxCheckerRule rule;
    MxCheckerHistory history;
    const std::array<uint8_t, 64> start = Board(rule);
    // Every bit set: an invalid code on tile 255; the move part names occupied tiles.
    history.PushBackTurn(Element::FromInteger(-1));
    // The captured code reads as 0xFF, which has the white bit set, so the entry lands in white's
    // list although no such piece exists.
    EXPECT_EQ(history.GetCapturedWhite().size(), 1u);
    // The second entry has a valid code but names tile 200 for it, and both its ends are the
    // occupied tile (0, 0). Undo has to drop the entry without placing or moving a piece.
    history.PushBackTurn(Element::MakeMove(T(0, 0), T(0, 0), WP(3), 200));
    rule.UndoTurn(history);
    rule.UndoTurn(history);
    EXPECT_EQ(Board(rule), start);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(history.GetCapturedWhite().empty());
    EXPECT_EQ(rule.UndoTurn(history), 0) << "nothing to undo";
    EXPECT_FALSE(rule.MoveUnit(T(0, 0), T(2, 0))) << "onto an occupied tile";
    EXPECT_FALSE(rule.MoveUnit(T(3, 3), T(2, 4))) << "from an empty tile";
    EXPECT_FALSE(rule.MoveUnit(T(1, 5), 64));
    // A black pawn on row 5 is not on its far row, so the request is refused and the board stays
    // as it was.
    EXPECT_FALSE(rule.CrownUnit(T(1, 5)));
    EXPECT_EQ(Board(rule), start);
}

TEST(CheckerHistory, EntryFieldsAndCapturedLists)
{
    MxCheckerHistory history;
    const Element jump = Element::MakeMove(T(2, 2), T(4, 4), BP(5), T(3, 3));
    EXPECT_EQ(jump.GetOrigin(), T(2, 2));
    EXPECT_EQ(jump.GetDestination(), T(4, 4));
    EXPECT_EQ(jump.GetCapturedCode(), BP(5));
    EXPECT_EQ(jump.GetCapturedTile(), T(3, 3));
    // Origin takes bits 0 to 5, destination 6 to 11, captured code 12 to 19 and captured tile 20
    // to 27. Here 18, 36, 85 and 27 pack into 28662034.
    EXPECT_EQ(jump.ToInteger(), T(2, 2) | T(4, 4) << 6 | BP(5) << 12 | T(3, 3) << 20);
    EXPECT_FALSE(jump.IsMarker());
    EXPECT_TRUE(Element(0).IsContinue());
    EXPECT_TRUE(Element(0x0FE00000u).IsSkip());
    EXPECT_EQ(Element(0x0FE00000u).GetCapturedTile(), 254);

    history.PushBackTurn(Element::MakeMove(T(1, 5), T(2, 4), 0, 255));
    // Tile 0 is also a real square, so the tile field alone does not show whether something was
    // taken; the captured code, 0 here, does.
    EXPECT_EQ(history.GetLastTurnElement()->GetCapturedTile(), 0) << "255 is stored as 0";
    history.PushBackTurn(jump);
    history.PushBackTurn(Element::MakeMove(T(5, 5), T(3, 3), WK(2), T(4, 4)));
    history.PushBackTurn(Element(MxCheckerHistory::SKIP_MARKER));
    EXPECT_EQ(history.GetCapturedBlack(), std::vector<uint8_t>{BP(5)});
    EXPECT_EQ(history.GetCapturedWhite(), std::vector<uint8_t>{WK(2)});
    EXPECT_EQ(history.GetCount(), 4);
    EXPECT_EQ(history.GetTurnElement(4), nullptr);
    EXPECT_EQ(history.GetTurnElement(-1), nullptr);
    EXPECT_EQ(history.GetTurnElement(1)->value, jump.value);

    Element popped;
    // Popping the skip leaves both captured lists alone. Popping the jump before it takes the
    // white king off white's list, while black's earlier entry stays.
    ASSERT_TRUE(history.PopBackTurn(popped));
    EXPECT_TRUE(popped.IsSkip());
    ASSERT_TRUE(history.PopBackTurn(popped));
    EXPECT_TRUE(history.GetCapturedWhite().empty());
    EXPECT_EQ(history.GetCapturedBlack().size(), 1u);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(history.GetCapturedBlack().empty());
    EXPECT_FALSE(history.PopBackTurn(popped));
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
}

// Perft of 8 x 8 English draughts from the start position (black first). These rules are
// English draughts' own within six plies: men move and capture forward only, kings one step
// both ways, capture compulsory, chains continue with the same piece, and a man reaching the
// far row cannot capture on. The skipped turn that replaces a loss cannot occur this early.
TEST(CheckerRule, PerftFromTheStartMatchesEnglishDraughts)
{
    // The first number can be counted by hand: the pawns on row 5 have 2, 2, 2 and 1 steps, 7 in
    // all. White answers each in 7 ways, giving 49.
    const std::vector<uint64_t> expected = {7, 49, 302, 1469, 7361, 36768};
    MxCheckerRule rule;
    MxCheckerHistory history;
    // All depths share one rule and one history, which works only because each Perft call undoes
    // everything it played. The board comparison after the loop confirms that.
    for (size_t depth = 1; depth <= expected.size(); ++depth)
        EXPECT_EQ(Perft(rule, history, static_cast<int>(depth)), expected[depth - 1]) << "depth " << depth;
    EXPECT_EQ(Board(rule), Board(MxCheckerRule()));
}
