/*
 * Holds the Korean chess board and works out where a piece may go. CheckMovableTile picks the path
 * routine for the piece on a tile, and that routine marks its targets in a bit set which
 * IsEnableMove reads; PlayTurn and IsJangun are built on this pair. The set belongs to the object
 * and describes one piece at a time, so each new query replaces the last. Being in check restricts
 * no move here. The remaining methods arrange the back rows, load boards and test a board against
 * its history.
 */
#include "kor/MxKorRule.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/MxBoardTable.h"
#include "kor/MxKorHistory.h"

// clang-format off
const uint8_t g_KorInitUnit[MX_KOR_TILES] = {
    23, 21, 19, 17,  0, 18, 22, 20, 24,
     0,  0,  0,  0, 16,  0,  0,  0,  0,
     0, 25,  0,  0,  0,  0,  0, 26,  0,
    27,  0, 28,  0, 29,  0, 30,  0, 31,
     0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,
    43,  0, 44,  0, 45,  0, 46,  0, 47,
     0, 41,  0,  0,  0,  0,  0, 42,  0,
     0,  0,  0,  0, 32,  0,  0,  0,  0,
    39, 35, 37, 33,  0, 34, 36, 38, 40,
};

// One bit for each direction in which a step may leave the tile, with bit i matching g_DirStepX[i]
// and g_DirStepY[i]. Board edges and the castle diagonals are encoded here, so the path routines
// need no special cases for them. The castle centres hold 255, all eight ways open.
const uint8_t g_KorMoveTable[MX_KOR_TILES] = {
     6,  7,  7,  39,   7,  23,  7,  7,  5,
    14, 15, 15,  15, 255,  15, 15, 15, 13,
    14, 15, 15, 143,  15,  79, 15, 15, 13,
    14, 15, 15,  15,  15,  15, 15, 15, 13,
    14, 15, 15,  15,  15,  15, 15, 15, 13,
    14, 15, 15,  15,  15,  15, 15, 15, 13,
    14, 15, 15,  15,  15,  15, 15, 15, 13,
    14, 15, 15,  47,  15,  31, 15, 15, 13,
    14, 15, 15,  15, 255,  15, 15, 15, 13,
    10, 11, 11, 139,  11,  75, 11, 11,  9,
};

const uint8_t g_KorCastleTable[MX_KOR_TILES] = {
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
};

// Points by slot, the low four bits of a code. Pieces that come in pairs fill two neighbouring
// slots, and the last five are the soldiers.
const uint8_t g_KorUnitPoint[16] = {0, 3, 3, 3, 3, 5, 5, 13, 13, 7, 7, 2, 2, 2, 2, 2};
// clang-format on

namespace
{
bool IsOnBoard(int x, int y)
{
    return x >= 0 && x < MX_KOR_WIDTH && y >= 0 && y < MX_KOR_HEIGHT;
}

bool IsPieceCode(int code)
{
    // Accepts exactly 16 to 47: sixteen codes for han, then sixteen for cho.
    return (code >> 4) == 1 || (code >> 4) == 2;
}

uint8_t SanitizeCode(int code)
{
    return IsPieceCode(code) ? static_cast<uint8_t>(code) : 0;
}

uint8_t NationOf(uint8_t code)
{
    return code & 0xF0;
}

bool IsCannon(uint8_t code)
{
    const uint8_t slot = code & 0x0F;
    return IsPieceCode(code) && (slot == 9 || slot == 10);
}

// Index 0..7 of a single direction bit, -1 for anything else.
int DirIndex(int dir)
{
    for (int i = 0; i < 8; ++i)
        if (dir == (1 << i))
            return i;
    return -1;
}

int BackRowOf(int nation)
{
    if (nation == MX_KOR_HAN)
        return 0;
    if (nation == MX_KOR_CHO)
        return MX_KOR_HEIGHT - 1;
    return -1;
}
} // namespace

MxKorRule::MxKorRule()
{
    Reset();
}

void MxKorRule::Reset()
{
    // Each object carries its own copies of the tables. The target marks are cleared as well,
    // since they would describe a piece of the old position.
    std::memcpy(m_Unit, g_KorInitUnit, sizeof(m_Unit));
    std::memcpy(m_Move, g_KorMoveTable, sizeof(m_Move));
    std::memcpy(m_Castle, g_KorCastleTable, sizeof(m_Castle));
    SetTileBitAllOff();
}

