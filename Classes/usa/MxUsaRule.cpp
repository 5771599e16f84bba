/*
 * Keeps a chess position on 64 tiles, numbered x + 8 * y, and works out moves, castling, capture
 * in passing, promotion, check and mate. A piece keeps one code all game, 16 to 31 for white and
 * 32 to 47 for black, with its slot in the low four bits. The path methods add reachable tiles to
 * one shared bit set; a second set holds the other nation's reach, which castling reads, so it
 * must be filled first. PlayTurn changes the board and fills a history entry, and UndoTurn works
 * back from that entry.
 */
#include "usa/MxUsaRule.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/MxBoardTable.h"

// clang-format off
const uint8_t g_UsaInitUnit[MX_USA_TILES] = {
    18, 22, 20, 17, 16, 21, 23, 19,
    24, 25, 26, 27, 28, 29, 30, 31,
     0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,
    40, 41, 42, 43, 44, 45, 46, 47,
    34, 38, 36, 33, 32, 37, 39, 35,
};
// clang-format on

const uint8_t g_UsaPromotionSlot[4] = {MX_USA_QUEEN, MX_USA_BISHOP01, MX_USA_KNIGHT01, MX_USA_ROOK01};

namespace
{
// Both kings start on column 4: tile 4 in row 0 for white, and 4 + 8 * 7 = 60 in row 7 for black.
const int kWhiteKingHome = 4;
const int kBlackKingHome = 60;

bool IsOnBoard(int x, int y)
{
    return x >= 0 && x < MX_USA_WIDTH && y >= 0 && y < MX_USA_WIDTH;
}

// Accepts 16 to 47 only: 47 >> 4 is 2, while 15 >> 4 is 0 and 48 >> 4 is 3.
bool IsPieceCode(int code)
{
    return (code >> 4) == 1 || (code >> 4) == 2;
}

// Turns a value that is no piece code into 0, an empty tile, so the setters cannot store one.
uint8_t SanitizeCode(int code)
{
    return IsPieceCode(code) ? static_cast<uint8_t>(code) : 0;
}

uint8_t NationOf(uint8_t code)
{
    return code & 0xF0;
}

// Turns a single direction bit into the index of the step tables: 16 is 1 << 4 and gives 4. Zero
// or several bits together give -1.
int DirIndex(int dir)
{
    for (int i = 0; i < 8; ++i)
        if (dir == (1 << i))
            return i;
    return -1;
}

// Tiles 0 to 31 lie in word 0 and the rest in word 1, so tile 35 is bit 3 of word 1. The range is
// tested first because a negative tile must reach neither the index nor the shift.
bool IsBitSet(const uint32_t (&bits)[2], int pos)
{
    return pos >= 0 && pos < MX_USA_TILES && ((bits[pos / 32] >> (pos % 32)) & 1u);
}
} // namespace

MxUsaRule::MxUsaRule()
{
    Reset();
}

// Promotions and act counts must be cleared with the board: a count left over from the last game
// would bar castling and the pawn's double step.
void MxUsaRule::Reset()
{
    std::memcpy(m_Unit, g_UsaInitUnit, sizeof(m_Unit));
    std::memcpy(m_Move, g_MoveTable8x8, sizeof(m_Move));
    std::memset(m_Promotion, 0, sizeof(m_Promotion));
    std::memset(m_ActCount, 0, sizeof(m_ActCount));
    SetTileBitAllOff();
}

// An invalid code empties the tile and returns false, so false does not mean that nothing changed.
// Only a position off the board leaves the tiles as they were.
bool MxUsaRule::SetUnit(int pos, int code)
{
    if (pos < 0 || pos >= MX_USA_TILES)
        return false;
    m_Unit[pos] = SanitizeCode(code);
    return m_Unit[pos] == code;
}

// Column and row are tested before they are joined, since x = 8, y = 0 would otherwise pass as
// tile 8, the start of row 1.
bool MxUsaRule::SetUnit(int x, int y, int code)
{
    if (!IsOnBoard(x, y))
        return false;
    return SetUnit(x + MX_USA_WIDTH * y, code);
}

// Off the board has a value of its own, so callers can tell the edge from an empty tile, which is
// 0.
uint8_t MxUsaRule::GetUnit(int pos) const
{
    if (pos < 0 || pos >= MX_USA_TILES)
        return MX_USA_OFF_BOARD;
    return m_Unit[pos];
}

