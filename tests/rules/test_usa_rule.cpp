/*
 * Tests the chess rule engine and its move history. A second move generator in namespace ref
 * counts the move tree of a position, and CountTree() counts the same tree through the engine's
 * public calls; the two numbers must match. SetupFen() gives both sides the same position. The
 * remaining tests play moves through SceneMove() and SceneUndo(), which keep board and history in
 * step, and cover castling, passing captures, promotion, mate, loading and corrupt data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/MxBoardTable.h"
#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"

namespace
{
// Turns a square name into a tile number: "e2" is 4 + 8 * 1 = 12. The name must be a valid
// lower-case square, as nothing is checked.
int Sq(const char* name)
{
    return (name[0] - 'a') + 8 * (name[1] - '1');
}

// Collects the marked tiles in ascending order, which lets the result be compared directly with a
// sorted list.
std::vector<int> MovableTiles(const MxUsaRule& rule)
{
    std::vector<int> tiles;
    for (int i = 0; i < MX_USA_TILES; ++i)
        if (rule.IsEnableMove(i))
            tiles.push_back(i);
    return tiles;
}

std::vector<int> Squares(std::initializer_list<const char*> names)
{
    std::vector<int> tiles;
    for (const char* n : names)
        tiles.push_back(Sq(n));
    // Sorted to match the order of MovableTiles(), so that tests may name squares in whatever
    // order reads best.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// ---------------------------------------------------------------------------------------------
// Reference move generator, written apart from the engine (piece lists and coordinate offsets
// instead of codes and direction bits). It follows this game's variant: moves are pseudo-legal
// (a king may be left attacked and is then captured, which ends the game); castling needs the
// king and the rook unmoved, the tiles between empty and, on the long side, the four tiles from
// the one next to the rook to the king unattacked (short side: king and the two tiles beside it);
// "attacked" counts the enemy's moves, where a pawn contributes its forward steps and only the
// diagonals that hold a piece; capture in passing only right after the double step; promotion
// to queen, bishop, knight or rook.
namespace ref
{
struct Piece
{
    int color = 0; // 0 white, 1 black
    char kind = 0; // K Q R B N P
    // Castling and the double step ask for 0 here, and a capture in passing asks the pawn that
    // stepped for exactly 1.
    int moves = 0;
    bool pawnBorn = false;
    int rookSide = -1; // 0 the long-side rook, 1 the short-side rook
};

// A whole position by value. The squares hold indexes into the piece list, with -1 for empty, so a
// piece keeps its move counter wherever it goes. A captured piece stays in the list, and merely no
// square refers to it any more.
struct Pos
{
    int sq[64];
    Piece pc[40];
    int count = 0;
    // The last move, kept because the right to capture in passing depends on it. -1 means that no
    // move has been made yet.
    int lastFrom = -1, lastTo = -1, lastPiece = -1;
    int toMove = 0;
};

struct Move
{
    int from, to;
    // 0 for a move without promotion, otherwise the letter of the new piece.
    char promo;
};

bool On(int f, int r)
{
    return f >= 0 && f < 8 && r >= 0 && r < 8;
}

// Appends the moves of the piece on s, which must not be empty. passSq is the tile of a pawn that
// has just stepped twice, or -1, and attacked holds the enemy's targets, which are read for
// castling only.
void Targets(const Pos& p, int s, int passSq, const bool* attacked, std::vector<Move>& out)
{
    const Piece& me = p.pc[p.sq[s]];
    const int f = s % 8, r = s / 8;
    // Adds (tf, tr) unless off the board or own; true when a slide may go on past it.
    auto add = [&](int tf, int tr) {
        if (!On(tf, tr))
            return false;
        const int t = tf + 8 * tr;
        const int o = p.sq[t];
        if (o >= 0 && p.pc[o].color == me.color)
            return false;
        out.push_back({s, t, 0});
        // False after a capture: the enemy's tile is a target, but a slide must end there.
        return o < 0;
    };
    static const int rookDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static const int bishopDirs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    static const int knight[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    // The loop condition does the work: add() records each tile and stops the slide at the edge,
    // at an own piece or behind a capture.
    auto slide = [&](const int (*dirs)[2]) {
        for (int d = 0; d < 4; ++d)
            for (int k = 1; k < 8 && add(f + k * dirs[d][0], r + k * dirs[d][1]); ++k)
            {
            }
    };
    switch (me.kind)
    {
    case 'N':
        for (auto& k : knight)
            add(f + k[0], r + k[1]);
        break;
    case 'B':
        slide(bishopDirs);
        break;
    case 'R':
        slide(rookDirs);
        break;
    case 'Q':
        slide(bishopDirs);
        slide(rookDirs);
        break;
    case 'K':
    {
        for (int df = -1; df <= 1; ++df)
            for (int dr = -1; dr <= 1; ++dr)
                if (df || dr)
                    add(f + df, r + dr);
        const int home = me.color == 0 ? 4 : 60;
        if (me.moves == 0 && s == home)
        {
            // The corner of the home row, 0 for white and 56 for black, from which the castling
            // tiles are counted.
            const int base = home - 4;
            auto rook = [&](int t, int side) {
                const int o = p.sq[t];
                return o >= 0 && p.pc[o].color == me.color && p.pc[o].kind == 'R' && p.pc[o].rookSide == side &&
                       p.pc[o].moves == 0;
            };
            auto empty = [&](int t) { return p.sq[t] < 0; };
            // For white, tiles 1, 2 and 3 must be empty and 1 to 4 unattacked. The king then goes
            // from 4 to 2.
            if (rook(base, 0) && empty(base + 1) && empty(base + 2) && empty(base + 3) && !attacked[base + 1] &&
                !attacked[base + 2] && !attacked[base + 3] && !attacked[base + 4])
                out.push_back({s, home - 2, 0});
            // For white, tiles 5 and 6 must be empty and 4 to 6 unattacked. The king then goes
            // from 4 to 6.
            if (rook(base + 7, 1) && empty(base + 5) && empty(base + 6) && !attacked[base + 4] &&
                !attacked[base + 5] && !attacked[base + 6])
                out.push_back({s, home + 2, 0});
        }
        break;
    }
    case 'P':
    {
        const int dir = me.color == 0 ? 1 : -1;
        const int r1 = r + dir;
        if (On(f, r1) && p.sq[f + 8 * r1] < 0)
        {
            out.push_back({s, f + 8 * r1, 0});
            // Tested only inside the branch for a free first tile, so a pawn cannot jump over a
            // piece in front of it.
            if (me.moves == 0 && On(f, r1 + dir) && p.sq[f + 8 * (r1 + dir)] < 0)
                out.push_back({s, f + 8 * (r1 + dir), 0});
        }
        for (int df = -1; df <= 1; df += 2)
        {
            if (!On(f + df, r1))
                continue;
            const int o = p.sq[f + df + 8 * r1];
            if (o >= 0 && p.pc[o].color != me.color)
                out.push_back({s, f + df + 8 * r1, 0});
        }
        // passSq is where the enemy pawn stands, not where the capture lands. A white pawn on e5
        // (36) beside a pawn on d5 (35) moves to d6 (43).
        if (passSq >= 0 && passSq / 8 == r && std::abs(passSq % 8 - f) == 1)
            add(passSq % 8, r1);
        break;
    }
    }
}

bool HasKing(const Pos& p, int color)
{
    for (int s = 0; s < 64; ++s)
        if (p.sq[s] >= 0 && p.pc[p.sq[s]].kind == 'K' && p.pc[p.sq[s]].color == color)
            return true;
    return false;
}

// Gives the tile of a pawn that may be captured in passing, or -1. A distance of two rows with a
// counter of 1 means the last move was that pawn's first and a double step.
int PassSquare(const Pos& p)
{
    if (p.lastPiece < 0)
        return -1;
    const Piece& last = p.pc[p.lastPiece];
    if (last.kind != 'P' || last.moves != 1 || std::abs(p.lastFrom / 8 - p.lastTo / 8) != 2)
        return -1;
    return p.lastTo;
}

// Builds the enemy's targets first, then the moves of the side on turn, which need them for
// castling. The enemy is generated with an empty attack set, as asking for its real one would lead
// back to this side's moves without end.
void Generate(const Pos& p, std::vector<Move>& moves)
{
    bool attacked[64] = {};
    const bool none[64] = {};
    std::vector<Move> enemy;
    for (int s = 0; s < 64; ++s)
        if (p.sq[s] >= 0 && p.pc[p.sq[s]].color != p.toMove)
            Targets(p, s, -1, none, enemy);
    for (const Move& m : enemy)
        attacked[m.to] = true;

    const int pass = PassSquare(p);
    std::vector<Move> own;
    for (int s = 0; s < 64; ++s)
        if (p.sq[s] >= 0 && p.pc[p.sq[s]].color == p.toMove)
            Targets(p, s, pass, attacked, own);
    for (const Move& m : own)
    {
        const Piece& pc = p.pc[p.sq[m.from]];
        // Tiles 56 to 63 are the last row for white, and 0 to 7 for black.
        const bool last = (pc.color == 0 && m.to >= 56) || (pc.color == 1 && m.to < 8);
        if (pc.kind == 'P' && last)
            for (char k : {'Q', 'B', 'N', 'R'})
                moves.push_back({m.from, m.to, k});
        else
            moves.push_back(m);
    }
}

// Returns the position after the move and leaves p alone, so the tree walk needs no undo on this
// side.
Pos Make(const Pos& p, const Move& m)
{
    Pos n = p;
    const int piece = n.sq[m.from];
    Piece& pc = n.pc[piece];
    // Read before the target tile is overwritten, otherwise every move would look like a capture.
    const bool capture = n.sq[m.to] >= 0;
    const int pass = PassSquare(p);
    n.sq[m.to] = piece;
    n.sq[m.from] = -1;
    ++pc.moves;
    // Two tiles in one king move can only be castling. For white the long side brings the rook
    // from 0 to 3, and the short side from 7 to 5.
    if (pc.kind == 'K' && std::abs(m.to - m.from) == 2)
    {
        const bool longSide = m.to < m.from;
        const int rookFrom = longSide ? m.from - 4 : m.from + 3;
        const int rookTo = longSide ? m.from - 1 : m.from + 1;
        n.sq[rookTo] = n.sq[rookFrom];
        n.sq[rookFrom] = -1;
    }
    // The tile behind the passed pawn can be entered only by the capture in passing, so an empty
    // target there means that the pawn on the pass tile is removed.
    if (pc.kind == 'P' && !capture && pass >= 0 && m.to == pass + (pc.color == 0 ? 8 : -8))
        n.sq[pass] = -1;
    if (m.promo)
    {
        pc.kind = m.promo;
        pc.pawnBorn = true;
    }
    n.lastFrom = m.from;
    n.lastTo = m.to;
    n.lastPiece = piece;
    n.toMove ^= 1;
    return n;
}

// Counts the leaves of the move tree. Depth 0 is tested before the kings, so a king capture on the
// last ply counts as one leaf, while one made earlier ends its branch with 0.
uint64_t Perft(const Pos& p, int depth)
{
    if (depth == 0)
        return 1;
    if (!HasKing(p, 0) || !HasKing(p, 1))
        return 0;
    std::vector<Move> moves;
    Generate(p, moves);
    uint64_t n = 0;
    for (const Move& m : moves)
        n += Perft(Make(p, m), depth - 1);
    return n;
}
} // namespace ref

// Sets a position given in FEN (white to move, no capture-in-passing square) on both the engine
// and the reference. Codes follow the slot rules: rooks on their corners with castling rights
// take the slot of that corner; pawns take slot 8 + column when free. Unmoved pawns, and kings
// and rooks that keep a castling right, get move counter 0; all others 1.
void SetupFen(const std::string& fen, MxUsaRule& rule, ref::Pos& pos)
{
    // Starts from fresh counters, since the counts set at the end are added on. It matters when a
    // test sets up a second position on the same engine.
    rule.Reset();
    uint8_t units[64] = {};
    pos = ref::Pos();
    for (int& s : pos.sq)
        s = -1;

    const size_t space = fen.find(' ');
    const std::string board = fen.substr(0, space);
    // Skips the space, the side letter and the next space, then reads up to the following one: "w
    // KQkq -" yields "KQkq". Text without a space counts as having no castling rights.
    const std::string castle = space == std::string::npos ? "-" : fen.substr(space + 3, fen.find(' ', space + 3) - space - 3);
    // Marks the taken slots for each colour, because a unit code may stand on the board only once.
    bool used[2][16] = {};
    // FEN lists the top row first, so reading starts on row 7 and goes down.
    int f = 0, r = 7;
    struct stPending
    {
        int sq;
        int color;
        char kind;
    };
    std::vector<stPending> pending;
    for (char c : board)
    {
        if (c == '/')
        {
            f = 0;
            --r;
        }
        else if (c >= '1' && c <= '8')
        {
            f += c - '0';
        }
        else
        {
            // Lower-case letters are black. Clearing bit 0x20 makes the letter upper case, so 'n'
            // becomes 'N' for both colours.
            pending.push_back({f + 8 * r, (c >= 'a') ? 1 : 0, static_cast<char>(c & ~0x20)});
            ++f;
        }
    }
    // Hands out the preferred slot if it lies in the range and is free, otherwise the first free
    // one. When none is left it fails the test and returns the first slot, so the code built from
    // it stays in range.
    auto take = [&](int color, int first, int last, int preferred) {
        if (preferred >= first && preferred <= last && !used[color][preferred])
        {
            used[color][preferred] = true;
            return preferred;
        }
        for (int s = first; s <= last; ++s)
            if (!used[color][s])
            {
                used[color][s] = true;
                return s;
            }
        ADD_FAILURE() << "too many pieces of one kind in " << fen;
        return first;
    };
    // Corner rooks with castling rights first, so they get their corner's slot.
    std::vector<int> counters(64, 1);
    // Two passes over the pieces. Without the first, another rook read earlier could take slot 2
    // or 3 and leave the castling rook with the wrong corner's code.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const stPending& p : pending)
        {
            const int homeRow = p.color == 0 ? 0 : 7;
            const bool longRight = castle.find(p.color == 0 ? 'Q' : 'q') != std::string::npos;
            const bool shortRight = castle.find(p.color == 0 ? 'K' : 'k') != std::string::npos;
            const bool cornerRook = p.kind == 'R' && ((p.sq == 8 * homeRow && longRight) || (p.sq == 8 * homeRow + 7 && shortRight));
            // Pass 0 takes the corner rooks with castling rights, and pass 1 everything else, so
            // each piece is placed once.
            if ((pass == 0) != cornerRook)
                continue;
            int slot = 0;
            int moves = 1;
            ref::Piece piece;
            piece.color = p.color;
            piece.kind = p.kind;
            switch (p.kind)
            {
            case 'K':
                slot = 0;
                // One remaining right is enough to leave the king unmoved. A right that is missing
                // then shows in the counter of the rook.
                moves = (p.sq == 8 * homeRow + 4 && (longRight || shortRight)) ? 0 : 1;
                break;
            case 'Q':
                slot = take(p.color, 1, 1, 1);
                break;
            case 'R':
                slot = take(p.color, 2, 3, cornerRook ? (p.sq % 8 == 0 ? 2 : 3) : 2);
                moves = cornerRook ? 0 : 1;
                // Slot 2 is the long side (0) and slot 3 the short side (1), the numbering that
                // the reference castling test compares with.
                piece.rookSide = slot - 2;
                break;
            case 'B':
                slot = take(p.color, 4, 5, 4);
                break;
            case 'N':
                slot = take(p.color, 6, 7, 6);
                break;
            case 'P':
                slot = take(p.color, 8, 15, 8 + p.sq % 8);
                moves = (p.sq / 8 == (p.color == 0 ? 1 : 6)) ? 0 : 1;
                break;
            }
            // Nation bit plus slot: a white rook in slot 3 is 16 + 3 = 19, and black's first pawn
            // is 32 + 8 = 40.
            const int code = (p.color == 0 ? 0x10 : 0x20) | slot;
            units[p.sq] = static_cast<uint8_t>(code);
            piece.moves = moves;
            counters[p.sq] = moves;
            pos.pc[pos.count] = piece;
            pos.sq[p.sq] = pos.count++;
        }
    }
    rule.SetTileUnit(units);
    // Occupied tiles only, as the counter list holds 1 for empty tiles as well.
    for (int s = 0; s < 64; ++s)
        if (units[s] && counters[s])
            rule.CountingUnitAct(units[s], counters[s]);
}

// The whole tree as the scene plays it: side to move from the entry count, selection (attack
// set, pass tile from the last entry, movable set), the move, each promotion choice, undo by
// history. A position with a king missing has no moves.
uint64_t CountTree(MxUsaRule& rule, MxUsaHistory& history, int depth)
{
    // Depth is tested before the kings, in the same order as in ref::Perft(). The other way round,
    // king captures on the last ply would be counted differently on the two sides.
    if (depth == 0)
        return 1;
    if (!rule.IsLiveKings())
        return 0;
    const int nation = history.GetTurnNation();
    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    const int pass = last ? rule.GetPassTile(*last) : int(MX_USA_NO_TILE);
    std::vector<uint8_t> pieces;
    rule.GetLiveUnitPos(nation, pieces);
    uint64_t count = 0;
    std::vector<uint8_t> targets;
    for (uint8_t from : pieces)
    {
        rule.CheckMovableTileForEnemy(from);
        rule.CheckMovableTile(from, pass);
        // The targets are copied out before a move is played, because the deeper calls use the
        // same tile marks for their own selections.
        targets.clear();
        for (int i = 0; i < MX_USA_TILES; ++i)
            if (rule.IsEnableMove(i))
                targets.push_back(static_cast<uint8_t>(i));
        rule.SetTileBitAllOff();
        for (uint8_t to : targets)
        {
            // Four rounds for a promotion, one for each choice. Any other move leaves the loop
            // after its first round.
            for (int choice = 0; choice < 4; ++choice)
            {
                MxUsaHistory::stElement element;
                if (!rule.PlayTurn(from, to, pass, element))
                {
                    ADD_FAILURE() << "selected move refused " << int(from) << "-" << int(to);
                    return 0;
                }
                history.PushBackTurn(element);
                const bool promotion = rule.IsPawnPromotion(to);
                if (promotion)
                    history.SetLastTurnExtra(rule.PromotePawn(to, choice));
                count += CountTree(rule, history, depth - 1);
                // The entry is read back from the history instead of reusing the local one, since
                // only the stored entry holds the promotion code.
                history.PopBackTurn(element);
                rule.UndoTurn(element);
                if (!promotion)
                    break;
            }
        }
    }
    return count;
}

// Everything an undo has to restore: the tiles, and for the codes 16 to 47 the move counters and
// promotions, stored at code - 16.
struct stSnapshot
{
    uint8_t unit[64];
    int counter[32];
    uint8_t promotion[32];
};

stSnapshot Snapshot(const MxUsaRule& rule)
{
    stSnapshot s;
    for (int i = 0; i < 64; ++i)
        s.unit[i] = rule.GetUnit(i);
    for (int c = 16; c < 48; ++c)
    {
        s.counter[c - 16] = rule.GetUnitActCount(c);
        s.promotion[c - 16] = rule.GetPawnPromotion(c);
    }
    return s;
}

// Compares the counters and promotions too. A board with all pieces in place but a king counter
// left at 1 would have lost its castling right.
bool SameState(const stSnapshot& a, const stSnapshot& b)
{
    return std::memcmp(a.unit, b.unit, sizeof(a.unit)) == 0 && std::memcmp(a.counter, b.counter, sizeof(a.counter)) == 0 &&
           std::memcmp(a.promotion, b.promotion, sizeof(a.promotion)) == 0;
}

// One move as the scene makes it: the side to move selects, the move is legal only in the movable set.
bool SceneMove(MxUsaRule& rule, MxUsaHistory& history, const char* from, const char* to, int promotion = -1)
{
    const int f = Sq(from), t = Sq(to);
    // The side on turn follows from the number of history entries, so the first move of any set-up
    // position belongs to white.
    if (!rule.IsLiveKings() || (rule.GetUnit(f) & 0xF0) != history.GetTurnNation())
        return false;
    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    const int pass = last ? rule.GetPassTile(*last) : int(MX_USA_NO_TILE);
    rule.CheckMovableTileForEnemy(f);
    rule.CheckMovableTile(f, pass);
    if (!rule.IsEnableMove(t))
    {
        // A refused move must not leave its marks on the board, as a later selection would see
        // them.
        rule.SetTileBitAllOff();
        return false;
    }
    MxUsaHistory::stElement element;
    if (!rule.PlayTurn(f, t, pass, element))
        return false;
    history.PushBackTurn(element);
#ifndef NDEBUG
    // Hand-made positions hold fewer than 32 units, so only the structural checks here.
    const std::string unsound = rule.CheckInvariant(history, false);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "chess state broken: %s\n", unsound.c_str());
        std::abort();
    }
#endif
    if (rule.IsPawnPromotion(t))
    {
        // Here the move has been played and recorded although false is returned. A caller that
        // left out the choice must undo it before it goes on.
        if (promotion < 0)
            return false;
        history.SetLastTurnExtra(rule.PromotePawn(t, promotion));
    }
    return true;
}

// False on an empty history, which lets a loop undo a whole game without counting the moves.
bool SceneUndo(MxUsaRule& rule, MxUsaHistory& history)
{
    MxUsaHistory::stElement element;
    if (!history.PopBackTurn(element))
        return false;
    return rule.UndoTurn(element);
}

// Gives the targets a player would be shown for a piece and clears the marks again, so a test may
// call it between moves.
std::vector<int> SelectTargets(MxUsaRule& rule, const MxUsaHistory& history, const char* square)
{
    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    const int pass = last ? rule.GetPassTile(*last) : int(MX_USA_NO_TILE);
    rule.CheckMovableTileForEnemy(Sq(square));
    rule.CheckMovableTile(Sq(square), pass);
    std::vector<int> tiles = MovableTiles(rule);
    rule.SetTileBitAllOff();
    return tiles;
}
} // namespace

TEST(UsaRuleTables, InitialPositionAndMoveTable)
{
    MxUsaRule rule;
    // Written out as numbers rather than derived, to pin the codes that saved games hold. 18 and
    // 19 are the rooks of the long and the short side, 16 is the king and 17 the queen.
    const uint8_t back[8] = {18, 22, 20, 17, 16, 21, 23, 19};
    const uint8_t blackBack[8] = {34, 38, 36, 33, 32, 37, 39, 35};
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(rule.GetUnit(x, 0), back[x]);
        EXPECT_EQ(rule.GetUnit(x, 1), 24 + x);
        EXPECT_EQ(rule.GetUnit(x, 6), 40 + x);
        EXPECT_EQ(rule.GetUnit(x, 7), blackBack[x]);
        for (int y = 2; y < 6; ++y)
            EXPECT_EQ(rule.GetUnit(x, y), 0);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            int bits = 0;
            // Bit i is set when one step in direction i stays on the board.
            for (int i = 0; i < 8; ++i)
            {
                const int nx = x + g_DirStepX[i], ny = y + g_DirStepY[i];
                if (nx >= 0 && nx < 8 && ny >= 0 && ny < 8)
                    bits |= 1 << i;
            }
            EXPECT_EQ(rule.GetMove(x, y), bits);
        }
    // 38 is 2 + 4 + 32, the three directions open from the first corner, and 73 is 1 + 8 + 64 for
    // the opposite corner. The loop above uses the engine's own step tables, so these fixed
    // numbers are what pins the order of the directions.
    EXPECT_EQ(rule.GetMove(0, 0), 38);
    EXPECT_EQ(rule.GetMove(7, 7), 73);
}

// Tree counts through the public operations, played as the scene plays, against the reference
// generator above. From the start position the standard figures 20, 400 and 8902 also hold (no
// check and no pin can arise before the third ply); deeper counts, and those of the other
// positions, include moves that leave a king attacked and differ from the standard legal figures.
struct stPerftCase
{
    const char* name;
    const char* fen;
    int depth;
    uint64_t standard; // the standard legal count where this variant agrees with it, else 0
};

// GoogleTest finds this by overload and prints the name, where it would otherwise dump the bytes
// of the struct.
void PrintTo(const stPerftCase& c, std::ostream* os)
{
    *os << c.name;
}

class UsaPerft : public ::testing::TestWithParam<stPerftCase>
{
};

TEST_P(UsaPerft, MatchesReference)
{
    const stPerftCase& c = GetParam();
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen(c.fen, rule, pos);
    // Taken before the count, since CountTree() plays and undoes each move on this same engine.
    const stSnapshot before = Snapshot(rule);
    const uint64_t expected = ref::Perft(pos, c.depth);
    // Puts the reference figure into the test report, which helps for the positions that have no
    // standard number.
    RecordProperty("reference_count", std::to_string(expected));
    EXPECT_EQ(CountTree(rule, history, c.depth), expected);
    // Checks the reference itself against the known figure. Two generators sharing one mistake
    // would agree with each other but not with this number.
    if (c.standard)
    {
        EXPECT_EQ(expected, c.standard);
    }
    EXPECT_TRUE(SameState(before, Snapshot(rule))) << "undo did not restore the position";
    // Pushes and pops must balance, and each undone capture must have left the list of captured
    // units.
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_TRUE(history.GetCapturedWhite().empty());
    EXPECT_TRUE(history.GetCapturedBlack().empty());
}

// The start position is counted to four plies. The others aim at one rule each: castling with many
// captures, captures in passing, promotion with and without captures, and castling beside an
// attacking pawn.
INSTANTIATE_TEST_SUITE_P(
    Positions, UsaPerft,
    ::testing::Values(
        stPerftCase{"Start1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 1, 20},
        stPerftCase{"Start2", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 2, 400},
        stPerftCase{"Start3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 3, 8902},
        stPerftCase{"Start4", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4, 0},
        stPerftCase{"Castling3", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 0},
        stPerftCase{"PassCapture4", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 0},
        stPerftCase{"Promotion3", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3, 0},
        stPerftCase{"PromotionQuiet3", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - -", 3, 0},
        stPerftCase{"AttackedCastling2", "r3k2r/8/8/8/8/8/6p1/R3K2R w KQkq -", 2, 0}),
    [](const ::testing::TestParamInfo<stPerftCase>& info) { return std::string(info.param.name); });

// Castling as this game has it, one position per row: the targets of the white king on e1.
struct stCastleCase
{
    const char* name;
    const char* fen;
    bool longSide;
    bool shortSide;
};

void PrintTo(const stCastleCase& c, std::ostream* os)
{
    *os << c.name;
}

class UsaCastling : public ::testing::TestWithParam<stCastleCase>
{
};

TEST_P(UsaCastling, KingTargets)
{
    const stCastleCase& c = GetParam();
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    // The reference position is filled in only because SetupFen() requires one. This test looks at
    // the engine alone.
    SetupFen(c.fen, rule, pos);
    const std::vector<int> targets = SelectTargets(rule, history, "e1");
    const auto has = [&](const char* s) { return std::find(targets.begin(), targets.end(), Sq(s)) != targets.end(); };
    EXPECT_EQ(has("c1"), c.longSide);
    EXPECT_EQ(has("g1"), c.shortSide);
}

// NoRights has both rooks on their corners and differs from BothFree only in the move counters. In
// CheckByRook the rook on e8 attacks e1, a tile that both sides need unattacked, so both are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Positions, UsaCastling,
    ::testing::Values(
        stCastleCase{"BothFree", "4k3/8/8/8/8/8/8/R3K2R w KQ -", true, true},
        stCastleCase{"NoRights", "4k3/8/8/8/8/8/8/R3K2R w - -", false, false},
        stCastleCase{"KnightBetween", "4k3/8/8/8/8/8/8/RN2K1NR w KQ -", false, false},
        // The tile next to the long-side rook must be unattacked, though the king does not pass it.
        stCastleCase{"LongTileNextToRookAttacked", "4k3/8/8/8/8/8/1r6/R3K2R w KQ -", false, true},
        stCastleCase{"ShortRookMissing", "4k3/8/8/8/8/8/8/R3K3 w KQ -", true, false},
        stCastleCase{"ShortPassingTileAttacked", "4kr2/8/8/8/8/8/8/R3K2R w KQ -", true, false},
        // An enemy pawn counts only its forward step and diagonals onto pieces: a pawn on h2 leaves g1 free...
        stCastleCase{"PawnDiagonalOnEmptyTileIgnored", "4k3/8/8/8/8/8/7p/R3K2R w KQ -", true, true},
        // ...a pawn on g2 attacks g1 with its forward step.
        stCastleCase{"PawnForwardStepAttacks", "4k3/8/8/8/8/8/6p1/R3K2R w KQ -", true, false},
        stCastleCase{"CheckByRook", "4r1k1/8/8/8/8/8/8/R3K2R w KQ -", false, false}),
    [](const ::testing::TestParamInfo<stCastleCase>& info) { return std::string(info.param.name); });

TEST(UsaRuleMoves, CastlingLostAfterKingOrRookMovedBack)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", rule, pos);
    ASSERT_TRUE(SceneMove(rule, history, "a1", "a2"));
    ASSERT_TRUE(SceneMove(rule, history, "h8", "h7"));
    ASSERT_TRUE(SceneMove(rule, history, "a2", "a1"));
    ASSERT_TRUE(SceneMove(rule, history, "h7", "h8"));
    // The a1 rook is back in its corner, but its counter is 2, so c1 is missing. The h1 rook has
    // not moved and g1 stays.
    EXPECT_EQ(SelectTargets(rule, history, "e1"), Squares({"d1", "d2", "e2", "f2", "f1", "g1"}));
    ASSERT_TRUE(SceneMove(rule, history, "e1", "f1"));
    // The mirror case for black: h8 has moved and returned, so only the long side is left, with c8
    // as its target.
    EXPECT_EQ(SelectTargets(rule, history, "e8"), Squares({"d8", "d7", "e7", "f7", "f8", "c8"}));
    ASSERT_TRUE(SceneMove(rule, history, "a8", "b8"));
    ASSERT_TRUE(SceneMove(rule, history, "f1", "e1"));
    // Now the king itself has moved and come back, which costs the short side as well.
    EXPECT_EQ(SelectTargets(rule, history, "e1"), Squares({"d1", "d2", "e2", "f2", "f1"}));
    // Undo brings the rights back.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(SelectTargets(rule, history, "e1"), Squares({"d1", "d2", "e2", "f2", "f1", "g1"}));
}

TEST(UsaRuleMoves, CastlingMovesTheRookAndUndoes)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", rule, pos);
    ASSERT_TRUE(SceneMove(rule, history, "e1", "g1"));
    EXPECT_EQ(rule.GetUnit(Sq("g1")), 16);
    EXPECT_EQ(rule.GetUnit(Sq("f1")), 19);
    EXPECT_EQ(rule.GetUnit(Sq("h1")), 0);
    // A castling entry keeps the code of the rook that moved along, here 19 for the short side.
    EXPECT_EQ(history.GetLastTurnElement()->GetExtra(), 19);
    ASSERT_TRUE(SceneMove(rule, history, "e8", "c8"));
    EXPECT_EQ(rule.GetUnit(Sq("d8")), 34);
    EXPECT_EQ(rule.GetUnit(Sq("a8")), 0);
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(rule.GetUnit(Sq("e1")), 16);
    EXPECT_EQ(rule.GetUnit(Sq("h1")), 19);
    EXPECT_EQ(rule.GetUnit(Sq("f1")), 0);
    EXPECT_EQ(rule.GetUnit(Sq("a8")), 34);
    EXPECT_EQ(rule.GetUnit(Sq("d8")), 0);
    // The counters must be back at 0 too, otherwise castling would be lost after an undo.
    EXPECT_EQ(rule.GetUnitActCount(16), 0);
    EXPECT_EQ(rule.GetUnitActCount(32), 0);

    uint8_t rookFrom = 0, rookTo = 0;
    // Black's king going from 60 to 58 castles long, so the rook goes from 56 to 59.
    EXPECT_TRUE(rule.GetCastlingRook(32, 60, 58, rookFrom, rookTo));
    EXPECT_EQ(rookFrom, 56);
    EXPECT_EQ(rookTo, 59);
    // One tile is a plain king move, and in the next call unit 18 is a rook, so neither of them
    // names a castling rook.
    EXPECT_FALSE(rule.GetCastlingRook(16, 4, 5, rookFrom, rookTo));
    EXPECT_FALSE(rule.GetCastlingRook(18, 4, 6, rookFrom, rookTo));
}

TEST(UsaRuleMoves, PawnStepsAndBlocking)
{
    MxUsaRule rule;
    MxUsaHistory history;
    EXPECT_EQ(SelectTargets(rule, history, "e2"), Squares({"e3", "e4"}));
    rule.SetUnit(Sq("e3"), 38); // a black knight in front: no single and no double step
    // A bishop on the diagonal. It can be taken although the way ahead is blocked.
    rule.SetUnit(Sq("d3"), 39);
    EXPECT_EQ(SelectTargets(rule, history, "e2"), Squares({"d3"}));
    rule.SetUnit(Sq("e3"), 0);
    rule.SetUnit(Sq("e4"), 22); // own piece two ahead: single step only
    EXPECT_EQ(SelectTargets(rule, history, "e2"), Squares({"e3", "d3"}));
    // A pawn that has moved never steps twice, wherever it stands.
    rule.SetUnit(Sq("e4"), 0);
    // 28 is white's pawn of the e column, 24 + 4. It still stands on e2, so only the counter takes
    // e4 away.
    rule.CountingUnitAct(28, 1);
    EXPECT_EQ(SelectTargets(rule, history, "e2"), Squares({"e3", "d3"}));
    // Black pawns go down.
    EXPECT_EQ(SelectTargets(rule, history, "a7"), Squares({"a6", "a5"}));
}

TEST(UsaRuleMoves, CaptureInPassingOnlyRightAfterTheDoubleStep)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ASSERT_TRUE(SceneMove(rule, history, "e2", "e4"));
    ASSERT_TRUE(SceneMove(rule, history, "a7", "a6"));
    ASSERT_TRUE(SceneMove(rule, history, "e4", "e5"));
    ASSERT_TRUE(SceneMove(rule, history, "d7", "d5"));
    // The pass tile is where the pawn stands after its double step, d5, and not the d6 on which
    // the capture ends.
    EXPECT_EQ(rule.GetPassTile(*history.GetLastTurnElement()), Sq("d5"));
    EXPECT_EQ(SelectTargets(rule, history, "e5"), Squares({"e6", "d6"}));

    // Taken at once: the passed pawn leaves the board and the captured list.
    ASSERT_TRUE(SceneMove(rule, history, "e5", "d6"));
    EXPECT_EQ(rule.GetUnit(Sq("d5")), 0);
    // 43 is black's d pawn, 40 + 3. The target tile was empty, so the entry names the captured
    // pawn in its extra field.
    EXPECT_EQ(history.GetLastTurnElement()->GetExtra(), 43);
    EXPECT_EQ(history.GetCapturedBlack(), std::vector<uint8_t>({43}));
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(rule.GetUnit(Sq("d5")), 43);
    EXPECT_EQ(rule.GetUnit(Sq("e5")), 28);
    EXPECT_EQ(rule.GetUnit(Sq("d6")), 0);
    EXPECT_TRUE(history.GetCapturedBlack().empty());

    // Another move first: the chance is gone.
    ASSERT_TRUE(SceneMove(rule, history, "h2", "h3"));
    ASSERT_TRUE(SceneMove(rule, history, "a6", "a5"));
    EXPECT_EQ(SelectTargets(rule, history, "e5"), Squares({"e6"}));
    EXPECT_FALSE(SceneMove(rule, history, "e5", "d6"));
    // A pawn's second single step leaves no pass tile.
    EXPECT_EQ(rule.GetPassTile(*history.GetLastTurnElement()), MX_USA_NO_TILE);
}

TEST(UsaRuleMoves, PromotedPawnMovesAsChosenAndUndoes)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("4k3/P7/8/8/8/8/8/4K3 w - -", rule, pos);
    // The pawn on the a column gets slot 8, so its code is 24. It keeps that code after promotion.
    const uint8_t pawn = rule.GetUnit(Sq("a7"));
    ASSERT_TRUE(MxUsaRule::IsPawn(pawn));
    EXPECT_FALSE(SceneMove(rule, history, "a7", "a8")); // the scene waits for the choice
    // The refused call had already played a7-a8, so it has to be taken back before the next try.
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneMove(rule, history, "a7", "a8", MX_USA_PROMOTE_KNIGHT));
    // 22 is the code of a white knight, 16 + 6. It is stored next to the pawn's code and does not
    // replace it on the board.
    EXPECT_EQ(rule.GetPawnPromotion(pawn), 22);
    EXPECT_EQ(history.GetLastTurnElement()->GetExtra(), 22);
    EXPECT_TRUE(MxUsaRule::IsPawn(pawn));
    // The pawn still stands on the last row, but with a piece chosen it must not ask for a
    // promotion again.
    EXPECT_FALSE(rule.IsPawnPromotion(Sq("a8")));
    ASSERT_TRUE(SceneMove(rule, history, "e8", "e7"));
    // From a8 the only tiles are those a knight reaches, which shows that the moves follow the
    // promotion and not the pawn code.
    EXPECT_EQ(SelectTargets(rule, history, "a8"), Squares({"b6", "c7"}));
    ASSERT_TRUE(SceneMove(rule, history, "a8", "c7"));

    // Three undos take back the knight's move, black's king move and the promotion itself.
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_EQ(rule.GetPawnPromotion(pawn), 0);
    EXPECT_EQ(rule.GetUnit(Sq("a7")), pawn);
    EXPECT_EQ(SelectTargets(rule, history, "a7"), Squares({"a8"}));

    // Each choice gives its own piece code of the pawn's nation.
    const uint8_t expected[4] = {17, 20, 22, 18};
    for (int choice = 0; choice < 4; ++choice)
    {
        ASSERT_TRUE(SceneMove(rule, history, "a7", "a8", choice));
        EXPECT_EQ(history.GetLastTurnElement()->GetExtra(), expected[choice]);
        ASSERT_TRUE(SceneUndo(rule, history));
    }
    EXPECT_EQ(rule.PromotePawn(Sq("a7"), 0), 0); // not on the last row
}

TEST(UsaRuleMoves, PromotionEntriesAreChecked)
{
    MxUsaRule rule;
    EXPECT_TRUE(rule.SetPawnPromotion(24, 17));
    EXPECT_FALSE(rule.SetPawnPromotion(24, 16)); // no king
    EXPECT_FALSE(rule.SetPawnPromotion(24, 33)); // not the other nation's queen
    EXPECT_FALSE(rule.SetPawnPromotion(24, 25)); // no pawn
    EXPECT_FALSE(rule.SetPawnPromotion(24, 255));
    EXPECT_FALSE(rule.SetPawnPromotion(12, 17));
    // The refused calls above must not have touched the stored queen.
    EXPECT_EQ(rule.GetPawnPromotion(24), 17);
    // A code out of range reads as 0, the same answer as for a pawn that has not been promoted.
    EXPECT_EQ(rule.GetPawnPromotion(99), 0);
    EXPECT_TRUE(rule.SetPawnPromotion(40, 38));
    EXPECT_EQ(rule.GetPawnPromotion(40), 38);
    // 0 is accepted and clears the promotion, returning the unit to a plain pawn.
    EXPECT_TRUE(rule.SetPawnPromotion(24, 0));
    EXPECT_EQ(rule.GetPawnPromotion(24), 0);
}

TEST(UsaRuleMoves, KingLeftAttackedIsCapturedAndEndsTheGame)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("4k3/8/8/8/8/8/3r4/4K3 w - -", rule, pos);
    ASSERT_TRUE(SceneMove(rule, history, "e1", "d1")); // into the rook's line: accepted
    // The rook takes the king like any other piece, and the game ends by that capture instead of
    // by a rule against moving into check.
    ASSERT_TRUE(SceneMove(rule, history, "d2", "d1"));
    EXPECT_FALSE(rule.IsLiveKings());
    EXPECT_EQ(history.GetCapturedWhite(), std::vector<uint8_t>({16}));
    EXPECT_FALSE(SceneMove(rule, history, "e8", "e7"));
    ASSERT_TRUE(SceneUndo(rule, history));
    EXPECT_TRUE(rule.IsLiveKings());
}

TEST(UsaRuleCheck, FoolsMateAndEscapableCheck)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ASSERT_TRUE(SceneMove(rule, history, "f2", "f3"));
    EXPECT_FALSE(rule.IsAttackEnemyKing(MX_USA_WHITE));
    ASSERT_TRUE(SceneMove(rule, history, "e7", "e5"));
    ASSERT_TRUE(SceneMove(rule, history, "g2", "g4"));
    ASSERT_TRUE(SceneMove(rule, history, "d8", "h4"));
    EXPECT_TRUE(rule.IsAttackEnemyKing(MX_USA_BLACK));
    // The argument is the tile of the piece that gave check, and the side being tested is its
    // opponent.
    EXPECT_TRUE(rule.IsCheckmate(Sq("h4")));
    // The mate test uses the tile marks while it tries replies. It must leave none behind, neither
    // movable nor attacked.
    EXPECT_TRUE(MovableTiles(rule).empty());
    EXPECT_FALSE(rule.IsEnemyAttack(Sq("e1")));

    rule.Reset();
    history.Reset();
    ASSERT_TRUE(SceneMove(rule, history, "e2", "e4"));
    ASSERT_TRUE(SceneMove(rule, history, "f7", "f5"));
    ASSERT_TRUE(SceneMove(rule, history, "d1", "h5"));
    EXPECT_TRUE(rule.IsAttackEnemyKing(MX_USA_WHITE));
    EXPECT_FALSE(rule.IsCheckmate(Sq("h5"))); // g7-g6 blocks
    EXPECT_EQ(rule.GetUnit(Sq("g7")), 46);    // trial moves leave the board as it was
    EXPECT_TRUE(rule.IsEscapeKing(MX_USA_BLACK, 16));
    EXPECT_FALSE(rule.IsEscapeKing(MX_USA_WHITE, 32));
}

// Castling targets in the mate test are tested against an empty attack set, so castling
// away from a check counts as an escape here.
TEST(UsaRuleCheck, CastlingCountsAsEscape)
{
    MxUsaRule rule;
    ref::Pos pos;
    // The knight on c2 checks e1, and the bishop on h3 covers f1 past g2. Own pieces fill d1, d2,
    // e2 and f2, so castling to g1 is the only way out.
    SetupFen("4k3/8/8/8/8/7b/2nPPP2/3RK2R w K -", rule, pos);
    EXPECT_TRUE(rule.IsAttackEnemyKing(MX_USA_BLACK));
    EXPECT_FALSE(rule.IsCheckmate(Sq("c2")));
    // The added rook on g8 looks down the open g column to g1, where the castled king could be
    // taken, so no escape is left.
    SetupFen("4k1r1/8/8/8/8/7b/2nPPP2/3RK2R w K -", rule, pos);
    EXPECT_TRUE(rule.IsCheckmate(Sq("c2")));
    EXPECT_FALSE(rule.IsCheckmate(Sq("e4"))); // an empty tile names no mover
}

TEST(UsaRuleCheck, OnlyKingsNeverCheck)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("8/8/8/3k4/8/8/8/3K4 w - -", rule, pos);
    for (int i = 0; i < 6; ++i)
    {
        // Both kings walk about with no other piece on the board, so a check reported here would
        // come from leftover marks or from the kings themselves.
        const char* moves[6][2] = {{"d1", "d2"}, {"d5", "d6"}, {"d2", "d1"}, {"d6", "d5"}, {"d1", "e1"}, {"d5", "e5"}};
        ASSERT_TRUE(SceneMove(rule, history, moves[i][0], moves[i][1]));
        EXPECT_FALSE(rule.IsAttackEnemyKing(MX_USA_WHITE));
        EXPECT_FALSE(rule.IsAttackEnemyKing(MX_USA_BLACK));
    }
    // 0 is no nation and must give a plain no.
    EXPECT_FALSE(rule.IsAttackEnemyKing(0));
}

TEST(UsaRuleQueries, OffBoardInputIsRefused)
{
    MxUsaRule rule;
    // 255 marks a tile off the board, which keeps it apart from 0 for an empty one.
    EXPECT_EQ(rule.GetUnit(64), 255);
    EXPECT_EQ(rule.GetUnit(-1), 255);
    EXPECT_EQ(rule.GetUnit(8, 0), 255);
    EXPECT_EQ(rule.GetUnit(0, 8), 255);
    EXPECT_EQ(rule.GetMove(64), 0);
    EXPECT_FALSE(rule.IsExistUnit(8, 0));
    EXPECT_FALSE(rule.SetUnit(64, 17));
    EXPECT_FALSE(rule.SetUnit(8, 0, 17)); // would be tile 8 as a sum
    EXPECT_EQ(rule.GetUnit(8), 24);
    EXPECT_FALSE(rule.SetTileBit(8, 0, true));
    EXPECT_TRUE(MovableTiles(rule).empty());
    EXPECT_FALSE(rule.CheckMovableTile(64, 255));
    // An empty tile has no piece to move, so the call reports false just as it does for a tile off
    // the board.
    EXPECT_FALSE(rule.CheckMovableTile(Sq("e4"), 255));
    EXPECT_FALSE(rule.CheckMovableTileForEnemy(Sq("e4")));
    EXPECT_FALSE(rule.IsPawnPromotion(70));
    // Unit codes run from 16 to 47. Others read as 0, and counting a move for them must change
    // nothing.
    EXPECT_EQ(rule.GetUnitActCount(5), 0);
    rule.CountingUnitAct(200, 5);
    rule.CountingUnitAct(-3, 5);
    EXPECT_EQ(rule.GetPos(48), 0);
    EXPECT_FALSE(rule.IsSameNation(8, 0, 9, 0));

    // A list of 63 tiles is refused whole, and the rook on tile 0 shows that the old board was
    // kept.
    std::vector<int> tiles(63, 0);
    EXPECT_FALSE(rule.SetTileUnit(tiles));
    EXPECT_EQ(rule.GetUnit(0), 18);
    tiles.assign(64, 0);
    tiles[4] = 16;
    tiles[60] = 32;
    // In a list of the right length, values that are no unit code, 255, 0x33 (51) and 1000, are
    // stored as empty tiles and the call still succeeds.
    tiles[0] = 255;
    tiles[1] = 0x33;
    tiles[2] = 1000;
    EXPECT_TRUE(rule.SetTileUnit(tiles));
    EXPECT_EQ(rule.GetUnit(0), 0);
    EXPECT_EQ(rule.GetUnit(1), 0);
    EXPECT_EQ(rule.GetUnit(2), 0);
    EXPECT_TRUE(rule.IsLiveKings());
    // A pass tile that is off the board gives no capture in passing.
    rule.SetUnit(Sq("e5"), 28);
    // The counter must not be 0, otherwise the pawn would also be offered a double step to the
    // empty e7.
    rule.CountingUnitAct(28, 1);
    rule.SetTileBitAllOff();
    rule.CheckMovableTile(Sq("e5"), 100);
    EXPECT_EQ(MovableTiles(rule), Squares({"e6"}));
}

TEST(UsaRuleQueries, GetMovableTileAndLiveUnits)
{
    MxUsaRule rule;
    // Filled with a stray value to show that the call replaces the list instead of adding to it.
    std::vector<uint8_t> list = {99};
    rule.GetMovableTile(Sq("g1"), list);
    EXPECT_EQ(list, std::vector<uint8_t>({uint8_t(Sq("f3")), uint8_t(Sq("h3"))}));
    // The query must clear the marks it made, so that it leaves no selection on the board.
    EXPECT_TRUE(MovableTiles(rule).empty());
    std::vector<uint8_t> white;
    // The last argument names a unit to leave out. Without king 16 fifteen units remain, and his
    // tile 4 is not among them.
    rule.GetLiveUnitPos(MX_USA_WHITE, white, 16);
    EXPECT_EQ(white.size(), 15u);
    EXPECT_EQ(std::find(white.begin(), white.end(), 4), white.end());
}

TEST(UsaHistory, WordLayoutAndCapturedLists)
{
    const MxUsaHistory::stElement e = MxUsaHistory::stElement::Make(12, 28, 28, 0, 0);
    // From fills the lowest six bits, then come to at bit 6 and the unit at bit 12: 12 + 28 * 64 +
    // 28 * 4096 = 116492.
    EXPECT_EQ(e.value, 12u | 28u << 6 | 28u << 12);
    // Values near the top of their fields, so that one spilling into its neighbour would be
    // noticed.
    MxUsaHistory::stElement f = MxUsaHistory::stElement::Make(63, 62, 47, 46, 200);
    EXPECT_EQ(f.GetFrom(), 63);
    EXPECT_EQ(f.GetTo(), 62);
    EXPECT_EQ(f.GetUnit(), 47);
    EXPECT_EQ(f.GetDied(), 46);
    EXPECT_EQ(f.GetExtra(), 200);
    // The word goes through the integer form used for saving and must come back with the same
    // bits.
    EXPECT_EQ(MxUsaHistory::stElement::FromInteger(f.ToInteger()).value, f.value);

    MxUsaHistory history;
    EXPECT_EQ(history.GetLastTurnElement(), nullptr);
    history.PushBackTurn(MxUsaHistory::stElement::Make(1, 2, 22, 41));
    history.PushBackTurn(MxUsaHistory::stElement::Make(3, 4, 41, 22));
    // With no entry there is nothing to change, and the call says so.
    EXPECT_FALSE(MxUsaHistory().SetLastTurnExtra(5));
    // Captured units are listed by their own nation, not by the side that took them: white's 22
    // took 41, so 41 is in black's list.
    EXPECT_EQ(history.GetCapturedBlack(), std::vector<uint8_t>({41}));
    EXPECT_EQ(history.GetCapturedWhite(), std::vector<uint8_t>({22}));
    // An even number of entries means that white is on turn.
    EXPECT_EQ(history.GetTurnNation(), MX_USA_WHITE);
    // 44 is a black code and joins black's list. 7 belongs to neither nation and is dropped.
    history.PushBackDiesUnit(44);
    history.PushBackDiesUnit(7);
    EXPECT_EQ(history.GetCapturedBlack(), std::vector<uint8_t>({41, 44}));
    EXPECT_EQ(history.GetTurnElement(2), nullptr);
    ASSERT_NE(history.GetTurnElement(1), nullptr);
    EXPECT_EQ(history.GetTurnElement(1)->GetUnit(), 41);
}

// Save as the scene saves (every entry's word and the 64 tiles), load into a fresh engine as the
// scene loads (push, replay counters and promotions, set tiles), then undo the loaded game to the start.
TEST(UsaGame, SaveLoadAndUndoEverything)
{
    struct stGame
    {
        const char* name;
        std::vector<std::vector<const char*>> moves; // from, to, and optionally a promotion choice digit
    };
    // The first game has a capture in passing on d6 and ends with castling among its last moves.
    // In the second, a pawn takes on h8, becomes a knight by choice 2 and then moves as one to g6.
    const stGame games[] = {
        {"CastlingAndPassCapture",
         {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}, {"e5", "d6"}, {"c7", "d6"}, {"g1", "f3"}, {"b8", "c6"},
          {"f1", "e2"}, {"c8", "g4"}, {"e1", "g1"}, {"a6", "a5"}}},
        {"Promotion",
         {{"h2", "h4"}, {"a7", "a6"}, {"h4", "h5"}, {"a6", "a5"}, {"h5", "h6"}, {"a5", "a4"}, {"h6", "g7"}, {"b7", "b5"},
          {"g7", "h8", "2"}, {"b5", "b4"}, {"h8", "g6"}, {"a4", "a3"}}},
    };
    for (const stGame& game : games)
    {
        SCOPED_TRACE(game.name);
        MxUsaRule rule;
        MxUsaHistory history;
        for (const auto& m : game.moves)
            ASSERT_TRUE(SceneMove(rule, history, m[0], m[1], m.size() > 2 ? m[2][0] - '0' : -1)) << m[0] << m[1];

        std::vector<int> turn, tile;
        for (int i = 0; i < history.GetCount(); ++i)
            turn.push_back(history.GetTurnElement(i)->ToInteger());
        for (int i = 0; i < 64; ++i)
            tile.push_back(rule.GetUnit(i));

        MxUsaRule loaded;
        MxUsaHistory loadedHistory;
        loaded.Reset();
        for (int word : turn)
            loadedHistory.PushBackTurn(MxUsaHistory::stElement::FromInteger(word));
        // Replaying restores the move counters and promotions, which the tile list cannot tell.
        // The tiles themselves are taken from the saved list afterwards.
        for (int i = 0; i < loadedHistory.GetCount(); ++i)
            loaded.ReplayTurn(*loadedHistory.GetTurnElement(i));
        ASSERT_TRUE(loaded.SetTileUnit(tile));
        // Compares counters as well as tiles, since a wrong counter would bring back or lose
        // castling in the loaded game.
        EXPECT_TRUE(SameState(Snapshot(rule), Snapshot(loaded)));
        EXPECT_EQ(loadedHistory.GetCapturedWhite(), history.GetCapturedWhite());
        EXPECT_EQ(loadedHistory.GetCapturedBlack(), history.GetCapturedBlack());

        while (SceneUndo(loaded, loadedHistory))
        {
        }
        // With every move taken back, the loaded game must equal a newly built engine, counters
        // and promotions included.
        EXPECT_TRUE(SameState(Snapshot(MxUsaRule()), Snapshot(loaded)));
        EXPECT_TRUE(loadedHistory.GetCapturedWhite().empty());
        EXPECT_TRUE(loadedHistory.GetCapturedBlack().empty());
    }
}

// A capture in passing in a loaded game does not mark the capturing pawn as promoted.
TEST(UsaGame, LoadedPassCaptureIsNoPromotion)
{
    MxUsaRule rule;
    // The extra field serves several purposes. Here 43 is the pawn taken in passing, as white's
    // pawn goes from e5 to d6, and it must not be read as a piece the pawn turned into.
    rule.ReplayTurn(MxUsaHistory::stElement::Make(36, 43, 28, 0, 43));
    EXPECT_EQ(rule.GetPawnPromotion(28), 0);
    EXPECT_EQ(rule.GetUnitActCount(28), 1);
    // Pawn 31 reaches tile 63 on the last row and the extra is 22, a knight of its own side, so
    // this one is a promotion.
    rule.ReplayTurn(MxUsaHistory::stElement::Make(55, 63, 31, 35, 22));
    EXPECT_EQ(rule.GetPawnPromotion(31), 22);
    // For a castling king the extra is the rook, 19. A king has no promotion, so it stays 0.
    rule.ReplayTurn(MxUsaHistory::stElement::Make(4, 6, 16, 0, 19));
    EXPECT_EQ(rule.GetPawnPromotion(16), 0);
}

// Saved entries with unchecked values are undone without writing off the board.
TEST(UsaGame, UndoOfCorruptEntryStaysOnTheBoard)
{
    MxUsaRule rule;
    MxUsaHistory history;
    // A black pawn "taken in passing" by a white pawn on row 0 would go to tile -8.
    history.PushBackTurn(MxUsaHistory::stElement::Make(9, 0, 25, 0, 41));
    // A white pawn on row 7 would go to tile 64.
    history.PushBackTurn(MxUsaHistory::stElement::Make(49, 56, 40, 0, 28));
    EXPECT_TRUE(SceneUndo(rule, history));
    EXPECT_TRUE(SceneUndo(rule, history));
    // The undo still does what it can: the moving units return to their start tiles and the target
    // tiles are empty.
    EXPECT_EQ(rule.GetUnit(49), 40);
    EXPECT_EQ(rule.GetUnit(56), 0);
    EXPECT_EQ(rule.GetUnit(9), 25);
    EXPECT_EQ(rule.GetUnit(0), 0);
    // The table of open directions must still hold its value for tile 0 after the two undos.
    EXPECT_EQ(rule.GetMove(0), 38);
}

// The board and the history are checked against each other; each corruption is named.
TEST(UsaInvariant, SoundGamePassesAndCorruptionsAreNamed)
{
    MxUsaRule rule;
    MxUsaHistory history;
    EXPECT_EQ(rule.CheckInvariant(history), "");
    ASSERT_TRUE(SceneMove(rule, history, "e2", "e4"));
    ASSERT_TRUE(SceneMove(rule, history, "d7", "d5"));
    // The capture gives the history a captured unit, pawn 43, which some of the cases below need.
    ASSERT_TRUE(SceneMove(rule, history, "e4", "d5")); // pawn takes pawn
    EXPECT_EQ(rule.CheckInvariant(history), "");

    struct stCase
    {
        const char* name;
        void (*corrupt)(MxUsaRule&, MxUsaHistory&);
        const char* expected;
    };
    const stCase cases[] = {
        {"piece removed", [](MxUsaRule& r, MxUsaHistory&) { r.SetUnit(Sq("h1"), 0); }, "31 units on the board"},
        {"captured piece back on the board",
         [](MxUsaRule& r, MxUsaHistory& h) { r.SetUnit(Sq("a4"), h.GetCapturedBlack().front()); },
         "both on the board and captured"},
        {"duplicated king", [](MxUsaRule& r, MxUsaHistory&) { r.SetUnit(Sq("d1"), 16); }, "unit 16 twice on the board"},
        {"king gone with no capture", [](MxUsaRule& r, MxUsaHistory&) { r.SetUnit(Sq("e8"), 0); }, "king 32 missing"},
        {"history entry altered",
         [](MxUsaRule&, MxUsaHistory& h) {
             // Rewrites the last entry to end on d6, tile 43, while pawn 28 really stands on d5.
             MxUsaHistory::stElement e;
             h.PopBackTurn(e);
             h.PushBackTurn(MxUsaHistory::stElement::Make(e.GetFrom(), Sq("d6"), e.GetUnit(), e.GetDied()));
         },
         "is not on tile 43"},
        {"earlier entry of the wrong side",
         [](MxUsaRule&, MxUsaHistory& h) {
             // The last entry is lifted off to reach the one below it. Entry 1 is black's, so
             // letting white's pawn 28 make that move breaks the order of turns.
             MxUsaHistory::stElement last, middle;
             h.PopBackTurn(last);
             h.PopBackTurn(middle);
             h.PushBackTurn(MxUsaHistory::stElement::Make(middle.GetFrom(), middle.GetTo(), 28, 0));
             h.PushBackTurn(last);
         },
         "entry 1 moves unit 28 out of turn"},
        {"captured twice",
         [](MxUsaRule&, MxUsaHistory& h) { h.PushBackDiesUnit(h.GetCapturedBlack().front()); }, "captured twice"},
    };
    for (const stCase& c : cases)
    {
        // Each case damages its own copies, so the faults do not add up from row to row.
        MxUsaRule broken = rule;
        MxUsaHistory brokenHistory = history;
        c.corrupt(broken, brokenHistory);
        // Looks for a part of the message only, since the rest of its wording may change without
        // harm.
        EXPECT_NE(broken.CheckInvariant(brokenHistory).find(c.expected), std::string::npos)
            << c.name << ": " << broken.CheckInvariant(brokenHistory);
    }
}

TEST(UsaInvariant, KingTakenOnlyByTheLastMove)
{
    MxUsaRule rule;
    MxUsaHistory history;
    ref::Pos pos;
    SetupFen("4k3/8/8/8/8/8/3r4/4K3 w - -", rule, pos);
    ASSERT_TRUE(SceneMove(rule, history, "e1", "d1"));
    ASSERT_TRUE(SceneMove(rule, history, "d2", "d1"));
    // A king captured by the last move is a valid end of the game. The false argument leaves out
    // the count of all 32 units, which a position this small could not meet.
    EXPECT_EQ(rule.CheckInvariant(history, false), "");
    // One more entry after the capture makes the same board unsound, as no move may follow the
    // loss of a king.
    history.PushBackTurn(MxUsaHistory::stElement::Make(Sq("e8"), Sq("e7"), 32, 0));
    EXPECT_NE(rule.CheckInvariant(history, false).find("king 16 captured before the last move"), std::string::npos);
}