bool MxKorRule::SetUnit(int pos, int code)
{
    if (pos < 0 || pos >= MX_KOR_TILES)
        return false;
    // An invalid code still changes the board: SetUnit(5, 99) empties tile 5 and returns false.
    // Only a bad position leaves everything as it was.
    m_Unit[pos] = SanitizeCode(code);
    return m_Unit[pos] == code;
}

bool MxKorRule::SetUnit(int x, int y, int code)
{
    if (!IsOnBoard(x, y))
        return false;
    return SetUnit(x + MX_KOR_WIDTH * y, code);
}

uint8_t MxKorRule::GetUnit(int pos) const
{
    if (pos < 0 || pos >= MX_KOR_TILES)
        return MX_KOR_OFF_BOARD;
    return m_Unit[pos];
}

uint8_t MxKorRule::GetUnit(int x, int y) const
{
    // The coordinates must be tested before they are combined, because x = 9, y = 0 would
    // otherwise become tile 9, the first of the next row.
    if (!IsOnBoard(x, y))
        return MX_KOR_OFF_BOARD;
    return m_Unit[x + MX_KOR_WIDTH * y];
}

uint8_t MxKorRule::GetMove(int pos) const
{
    if (pos < 0 || pos >= MX_KOR_TILES)
        return 0;
    return m_Move[pos];
}

uint8_t MxKorRule::GetMove(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return 0;
    return m_Move[x + MX_KOR_WIDTH * y];
}

bool MxKorRule::IsExistUnit(int pos) const
{
    const uint8_t code = GetUnit(pos);
    return code != 0 && code != MX_KOR_OFF_BOARD;
}

bool MxKorRule::IsExistUnit(int x, int y) const
{
    const uint8_t code = GetUnit(x, y);
    return code != 0 && code != MX_KOR_OFF_BOARD;
}

bool MxKorRule::IsCastle(int x, int y) const
{
    return IsOnBoard(x, y) && m_Castle[x + MX_KOR_WIDTH * y] != 0;
}

bool MxKorRule::IsSameNation(int x1, int y1, int x2, int y2) const
{
    if (!IsExistUnit(x1, y1) || !IsExistUnit(x2, y2))
        return false;
    return NationOf(GetUnit(x1, y1)) == NationOf(GetUnit(x2, y2));
}

int MxKorRule::FindTile(int code) const
{
    for (int i = 0; i < MX_KOR_TILES; ++i)
        if (m_Unit[i] == code)
            return i;
    return -1;
}

// Gives 0 for a missing piece as well as for one on tile 0; FindTile tells the two apart with -1.
uint8_t MxKorRule::GetPos(int code) const
{
    const int pos = FindTile(code);
    return pos < 0 ? 0 : static_cast<uint8_t>(pos);
}

void MxKorRule::GetLiveUnitPos(int mask, std::vector<uint8_t>& list) const
{
    // Appends without clearing the list. Any shared bit counts as a match, so a mask of both sides
    // collects every piece.
    for (int i = 0; i < MX_KOR_TILES; ++i)
        if (m_Unit[i] & mask)
            list.push_back(static_cast<uint8_t>(i));
}

bool MxKorRule::IsLiveKings() const
{
    return FindTile(MX_KOR_HAN | MX_KOR_JJANG) >= 0 && FindTile(MX_KOR_CHO | MX_KOR_JJANG) >= 0;
}

void MxKorRule::SetTileUnit(const uint8_t (&units)[MX_KOR_TILES])
{
    for (int i = 0; i < MX_KOR_TILES; ++i)
        m_Unit[i] = SanitizeCode(units[i]);
}

bool MxKorRule::SetTileUnit(const std::vector<int>& units)
{
    // A list of the wrong length is refused before anything is written; in one of the right
    // length, invalid codes become empty tiles.
    if (units.size() != MX_KOR_TILES)
        return false;
    for (int i = 0; i < MX_KOR_TILES; ++i)
        m_Unit[i] = SanitizeCode(units[i]);
    return true;
}