uint8_t MxUsaRule::GetUnit(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return MX_USA_OFF_BOARD;
    return m_Unit[x + MX_USA_WIDTH * y];
}

uint8_t MxUsaRule::GetMove(int pos) const
{
    if (pos < 0 || pos >= MX_USA_TILES)
        return 0;
    return m_Move[pos];
}

uint8_t MxUsaRule::GetMove(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return 0;
    return m_Move[x + MX_USA_WIDTH * y];
}

bool MxUsaRule::IsExistUnit(int pos) const
{
    const uint8_t code = GetUnit(pos);
    return code != 0 && code != MX_USA_OFF_BOARD;
}

bool MxUsaRule::IsExistUnit(int x, int y) const
{
    const uint8_t code = GetUnit(x, y);
    return code != 0 && code != MX_USA_OFF_BOARD;
}

bool MxUsaRule::IsSameNation(int x1, int y1, int x2, int y2) const
{
    if (!IsExistUnit(x1, y1) || !IsExistUnit(x2, y2))
        return false;
    return NationOf(GetUnit(x1, y1)) == NationOf(GetUnit(x2, y2));
}

int MxUsaRule::FindTile(int code) const
{
    for (int i = 0; i < MX_USA_TILES; ++i)
        if (m_Unit[i] == code)
            return i;
    return -1;
}

// Gives 0 for a piece that is not on the board, which is also a real tile; FindTile returns -1 and
// tells the two apart.
uint8_t MxUsaRule::GetPos(int code) const
{
    const int pos = FindTile(code);
    return pos < 0 ? 0 : static_cast<uint8_t>(pos);
}

bool MxUsaRule::IsLiveKings() const
{
    return FindTile(MX_USA_WHITE | MX_USA_KING) >= 0 && FindTile(MX_USA_BLACK | MX_USA_KING) >= 0;
}

bool MxUsaRule::IsPawn(int code)
{
    return (code >= 24 && code <= 31) || (code >= 40 && code <= 47);
}

// Index into the promotion and act count arrays: white pawn 24 gives 8, black king 32 gives 16.
// Other codes give -1, and the callers then do nothing or return 0.
int MxUsaRule::SlotIndex(int code)
{
    if (code < 16 || code > 47)
        return -1;
    return code - 16;
}

// Stores what a piece moves as, under its own code; the tile keeps that code. A newCode of 0 takes
// the promotion back, as UndoTurn does.
bool MxUsaRule::SetPawnPromotion(int code, int newCode)
{
    const int index = SlotIndex(code);
    if (index < 0)
        return false;
    if (newCode != 0)
    {
        // Only a queen, rook, bishop or knight of the pawn's own nation.
        const int slot = newCode & 0x0F;
        if (!IsPieceCode(newCode) || (newCode & 0xF0) != (code & 0xF0) || slot < MX_USA_QUEEN ||
            slot > MX_USA_KNIGHT02)
            return false;
    }
    m_Promotion[index] = static_cast<uint8_t>(newCode);
    return true;
}

uint8_t MxUsaRule::GetPawnPromotion(int code) const
{
    const int index = SlotIndex(code);
    return index < 0 ? 0 : m_Promotion[index];
}

// White promotes on row 7, tiles 56 to 63, and black on row 0, tiles 0 to 7. A pawn that already
// has a promotion is refused, so it cannot choose twice.
bool MxUsaRule::IsPawnPromotion(int pos) const
{
    const uint8_t code = GetUnit(pos);
    if (!IsPawn(code) || GetPawnPromotion(code) != 0)
        return false;
    if (NationOf(code) == MX_USA_WHITE)
        return pos >= 56;
    return pos < 8;
}

// PlayTurn and ReplayTurn add 1 and UndoTurn takes 1 away. These must balance, because castling,
// the double step and GetPassTile all rely on the counts.
void MxUsaRule::CountingUnitAct(int code, int delta)
{
    const int index = SlotIndex(code);
    if (index >= 0)
        m_ActCount[index] = static_cast<int16_t>(m_ActCount[index] + delta);
}

int MxUsaRule::GetUnitActCount(int code) const
{
    const int index = SlotIndex(code);
    return index < 0 ? 0 : m_ActCount[index];
}

void MxUsaRule::SetTileUnit(const uint8_t (&units)[MX_USA_TILES])
{
    for (int i = 0; i < MX_USA_TILES; ++i)
        m_Unit[i] = SanitizeCode(units[i]);
}

// The size is tested before the first write, so a list of the wrong length leaves the board
// untouched. Invalid codes in a list of 64 become empty tiles.
bool MxUsaRule::SetTileUnit(const std::vector<int>& units)
{
    if (units.size() != MX_USA_TILES)
        return false;
    for (int i = 0; i < MX_USA_TILES; ++i)
        m_Unit[i] = SanitizeCode(units[i]);
    return true;
}

bool MxUsaRule::SetTileBit(int x, int y, bool on)
{
    if (!IsOnBoard(x, y))
        return false;
    const int pos = x + MX_USA_WIDTH * y;
    const uint32_t bit = 1u << (pos % 32);
    if (on)
        m_MovableBit[pos / 32] |= bit;
    else
        m_MovableBit[pos / 32] &= ~bit;
    return true;
}

bool MxUsaRule::IsEnableMove(int pos) const
{
    return IsBitSet(m_MovableBit, pos);
}

bool MxUsaRule::IsEnemyAttack(int pos) const
{
    return IsBitSet(m_EnemyBit, pos);
}

void MxUsaRule::SetTileBitAllOff()
{
    m_MovableBit[0] = m_MovableBit[1] = 0;
    m_EnemyBit[0] = m_EnemyBit[1] = 0;
}

// Marks a tile that is empty or held by the other nation. Tiles off the board are refused here, so
// callers may pass coordinates past the edge.
bool MxUsaRule::AddTarget(uint8_t nation, int x, int y)
{
    const uint8_t code = GetUnit(x, y);
    if (code == MX_USA_OFF_BOARD)
        return false;
    if (code != 0 && NationOf(code) == nation)
        return false;
    return SetTileBit(x, y, true);
}

// Adds to the marks already set and does not clear them, which lets CheckMovableTileForEnemy
// collect many pieces. For the moves of one piece alone, clear the set first. True means that a
// piece stands on the tile, even when it has no move.
bool MxUsaRule::CheckMovableTile(int pos, int passTile)
{
    const uint8_t code = GetUnit(pos);
    if (code == 0 || code == MX_USA_OFF_BOARD)
        return false;

    const int x = pos % MX_USA_WIDTH;
    const int y = pos / MX_USA_WIDTH;
    const uint8_t promotion = GetPawnPromotion(code);
    // A promoted pawn keeps its pawn code on the board but moves as the stored piece: pawn 24 with
    // promotion 17 gives 17 & 15 = 1, the queen's slot.
    const int slot = (promotion != 0 ? promotion : code) & 0x0F;
    const uint8_t move = m_Move[pos];
    static const int kOrthogonal[4] = {1, 2, 4, 8};
    static const int kDiagonal[4] = {16, 32, 64, 128};

    if (slot == MX_USA_KING)
    {
        CheckPathForKing(x, y);
    }
    else if (slot == MX_USA_QUEEN)
    {
        CheckPathForQueen(x, y);
    }
    else if (slot <= MX_USA_ROOK02)
    {
        // King and queen are dealt with above, so this range holds only the two rook slots; the
        // order of the tests matters.
        for (int dir : kOrthogonal)
            if (move & dir)
                CheckPathForRook(x, y, dir);
    }
    else if (slot <= MX_USA_BISHOP02)
    {
        for (int dir : kDiagonal)
            if (move & dir)
                CheckPathForBishop(x, y, dir);
    }
    else if (slot <= MX_USA_KNIGHT02)
    {
        for (int dir : kOrthogonal)
            if (move & dir)
                CheckPathForKnight(x, y, dir);
    }
    else
    {
        CheckPathForPawn(x, y, passTile);
    }
    return true;
}