bool MxKorRule::SetTileBit(int x, int y, bool on)
{
    if (!IsOnBoard(x, y))
        return false;
    const int pos = x + MX_KOR_WIDTH * y;
    // The 90 tiles are spread over three 32-bit words: tile 40 is bit 8 of word 1.
    const uint32_t bit = 1u << (pos % 32);
    if (on)
        m_MovableBit[pos / 32] |= bit;
    else
        m_MovableBit[pos / 32] &= ~bit;
    return true;
}

void MxKorRule::SetTileBitAllOff()
{
    m_MovableBit[0] = m_MovableBit[1] = m_MovableBit[2] = 0;
}

bool MxKorRule::IsEnableMove(int pos) const
{
    if (pos < 0 || pos >= MX_KOR_TILES)
        return false;
    return (m_MovableBit[pos / 32] >> (pos % 32)) & 1u;
}

bool MxKorRule::AddTarget(uint8_t nation, int x, int y)
{
    const uint8_t code = GetUnit(x, y);
    if (code == MX_KOR_OFF_BOARD)
        return false;
    // An own piece blocks the target, while an empty tile or an enemy piece is accepted. The
    // chariot and cannon do not come through here; WalkLine sets their marks itself.
    if (code != 0 && NationOf(code) == nation)
        return false;
    return SetTileBit(x, y, true);
}

bool MxKorRule::CheckMovableTile(int pos)
{
    const uint8_t code = GetUnit(pos);
    if (code == 0 || code == MX_KOR_OFF_BOARD)
        return false;

    // Done only after the tile proved to hold a piece. On a false return the marks of the previous
    // query are still there, so callers have to look at the result before they trust IsEnableMove.
    SetTileBitAllOff();
    const int x = pos % MX_KOR_WIDTH;
    const int y = pos / MX_KOR_WIDTH;
    const int slot = code & 0x0F;
    static const int kOrthogonal[4] = {1, 2, 4, 8};
    static const int kDiagonal[4] = {16, 32, 64, 128};

    if (slot <= 2)
    {
        CheckPathForJJANG_SHA(x, y);
    }
    else if (slot <= 4)
    {
        for (int dir : kOrthogonal)
            CheckPathForSAN(x, y, dir);
    }
    else if (slot <= 6)
    {
        for (int dir : kOrthogonal)
            CheckPathForMAL(x, y, dir);
    }
    else if (slot <= 10)
    {
        const bool cannon = slot >= 9;
        for (int dir : kOrthogonal)
            cannon ? CheckPathForFOR(x, y, dir) : CheckPathForCHA(x, y, dir);
        // Diagonal lines are tried only from inside a castle. From there the move table still
        // decides, so a side tile of the castle gets none.
        if (IsCastle(x, y))
            for (int dir : kDiagonal)
                cannon ? CheckPathForFOR(x, y, dir) : CheckPathForCHA(x, y, dir);
    }
    else
    {
        CheckPathForJOL(x, y);
    }
    return true;
}

void MxKorRule::CheckPathForJJANG_SHA(int x, int y)
{
    if (!IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const uint8_t move = GetMove(x, y);
    for (int i = 0; i < 8; ++i)
    {
        if (!(move & (1 << i)))
            continue;
        const int tx = x + g_DirStepX[i];
        const int ty = y + g_DirStepY[i];
        // The target, not just the start, must lie in a castle; this keeps general and guards from
        // stepping out.
        if (IsCastle(tx, ty))
            AddTarget(nation, tx, ty);
    }
}

void MxKorRule::CheckPathForJOL(int x, int y)
{
    if (!IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    // Sideways, then forward: y + 1 for han, y - 1 for cho; never backwards.
    const int hanDirs = MX_DIR_LEFT | MX_DIR_RIGHT | MX_DIR_UP | MX_DIR_UP_LEFT | MX_DIR_UP_RIGHT;
    const int choDirs = MX_DIR_LEFT | MX_DIR_RIGHT | MX_DIR_DOWN | MX_DIR_DOWN_LEFT | MX_DIR_DOWN_RIGHT;
    // The side's directions are cut down by the tile's own, which leaves diagonal steps only on
    // castle tiles that have them. A cho soldier on the corner (3, 2) may thus enter the centre
    // (4, 1).
    const int dirs = GetMove(x, y) & (nation == MX_KOR_HAN ? hanDirs : choDirs);
    for (int i = 0; i < 8; ++i)
        if (dirs & (1 << i))
            AddTarget(nation, x + g_DirStepX[i], y + g_DirStepY[i]);
}

void MxKorRule::CheckPathForMAL(int x, int y, int dir)
{
    const int i = DirIndex(dir);
    if (i < 0 || i > 3 || !(GetMove(x, y) & dir) || !IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const int sx = g_DirStepX[i];
    const int sy = g_DirStepY[i];
    // A piece of either side on the first tile blocks both targets of this direction.
    if (IsExistUnit(x + sx, y + sy))
        return;
    // One step on, then one step to either side of the line.
    const int px = sy;
    // Swapping the components of a straight step gives a step across it, as one of them is 0. From
    // (4, 5) with step (1, 0) the targets are (6, 6) and (6, 4).
    const int py = sx;
    AddTarget(nation, x + 2 * sx + px, y + 2 * sy + py);
    AddTarget(nation, x + 2 * sx - px, y + 2 * sy - py);
}

void MxKorRule::CheckPathForSAN(int x, int y, int dir)
{
    const int i = DirIndex(dir);
    if (i < 0 || i > 3 || !(GetMove(x, y) & dir) || !IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const int sx = g_DirStepX[i];
    const int sy = g_DirStepY[i];
    if (IsExistUnit(x + sx, y + sy))
        return;
    const int px = sy;
    const int py = sx;
    for (int side = -1; side <= 1; side += 2)
    {
        const int mx = x + 2 * sx + side * px;
        const int my = y + 2 * sy + side * py;
        // The second tile of the path is tested for each side separately, so one branch can be
        // blocked while the other is open. IsExistUnit is false off the board, hence the extra
        // test. From (4, 5) with step (1, 0) and side 1, the path is (5, 5), (6, 6), target (7,
        // 7).
        if (!IsOnBoard(mx, my) || IsExistUnit(mx, my))
            continue;
        AddTarget(nation, x + 3 * sx + 2 * side * px, y + 3 * sy + 2 * side * py);
    }
}

void MxKorRule::WalkLine(int x, int y, int dir, bool cannon)
{
    const int i = DirIndex(dir);
    if (i < 0 || !IsExistUnit(x, y))
        return;
    const uint8_t nation = NationOf(GetUnit(x, y));
    const int limit = i < 2 ? 9 : (i < 4 ? 10 : 2);
    bool screen = false;
    int cx = x;
    int cy = y;
    // The direction bit is read again on every tile reached, not just at the start. A diagonal
    // walk therefore goes from a castle corner through the centre to the far corner and ends
    // there, and a straight one ends at the edge; `limit` is an upper bound by line length.
    for (int step = 0; step < limit && (GetMove(cx, cy) & dir); ++step)
    {
        cx += g_DirStepX[i];
        cy += g_DirStepY[i];
        const uint8_t code = GetUnit(cx, cy);
        if (code == MX_KOR_OFF_BOARD)
            return;
        // A cannon can neither jump over nor capture a cannon, so this comes before the screen
        // test. At the start the cannon on (1, 2) has no move along its row: the first piece it
        // meets is the cannon on (7, 2).
        if (cannon && IsCannon(code))
            return;
        if (code != 0)
        {
            if (cannon && !screen)
            {
                // The first piece met, of either side, is the one jumped over. Tiles before it
                // stay unmarked; those after it are open up to the second piece, which may be
                // captured if it is an enemy.
                screen = true;
                continue;
            }
            if (NationOf(code) != nation)
                SetTileBit(cx, cy, true);
            return;
        }
        if (!cannon || screen)
            SetTileBit(cx, cy, true);
    }
}

void MxKorRule::CheckPathForCHA(int x, int y, int dir)
{
    WalkLine(x, y, dir, false);
}

void MxKorRule::CheckPathForFOR(int x, int y, int dir)
{
    WalkLine(x, y, dir, true);
}

bool MxKorRule::PlayTurn(int from, int to, uint8_t& captured)
{
    // Whose turn it is must be checked by the caller. The marks left after a successful move are
    // those worked out for the old position. `captured` is written only on success, with 0 for an
    // empty target.
    if (!CheckMovableTile(from) || !IsEnableMove(to))
        return false;
    captured = m_Unit[to];
    m_Unit[to] = m_Unit[from];
    m_Unit[from] = 0;
    return true;
}

float MxKorRule::GetUnitPointOfNation(int nation) const
{
    std::vector<uint8_t> list;
    GetLiveUnitPos(nation, list);
    float point = 0.0f;
    for (uint8_t pos : list)
        point += g_KorUnitPoint[m_Unit[pos] & 0x0F];
    // Han moves second and gets 1.5 points for it. Piece points are whole numbers, so the half
    // point also rules out a tie: with full sides cho has 72 and han 73.5.
    if (nation == MX_KOR_HAN)
        point += 1.5f;
    return point;
}

bool MxKorRule::IsJangun(int nation)
{
    if (nation != MX_KOR_HAN && nation != MX_KOR_CHO)
        return false;
    // `nation` is the side giving check; flipping both side bits yields the other side, whose
    // general is looked up. If that general is gone, the answer is false.
    const int general = FindTile((nation ^ (MX_KOR_HAN | MX_KOR_CHO)) | MX_KOR_JJANG);
    bool check = false;
    if (general >= 0)
    {
        std::vector<uint8_t> list;
        GetLiveUnitPos(nation, list);
        for (uint8_t pos : list)
        {
            CheckMovableTile(pos);
            if (IsEnableMove(general))
            {
                check = true;
                break;
            }
        }
    }
    // The search used the object's only set of marks, so targets shown for a selected piece are
    // lost and must be worked out again with CheckMovableTile.
    SetTileBitAllOff();
    return check;
}

bool MxKorRule::SwapUnit(int pos1, int pos2)
{
    if (pos1 < 0 || pos1 >= MX_KOR_TILES || pos2 < 0 || pos2 >= MX_KOR_TILES)
        return false;
    const uint8_t code = m_Unit[pos1];
    m_Unit[pos1] = m_Unit[pos2];
    m_Unit[pos2] = code;
    return true;
}

bool MxKorRule::SwapArrange(int nation, bool rightSide)
{
    const int row = BackRowOf(nation);
    if (row < 0)
        return false;
    // The pair is columns 6 and 7 or columns 1 and 2. Right means the higher column for both
    // sides, not the player's own right hand.
    const int x = rightSide ? 6 : 1;
    return SwapUnit(x + MX_KOR_WIDTH * row, x + 1 + MX_KOR_WIDTH * row);
}

bool MxKorRule::GetBackRow(int nation, uint8_t (&row)[MX_KOR_WIDTH]) const
{
    const int y = BackRowOf(nation);
    if (y < 0)
        return false;
    std::memcpy(row, m_Unit + MX_KOR_WIDTH * y, MX_KOR_WIDTH);
    return true;
}

bool MxKorRule::IsArrangement(int nation, const uint8_t* row)
{
    const int y = BackRowOf(nation);
    if (y < 0 || !row)
        return false;
    const uint8_t* init = g_KorInitUnit + MX_KOR_WIDTH * y;
    for (int x = 0; x < MX_KOR_WIDTH; ++x)
    {
        // Columns 1, 2 and 6, 7 may hold their pair in either order; the rest must be as at the start.
        if (row[x] == init[x])
            continue;
        const bool pair = x == 1 || x == 2 || x == 6 || x == 7;
        const int mate = (x == 1 || x == 6) ? x + 1 : x - 1;
        // Both halves of the pair have to be exchanged. Han's row starts 23, 21, 19, so 23, 19, 21
        // passes, while 23, 21, 21 fails because column 1 does not hold the 19.
        if (pair && row[x] == init[mate] && row[mate] == init[x])
            continue;
        return false;
    }
    return true;
}

bool MxKorRule::SetBackRow(int nation, const uint8_t (&row)[MX_KOR_WIDTH])
{
    if (!IsArrangement(nation, row))
        return false;
    std::memcpy(m_Unit + MX_KOR_WIDTH * BackRowOf(nation), row, MX_KOR_WIDTH);
    return true;
}

void MxKorRule::GetBackRows(uint8_t (&rows)[2 * MX_KOR_WIDTH]) const
{
    // Cho's row comes first, then han's; SetBackRows expects the same order.
    std::memcpy(rows, m_Unit + MX_KOR_WIDTH * (MX_KOR_HEIGHT - 1), MX_KOR_WIDTH);
    std::memcpy(rows + MX_KOR_WIDTH, m_Unit, MX_KOR_WIDTH);
}

bool MxKorRule::SetBackRows(const uint8_t* rows)
{
    // Both rows are verified before either is written, so a refusal leaves the board unchanged.
    if (!rows || !IsArrangement(MX_KOR_CHO, rows) || !IsArrangement(MX_KOR_HAN, rows + MX_KOR_WIDTH))
        return false;
    std::memcpy(m_Unit + MX_KOR_WIDTH * (MX_KOR_HEIGHT - 1), rows, MX_KOR_WIDTH);
    std::memcpy(m_Unit, rows + MX_KOR_WIDTH, MX_KOR_WIDTH);
    return true;
}

// Returns an empty string when board and history agree, else the first contradiction found. With
// `fromStart` all 32 pieces must be accounted for; without it, pieces may be absent, as on a board
// set up by hand.
std::string MxKorRule::CheckInvariant(const MxKorHistory& history, bool fromStart) const
{
    // Where each of the 32 codes 16..47 was seen: 0 nowhere, 1 on the board, 2 captured.
    uint8_t seen[32] = {};
    int total = 0;
    for (int i = 0; i < MX_KOR_TILES; ++i)
    {
        const uint8_t code = m_Unit[i];
        if (code == 0)
            continue;
        // This test has to come before `seen` is indexed, since only codes 16 to 47 fit its 32
        // entries.
        if (!IsPieceCode(code))
            return "invalid unit code " + std::to_string(code) + " on tile " + std::to_string(i);
        if (seen[code - 16] != 0)
            return "unit " + std::to_string(code) + " twice on the board";
        seen[code - 16] = 1;
        ++total;
    }
    for (const std::vector<uint8_t>* list : {&history.GetCapturedHan(), &history.GetCapturedCho()})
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
    const MxKorHistory::stElement* last = history.GetLastTurnElement();
    for (uint8_t general : {uint8_t(MX_KOR_HAN | MX_KOR_JJANG), uint8_t(MX_KOR_CHO | MX_KOR_JJANG)})
    {
        // Taking a general ends the game, so a captured general is valid only if the last entry
        // took it.
        const bool takenLast = last && last->captured == general;
        if (seen[general - 16] == 2 && !takenLast)
            return "general " + std::to_string(general) + " captured before the last move";
        if (fromStart && seen[general - 16] == 0)
            return "general " + std::to_string(general) + " missing";
    }
    if (fromStart && total != 32)
        return std::to_string(total) + " units on the board and captured, not 32";
    for (int n = 0; n < history.GetCount(); ++n)
    {
        const MxKorHistory::stElement& entry = *history.GetTurnElement(n);
        // Cho owns the even entries and han the odd ones. Passes count as entries, so they keep
        // this parity intact.
        const uint8_t side = n % 2 == 0 ? MX_KOR_CHO : MX_KOR_HAN;
        if (!entry.IsPass() && NationOf(entry.unit) != side)
            return "entry " + std::to_string(n) + " moves unit " + std::to_string(entry.unit) + " out of turn";
    }
    if (last && !last->IsPass())
    {
        if (last->to >= MX_KOR_TILES || last->from >= MX_KOR_TILES || last->from == last->to)
            return "last move has bad tiles";
        // Only the last entry can be compared with the board directly: its piece must still stand
        // on the destination and its origin must be empty. Earlier moves may have been overwritten
        // since.
        if (m_Unit[last->to] != last->unit)
            return "last move's unit " + std::to_string(last->unit) + " is not on tile " + std::to_string(last->to);
        if (m_Unit[last->from] != 0)
            return "last move's origin tile " + std::to_string(last->from) + " is not empty";
    }
    return std::string();
}