// Marks empty tiles along one direction up to the first piece, which is marked too if it belongs
// to the other nation. The walker's nation is read once from its starting tile.
void MxUsaRule::WalkLine(int x, int y, int dir)
{
    const int i = DirIndex(dir);
    if (i < 0 || !IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    int cx = x;
    int cy = y;
    // The direction bit is read on the tile about to be left, so the walk ends at the edge before
    // it steps over it.
    for (int step = 0; step < 8 && (GetMove(cx, cy) & dir); ++step)
    {
        cx += g_DirStepX[i];
        cy += g_DirStepY[i];
        const uint8_t code = GetUnit(cx, cy);
        if (code == MX_USA_OFF_BOARD)
            return;
        if (code != 0)
        {
            if (NationOf(code) != nation)
                SetTileBit(cx, cy, true);
            return;
        }
        SetTileBit(cx, cy, true);
    }
}

void MxUsaRule::CheckPathForRook(int x, int y, int dir)
{
    if (dir == MX_DIR_LEFT || dir == MX_DIR_RIGHT || dir == MX_DIR_UP || dir == MX_DIR_DOWN)
        WalkLine(x, y, dir);
}

void MxUsaRule::CheckPathForBishop(int x, int y, int dir)
{
    if (dir == MX_DIR_UP_LEFT || dir == MX_DIR_UP_RIGHT || dir == MX_DIR_DOWN_LEFT || dir == MX_DIR_DOWN_RIGHT)
        WalkLine(x, y, dir);
}

void MxUsaRule::CheckPathForQueen(int x, int y)
{
    const uint8_t move = GetMove(x, y);
    for (int i = 0; i < 8; ++i)
    {
        const int dir = 1 << i;
        if (!(move & dir))
            continue;
        // The first four direction bits are the straight lines and the last four the diagonals.
        if (i < 4)
            CheckPathForRook(x, y, dir);
        else
            CheckPathForBishop(x, y, dir);
    }
}

// With a step of (0, 1) from x = 1, y = 0 the targets are (2, 2) and (0, 2). Four straight
// directions with two targets each make the eight jumps, and pieces in between are not looked at.
void MxUsaRule::CheckPathForKnight(int x, int y, int dir)
{
    const int i = DirIndex(dir);
    if (i < 0 || i > 3 || !IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const int sx = g_DirStepX[i];
    const int sy = g_DirStepY[i];
    // Two steps along the line, one to either side.
    AddTarget(nation, x + 2 * sx + sy, y + 2 * sy + sx);
    AddTarget(nation, x + 2 * sx - sy, y + 2 * sy - sx);
}

void MxUsaRule::CheckPathForKing(int x, int y)
{
    if (!IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const uint8_t move = GetMove(x, y);
    for (int i = 0; i < 8; ++i)
        if (move & (1 << i))
            AddTarget(nation, x + g_DirStepX[i], y + g_DirStepY[i]);
    // Castling reads the enemy set as it stands, so CheckMovableTileForEnemy has to run before
    // this when that set is to count.
    CheckCastling(x, y);
}

bool MxUsaRule::IsEnemyAttackAny(const int* tiles, int count) const
{
    for (int i = 0; i < count; ++i)
        if (IsEnemyAttack(tiles[i]))
            return true;
    return false;
}

void MxUsaRule::CheckCastling(int x, int y)
{
    const int pos = x + MX_USA_WIDTH * y;
    const uint8_t king = GetUnit(pos);
    // Only an unmoved king on its own home tile castles.
    int home;
    if (king == (MX_USA_WHITE | MX_USA_KING))
        home = kWhiteKingHome;
    else if (king == (MX_USA_BLACK | MX_USA_KING))
        home = kBlackKingHome;
    else
        return;
    // The count also rules out a king that moved away and came back to its home tile.
    if (pos != home || GetUnitActCount(king) > 0)
        return;

    const int base = home - 4; // the rook corner on column 0
    const uint8_t nation = NationOf(king);
    const uint8_t longRook = nation | MX_USA_ROOK01;
    const uint8_t shortRook = nation | MX_USA_ROOK02;

    // Long side: the tile next to the rook must be unattacked as well.
    const int longAttack[4] = {base + 1, base + 2, base + 3, base + 4};
    // For white: rook 18 unmoved on tile 0, tiles 1 to 3 empty and tiles 1 to 4 outside the enemy
    // set; the king's target is tile 2. For black, base is 56.
    if (GetUnitActCount(longRook) == 0 && m_Unit[base] == longRook && m_Unit[base + 1] == 0 &&
        m_Unit[base + 2] == 0 && m_Unit[base + 3] == 0 && !IsEnemyAttackAny(longAttack, 4))
        SetTileBit(x - 2, y, true);

    // For white the king crosses tile 5 and lands on 6, so 4, 5 and 6 must be outside the enemy
    // set.
    const int shortAttack[3] = {base + 4, base + 5, base + 6};
    if (GetUnitActCount(shortRook) == 0 && m_Unit[base + 5] == 0 && m_Unit[base + 6] == 0 &&
        m_Unit[base + 7] == shortRook && !IsEnemyAttackAny(shortAttack, 3))
        SetTileBit(x + 2, y, true);
}

// White moves towards higher rows and black towards lower ones. passTile is where an enemy pawn
// has just ended its double step: a white pawn on 36 with passTile 35 may go to 43, the tile that
// pawn skipped.
void MxUsaRule::CheckPathForPawn(int x, int y, int passTile)
{
    if (!IsExistUnit(x, y))
        return;
    const uint8_t code = GetUnit(x, y);
    const uint8_t nation = NationOf(code);
    const bool white = nation == MX_USA_WHITE;
    const int forwardDir = white ? MX_DIR_UP : MX_DIR_DOWN;
    const int dy = white ? 1 : -1;
    const uint8_t move = GetMove(x, y);

    // Single and double step onto empty tiles only.
    if ((move & forwardDir) && GetUnit(x, y + dy) == 0)
    {
        SetTileBit(x, y + dy, true);
        // Tested inside the single step, so a pawn cannot jump over a piece. An unmoved white pawn
        // on tile 12 gets 20 and then 28.
        if (GetUnitActCount(code) == 0 && (GetMove(x, y + dy) & forwardDir) && GetUnit(x, y + 2 * dy) == 0)
            SetTileBit(x, y + 2 * dy, true);
    }

    // Diagonals only onto a piece of the other nation.
    const int diagonals[2] = {white ? MX_DIR_UP_LEFT : MX_DIR_DOWN_LEFT, white ? MX_DIR_UP_RIGHT : MX_DIR_DOWN_RIGHT};
    for (int side = 0; side < 2; ++side)
    {
        if (!(move & diagonals[side]))
            continue;
        const int tx = x + (side == 0 ? -1 : 1);
        const uint8_t target = GetUnit(tx, y + dy);
        if (target != 0 && target != MX_USA_OFF_BOARD && NationOf(target) != nation)
            SetTileBit(tx, y + dy, true);
    }

    // Capture in passing of the pawn that has just made its double step beside this one.
    if (passTile >= 0 && passTile < MX_USA_TILES && passTile / MX_USA_WIDTH == y &&
        std::abs(passTile % MX_USA_WIDTH - x) == 1)
        AddTarget(nation, passTile % MX_USA_WIDTH, y + dy);
}

// Collects the tiles that pieces of the nation opposed to the one on pos can move to. It works in
// the movable set, so marks set before the call are lost.
bool MxUsaRule::CheckMovableTileForEnemy(int pos)
{
    const uint8_t code = GetUnit(pos);
    if (code == 0 || code == MX_USA_OFF_BOARD)
        return false;
    SetTileBitAllOff();
    const uint8_t nation = NationOf(code);
    for (int i = 0; i < MX_USA_TILES; ++i)
        if (m_Unit[i] != 0 && NationOf(m_Unit[i]) != nation)
            CheckMovableTile(i, MX_USA_NO_TILE);
    // The result is moved to the enemy set and the movable set emptied, so a following
    // CheckMovableTile starts clean.
    m_EnemyBit[0] = m_MovableBit[0];
    m_EnemyBit[1] = m_MovableBit[1];
    m_MovableBit[0] = m_MovableBit[1] = 0;
    return true;
}

// The mask is tested bit by bit: 16 picks white, 32 black and 48 both. exclude is a unit code and
// not a tile. Tiles are appended, so the caller must empty the list if it wants only these.
void MxUsaRule::GetLiveUnitPos(int mask, std::vector<uint8_t>& list, int exclude) const
{
    for (int i = 0; i < MX_USA_TILES; ++i)
        if ((m_Unit[i] & mask) && m_Unit[i] != exclude)
            list.push_back(static_cast<uint8_t>(i));
}

// Replaces the list with the targets in rising tile order. Both bit sets are empty on return, so
// earlier marks are gone.
void MxUsaRule::GetMovableTile(int pos, std::vector<uint8_t>& list)
{
    list.clear();
    SetTileBitAllOff();
    CheckMovableTile(pos, MX_USA_NO_TILE);
    for (int i = 0; i < MX_USA_TILES; ++i)
        if (IsEnableMove(i))
            list.push_back(static_cast<uint8_t>(i));
    SetTileBitAllOff();
}

// To be asked after the move was played or replayed: the count must already be 1 and the pawn must
// stand on its destination. From 12 to 28 is row 1 to row 3, so the answer is 28; a single step
// gives MX_USA_NO_TILE.
uint8_t MxUsaRule::GetPassTile(int from, int to, int unit) const
{
    if (!IsPawn(unit) || GetPawnPromotion(unit) != 0 || GetUnitActCount(unit) != 1)
        return MX_USA_NO_TILE;
    if (from < 0 || from >= MX_USA_TILES || to < 0 || to >= MX_USA_TILES || GetUnit(to) != unit)
        return MX_USA_NO_TILE;
    if (std::abs(from / MX_USA_WIDTH - to / MX_USA_WIDTH) != 2)
        return MX_USA_NO_TILE;
    return static_cast<uint8_t>(to);
}

uint8_t MxUsaRule::GetPassTile(const MxUsaHistory::stElement& last) const
{
    return GetPassTile(last.GetFrom(), last.GetTo(), last.GetUnit());
}

// Recognises castling by the king's two-column move from home: 4 to 2 brings the rook from 0 to 3,
// 4 to 6 brings it from 7 to 5. When it returns false, rookFrom and rookTo are not written.
bool MxUsaRule::GetCastlingRook(int unit, int from, int to, uint8_t& rookFrom, uint8_t& rookTo) const
{
    int home;
    if (unit == (MX_USA_WHITE | MX_USA_KING))
        home = kWhiteKingHome;
    else if (unit == (MX_USA_BLACK | MX_USA_KING))
        home = kBlackKingHome;
    else
        return false;
    if (from != home)
        return false;
    if (to == home - 2)
    {
        rookFrom = static_cast<uint8_t>(home - 4);
        rookTo = static_cast<uint8_t>(home - 1);
        return true;
    }
    if (to == home + 2)
    {
        rookFrom = static_cast<uint8_t>(home + 3);
        rookTo = static_cast<uint8_t>(home + 1);
        return true;
    }
    return false;
}

// Plays the move only if the piece on from can reach to; otherwise the board and element stay
// unchanged. Whose turn it is is not asked here. A pawn reaching its last row keeps waiting for
// PromotePawn.
bool MxUsaRule::PlayTurn(int from, int to, int passTile, MxUsaHistory::stElement& element)
{
    // Must come before CheckMovableTile: it clears both sets and then fills the enemy set that
    // castling reads. It fails when from is empty or off the board.
    if (!CheckMovableTileForEnemy(from))
        return false;
    CheckMovableTile(from, passTile);
    const bool legal = IsEnableMove(to);
    SetTileBitAllOff();
    if (!legal)
        return false;

    // Both codes are read before the tiles are overwritten, because the entry needs them for
    // UndoTurn.
    const uint8_t unit = m_Unit[from];
    const uint8_t died = m_Unit[to];
    uint8_t extra = 0;
    m_Unit[from] = 0;
    m_Unit[to] = unit;
    // Only the moving piece is counted. A castled rook is not, and UndoTurn leaves its count alone
    // as well.
    CountingUnitAct(unit, 1);

    uint8_t rookFrom = 0;
    uint8_t rookTo = 0;
    if (GetCastlingRook(unit, from, to, rookFrom, rookTo))
    {
        extra = m_Unit[rookFrom];
        m_Unit[rookTo] = extra;
        m_Unit[rookFrom] = 0;
    }
    else if (IsPawn(unit) && GetPawnPromotion(unit) == 0 && died == 0 && passTile >= 0 && passTile < MX_USA_TILES)
    {
        // The tile behind the destination holds the pawn that has just made its double step.
        const int behind = NationOf(unit) == MX_USA_WHITE ? to - 8 : to + 8;
        // A white pawn going from 36 to 43 has 43 - 8 = 35 behind it; if that is passTile and
        // holds a black pawn, the pawn is removed and its code goes into extra.
        const uint8_t passed = GetUnit(passTile);
        if (behind == passTile && IsPawn(passed) && NationOf(passed) != NationOf(unit))
        {
            extra = passed;
            m_Unit[passTile] = 0;
        }
    }
    element = MxUsaHistory::stElement::Make(from, to, unit, died, extra);
    return true;
}

// Puts the mover back on its origin and the captured code, or 0, on the destination, then reads
// extra by the kind of move. Entries must be undone from the last one backwards, since each
// assumes the board its own move left behind.
bool MxUsaRule::UndoTurn(const MxUsaHistory::stElement& element)
{
    const uint8_t from = element.GetFrom();
    const uint8_t to = element.GetTo();
    const uint8_t unit = element.GetUnit();
    const uint8_t extra = element.GetExtra();
    SetUnit(from, unit);
    SetUnit(to, element.GetDied());
    CountingUnitAct(unit, -1);

    uint8_t rookFrom = 0;
    uint8_t rookTo = 0;
    if (GetCastlingRook(unit, from, to, rookFrom, rookTo))
    {
        // The rook goes back only if it still stands where castling put it.
        if (extra != 0 && GetUnit(rookTo) == extra)
        {
            SetUnit(rookFrom, extra);
            SetUnit(rookTo, 0);
        }
    }
    else if (IsPawn(unit) && IsPawn(extra) && NationOf(extra) != NationOf(unit))
    {
        // The pawn taken in passing stood beside the origin, behind the destination.
        SetUnit(NationOf(unit) == MX_USA_WHITE ? to - 8 : to + 8, extra);
    }
    else if (IsPawn(unit) && extra != 0)
    {
        // Only the entry that made the promotion carries its code, so undoing a later move of the
        // same piece, with extra 0, keeps the promotion.
        SetPawnPromotion(unit, 0);
    }
    SetTileBitAllOff();
    return true;
}

// Rebuilds counts and promotions from a stored entry but moves no piece, so the tiles have to be
// set separately. An extra that is a pawn means a capture in passing and is passed over.
void MxUsaRule::ReplayTurn(const MxUsaHistory::stElement& element)
{
    const uint8_t unit = element.GetUnit();
    const uint8_t extra = element.GetExtra();
    CountingUnitAct(unit, 1);
    if (IsPawn(unit) && extra != 0 && !IsPawn(extra))
        SetPawnPromotion(unit, extra);
}

// The choices are 0 queen, 1 bishop, 2 knight and 3 rook: pawn 24 with choice 0 returns 17. The
// returned code must be written into the move's entry, or UndoTurn will not take the promotion
// back. Zero means refused.
uint8_t MxUsaRule::PromotePawn(int pos, int choice)
{
    if (choice < 0 || choice > 3 || !IsPawnPromotion(pos))
        return 0;
    const uint8_t code = m_Unit[pos];
    const uint8_t newCode = NationOf(code) | g_UsaPromotionSlot[choice];
    SetPawnPromotion(code, newCode);
    return newCode;
}

// Tells whether a piece of the given nation can move onto the other king's tile. Returns false
// when that king is not on the board, and leaves both bit sets empty.
bool MxUsaRule::IsAttackEnemyKing(int nation)
{
    if (nation != MX_USA_WHITE && nation != MX_USA_BLACK)
        return false;
    // The exclusive or swaps the nations: 16 ^ 48 is 32, and 32 ^ 48 is 16.
    const int target = FindTile((nation ^ (MX_USA_WHITE | MX_USA_BLACK)) | MX_USA_KING);
    bool attack = false;
    if (target >= 0)
    {
        for (int i = 0; i < MX_USA_TILES && !attack; ++i)
        {
            if (m_Unit[i] == 0 || NationOf(m_Unit[i]) != nation)
                continue;
            SetTileBitAllOff();
            CheckMovableTile(i, MX_USA_NO_TILE);
            attack = IsEnableMove(target);
        }
    }
    SetTileBitAllOff();
    return attack;
}

// Here nation is the attacking side, and true means that none of its pieces can reach the tile of
// kingCode. A missing king counts as not escaped.
bool MxUsaRule::IsEscapeKing(int nation, int kingCode)
{
    const int king = FindTile(kingCode);
    if (king < 0 || (nation != MX_USA_WHITE && nation != MX_USA_BLACK))
    {
        SetTileBitAllOff();
        return false;
    }
    bool escaped = true;
    for (int i = 0; i < MX_USA_TILES && escaped; ++i)
    {
        if (m_Unit[i] == 0 || NationOf(m_Unit[i]) != nation)
            continue;
        SetTileBitAllOff();
        CheckMovableTile(i, MX_USA_NO_TILE);
        escaped = !IsEnableMove(king);
    }
    SetTileBitAllOff();
    return escaped;
}

// Takes the tile of an attacking piece, tries each listed move of the other nation and returns
// false at the first that leaves its king out of reach. It does not ask whether the king is
// attacked now, so true means mate only when IsAttackEnemyKing holds as well.
bool MxUsaRule::IsCheckmate(int pos)
{
    const uint8_t mover = GetUnit(pos);
    if (mover == 0 || mover == MX_USA_OFF_BOARD)
        return false;
    const uint8_t attacker = NationOf(mover);
    const uint8_t defender = attacker ^ (MX_USA_WHITE | MX_USA_BLACK);
    const uint8_t defenderKing = defender | MX_USA_KING;
    if (FindTile(defenderKing) < 0)
        return false;

    // Trial moves are made on the real board, so a copy is kept. Tiles are collected before the
    // first trial because the board changes during the loop.
    uint8_t saved[MX_USA_TILES];
    std::memcpy(saved, m_Unit, sizeof(saved));
    std::vector<uint8_t> pieces;
    GetLiveUnitPos(defender, pieces);
    std::vector<uint8_t> targets;
    for (uint8_t tile : pieces)
    {
        // The targets are copied to a list because IsEscapeKing clears the bit sets they came
        // from.
        GetMovableTile(tile, targets);
        const uint8_t code = m_Unit[tile];
        for (uint8_t target : targets)
        {
            m_Unit[target] = code;
            m_Unit[tile] = 0;
            const bool escaped = IsEscapeKing(attacker, defenderKing);
            // Restored before the result is looked at, so the early return also leaves the
            // position as it was.
            std::memcpy(m_Unit, saved, sizeof(saved));
            if (escaped)
                return false;
        }
    }
    SetTileBitAllOff();
    return true;
}

// Returns an empty string when board and history agree, else a message for the first mismatch.
// fromStart adds the demands of a game begun from the full set: both kings accounted for and 32
// pieces in all.
std::string MxUsaRule::CheckInvariant(const MxUsaHistory& history, bool fromStart) const
{
    // Where each of the 32 codes 16..47 was seen: 0 nowhere, 1 on the board, 2 captured.
    uint8_t seen[32] = {};
    int total = 0;
    for (int i = 0; i < MX_USA_TILES; ++i)
    {
        const uint8_t code = m_Unit[i];
        if (code == 0)
            continue;
        // Must come before the lookup, since code - 16 is a valid index into seen only for codes
        // 16 to 47.
        if (!IsPieceCode(code))
            return "invalid unit code " + std::to_string(code) + " on tile " + std::to_string(i);
        if (seen[code - 16] != 0)
            return "unit " + std::to_string(code) + " twice on the board";
        seen[code - 16] = 1;
        ++total;
    }
    for (const std::vector<uint8_t>* list : {&history.GetCapturedWhite(), &history.GetCapturedBlack()})
        for (uint8_t code : *list)
        {
            if (!IsPieceCode(code))
                return "invalid captured code " + std::to_string(code);
            if (seen[code - 16] == 1)
                return "unit " + std::to_string(code) + " both on the board and captured";
            if (seen[code - 16] == 2)
                return "unit " + std::to_string(code) + " captured twice";
            seen[code - 16] = 2;
            ++total;
        }

    const MxUsaHistory::stElement* last = history.GetLastTurnElement();
    for (uint8_t king : {uint8_t(MX_USA_WHITE | MX_USA_KING), uint8_t(MX_USA_BLACK | MX_USA_KING)})
    {
        // A king may be in the captured lists only if the last entry took it; no further move may
        // follow.
        const bool takenLast = last && last->GetDied() == king;
        if (seen[king - 16] == 2 && !takenLast)
            return "king " + std::to_string(king) + " captured before the last move";
        if (fromStart && seen[king - 16] == 0)
            return "king " + std::to_string(king) + " missing";
    }
    // A promoted pawn keeps its own code on the board, so promotion does not change the total.
    if (fromStart && total != 32)
        return std::to_string(total) + " units on the board and captured, not 32";

    for (int n = 0; n < history.GetCount(); ++n)
    {
        // Entry 0 must move a white piece, entry 1 a black one, and so on. The index is below
        // GetCount(), so the entry exists.
        const uint8_t unit = history.GetTurnElement(n)->GetUnit();
        if (NationOf(unit) != (n % 2 == 0 ? MX_USA_WHITE : MX_USA_BLACK))
            return "entry " + std::to_string(n) + " moves unit " + std::to_string(unit) + " out of turn";
    }
    if (last)
    {
        const uint8_t from = last->GetFrom();
        const uint8_t to = last->GetTo();
        if (from == to)
            return "last move stays on tile " + std::to_string(to);
        // This holds after castling too, since the entry names the king and the rook never ends on
        // the king's origin.
        if (m_Unit[to] != last->GetUnit())
            return "last move's unit " + std::to_string(last->GetUnit()) + " is not on tile " + std::to_string(to);
        if (m_Unit[from] != 0)
            return "last move's origin tile " + std::to_string(from) + " is not empty";
    }
    return std::string();
}
