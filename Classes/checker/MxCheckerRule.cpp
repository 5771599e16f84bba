/*
 * Holds a checkers board and works out which pieces can move and where, then makes, crowns and
 * undoes moves. A tile's index is x + 8 * y. Methods such as CheckMovableTile and IsAttack add
 * their target tiles to the bits in m_movable, which IsEnableMove reads, so a caller clears the
 * bits before asking about another piece. MoveUnit does not look at those bits; keeping to them is
 * the caller's part. Undo relies on the entries of MxCheckerHistory, which carry the captured
 * piece and the crowning.
 */
#include "checker/MxCheckerRule.h"

#include "core/MxBoardTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Direction indices into g_DirStepX/Y (bit 1 << index).
constexpr int DIR_UP_LEFT = 4;     // 16
constexpr int DIR_UP_RIGHT = 5;    // 32
constexpr int DIR_DOWN_LEFT = 6;   // 64
constexpr int DIR_DOWN_RIGHT = 7;  // 128

constexpr int g_CheckerBlackPawnDir[2] = {DIR_DOWN_LEFT, DIR_DOWN_RIGHT};
constexpr int g_CheckerWhitePawnDir[2] = {DIR_UP_LEFT, DIR_UP_RIGHT};
constexpr int g_CheckerKingDir[4] = {DIR_DOWN_LEFT, DIR_DOWN_RIGHT, DIR_UP_LEFT, DIR_UP_RIGHT};

int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

// White has 144 to 155 (0x90 to 0x9B) on rows 0 to 2 and black 80 to 91 (0x50 to 0x5B) on rows 5
// to 7. Each piece has its own code, which lets CheckInvariant follow it from board to captured
// list.
const uint8_t g_CheckerInitUnit[64] = {
    144, 0,   145, 0,   146, 0,   147, 0,
    0,   148, 0,   149, 0,   150, 0,   151,
    152, 0,   153, 0,   154, 0,   155, 0,
    0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,
    0,   91,  0,   90,  0,   89,  0,   88,
    87,  0,   86,  0,   85,  0,   84,  0,
    0,   83,  0,   82,  0,   81,  0,   80,
};

MxCheckerRule::MxCheckerRule()
{
    Reset();
}

void MxCheckerRule::Reset()
{
    std::memcpy(m_unit, g_CheckerInitUnit, sizeof(m_unit));
    std::memcpy(m_move, g_MoveTable8x8, sizeof(m_move));
    ClearTileBit();
}

// A piece needs exactly one colour, the piece flag and a slot below PIECE_COUNT: 144 passes, while
// 192 (0x80 and 0x40 together) has both colours and fails.
bool MxCheckerRule::IsValidCode(uint8_t code)
{
    if (code == UNIT_EMPTY)
        return true;
    const bool white = (code & UNIT_WHITE) != 0;
    const bool black = (code & UNIT_BLACK) != 0;
    return white != black && (code & UNIT_PIECE) && (code & UNIT_SLOT) < PIECE_COUNT;
}

bool MxCheckerRule::SetUnit(int pos, uint8_t code)
{
    if (!IsOnBoard(pos) || !IsValidCode(code))
        return false;
    m_unit[pos] = code;
    return true;
}

bool MxCheckerRule::SetUnit(int x, int y, uint8_t code)
{
    return IsOnBoard(x, y) && SetUnit(x + BOARD_SIZE * y, code);
}

// A tile off the board reads as empty, so IsExistUnit alone cannot tell a free tile from the edge.
// The step and capture checks ask the move table first for that reason.
uint8_t MxCheckerRule::GetUnit(int pos) const
{
    return IsOnBoard(pos) ? m_unit[pos] : UNIT_EMPTY;
}

uint8_t MxCheckerRule::GetUnit(int x, int y) const
{
    return IsOnBoard(x, y) ? m_unit[x + BOARD_SIZE * y] : UNIT_EMPTY;
}

uint8_t MxCheckerRule::GetMove(int pos) const
{
    return IsOnBoard(pos) ? m_move[pos] : 0;
}

uint8_t MxCheckerRule::GetMove(int x, int y) const
{
    return IsOnBoard(x, y) ? m_move[x + BOARD_SIZE * y] : 0;
}

bool MxCheckerRule::IsExistUnit(int pos) const
{
    return GetUnit(pos) != UNIT_EMPTY;
}

bool MxCheckerRule::IsExistUnit(int x, int y) const
{
    return GetUnit(x, y) != UNIT_EMPTY;
}

// False only for two pieces of opposite colours; an empty tile counts as the same nation.
// CheckCapture needs this to refuse a jump over an empty tile.
bool MxCheckerRule::IsSameNation(int x1, int y1, int x2, int y2) const
{
    const uint8_t a = GetUnit(x1, y1);
    const uint8_t b = GetUnit(x2, y2);
    const bool enemies = ((a & UNIT_WHITE) && (b & UNIT_BLACK)) || ((a & UNIT_BLACK) && (b & UNIT_WHITE));
    return !enemies;
}

void MxCheckerRule::SetTileBit(int x, int y, bool on)
{
    if (!IsOnBoard(x, y))
        return;
    const int pos = x + BOARD_SIZE * y;
    if (on)
        SetTileBitAt(pos);
    else
        m_movable[pos / 32] &= ~(1u << (pos % 32));
}

// The 64 tiles are spread over two 32-bit words: tile 36 is bit 4 of word 1.
bool MxCheckerRule::IsEnableMove(int pos) const
{
    return IsOnBoard(pos) && (m_movable[pos / 32] & (1u << (pos % 32))) != 0;
}

void MxCheckerRule::ClearTileBit()
{
    m_movable[0] = m_movable[1] = 0;
}

// Looks for an enemy next to the piece and an empty tile right behind it. In a direction stepping
// +1, +1, a white piece on 18 and a black one on 27 give target 36, if that is empty. The move
// table is asked before each of the two steps, as a landing off the board would read as empty.
// `target` is written only on success.
bool MxCheckerRule::CheckCapture(int x, int y, int dir, int& target) const
{
    const uint8_t bit = static_cast<uint8_t>(1u << dir);
    if (!(GetMove(x, y) & bit))
        return false;
    const int x1 = x + g_DirStepX[dir];
    const int y1 = y + g_DirStepY[dir];
    if (IsSameNation(x, y, x1, y1) || !(GetMove(x1, y1) & bit))
        return false;
    const int x2 = x1 + g_DirStepX[dir];
    const int y2 = y1 + g_DirStepY[dir];
    if (IsExistUnit(x2, y2))
        return false;
    target = x2 + BOARD_SIZE * y2;
    return true;
}

bool MxCheckerRule::MarkCaptures(int x, int y, const int* dirs, int count)
{
    bool any = false;
    // Does not stop at the first hit, since every landing tile has to be marked for the caller.
    for (int i = 0; i < count; ++i)
    {
        int target = 0;
        if (CheckCapture(x, y, dirs[i], target))
        {
            SetTileBitAt(target);
            any = true;
        }
    }
    return any;
}

void MxCheckerRule::MarkSteps(int x, int y, const int* dirs, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const int dir = dirs[i];
        if (!(GetMove(x, y) & (1u << dir)))
            continue;
        const int nx = x + g_DirStepX[dir];
        const int ny = y + g_DirStepY[dir];
        if (!IsExistUnit(nx, ny))
            SetTileBitAt(nx + BOARD_SIZE * ny);
    }
}

// Steps are marked only when this piece has no capture, which makes capturing compulsory. The
// check covers this piece alone; GetActableTile applies the duty to the whole side.
void MxCheckerRule::CheckPathForPawn(int x, int y)
{
    const uint8_t code = GetUnit(x, y);
    if (code == UNIT_EMPTY)
        return;
    const int* dirs = (code & UNIT_WHITE) ? g_CheckerWhitePawnDir : g_CheckerBlackPawnDir;
    if (MarkCaptures(x, y, dirs, 2))
        return;
    MarkSteps(x, y, dirs, 2);
}

void MxCheckerRule::CheckPathForKing(int x, int y)
{
    if (GetUnit(x, y) == UNIT_EMPTY)
        return;
    if (MarkCaptures(x, y, g_CheckerKingDir, 4))
        return;
    MarkSteps(x, y, g_CheckerKingDir, 4);
}

// The result tells whether a piece stands on `pos`, not whether it can move; OnlyCheckMovableTile
// answers that.
bool MxCheckerRule::CheckMovableTile(int pos)
{
    const uint8_t code = GetUnit(pos);
    if (code == UNIT_EMPTY)
        return false;
    const int x = pos % BOARD_SIZE;
    const int y = pos / BOARD_SIZE;
    if (code & UNIT_KING)
        CheckPathForKing(x, y);
    else
        CheckPathForPawn(x, y);
    return true;
}

// Uses the shared mark bits as scratch space and leaves them empty, so marks a caller still needs
// are lost.
bool MxCheckerRule::OnlyCheckMovableTile(int pos)
{
    ClearTileBit();
    CheckMovableTile(pos);
    const bool any = (m_movable[0] | m_movable[1]) != 0;
    ClearTileBit();
    return any;
}

bool MxCheckerRule::IsAttackOfPawn(int pos)
{
    const uint8_t code = GetUnit(pos);
    if (code == UNIT_EMPTY)
        return false;
    const int* dirs = (code & UNIT_WHITE) ? g_CheckerWhitePawnDir : g_CheckerBlackPawnDir;
    return MarkCaptures(pos % BOARD_SIZE, pos / BOARD_SIZE, dirs, 2);
}

bool MxCheckerRule::IsAttackOfKing(int pos)
{
    if (GetUnit(pos) == UNIT_EMPTY)
        return false;
    return MarkCaptures(pos % BOARD_SIZE, pos / BOARD_SIZE, g_CheckerKingDir, 4);
}

// Also leaves the landing tiles marked, without clearing older marks. Callers following a jump
// chain read them through IsEnableMove.
bool MxCheckerRule::IsAttack(int pos)
{
    const uint8_t code = GetUnit(pos);
    if (code == UNIT_EMPTY)
        return false;
    return (code & UNIT_KING) ? IsAttackOfKing(pos) : IsAttackOfPawn(pos);
}

// Walks from `from` towards `to` and returns the piece in between only if there is exactly one.
// From 18 to 36 it visits just 27; for a step such as 18 to 27 the first tile is already the
// target column, so the answer is NO_TILE.
int MxCheckerRule::GetUnitPosFromBetween(int from, int to) const
{
    if (!IsOnBoard(from) || !IsOnBoard(to))
        return NO_TILE;
    const int toX = to % BOARD_SIZE;
    const int stepX = Sign(toX - from % BOARD_SIZE);
    const int stepY = Sign(to / BOARD_SIZE - from / BOARD_SIZE);
    int x = from % BOARD_SIZE + stepX;
    int y = from / BOARD_SIZE + stepY;
    int count = 0;
    int last = NO_TILE;
    for (int i = 0; i < 7 && x != toX && IsOnBoard(x, y); ++i, x += stepX, y += stepY)
    {
        if (IsExistUnit(x, y))
        {
            ++count;
            last = x + BOARD_SIZE * y;
        }
    }
    return count == 1 ? last : NO_TILE;
}

std::vector<int> MxCheckerRule::GetUnitTiles(uint8_t nation) const
{
    std::vector<int> tiles;
    for (int pos = 0; pos < TILE_COUNT; ++pos)
    {
        // The colour mask keeps other bits in `nation` from matching the piece flags.
        if (m_unit[pos] & nation & (UNIT_WHITE | UNIT_BLACK))
            tiles.push_back(pos);
    }
    return tiles;
}

// Returns one bit per piece able to act. If at least one can capture, only the capturing pieces
// are returned, so a side may not step while a jump is open; 0 means the side has to skip. All
// marks are cleared on the way.
uint64_t MxCheckerRule::GetActableTile(uint8_t nation)
{
    const std::vector<int> tiles = GetUnitTiles(nation);
    uint64_t attackers = 0;
    for (int pos : tiles)
    {
        // Needed before each piece, or the landings of earlier ones would stay marked.
        ClearTileBit();
        if (IsAttack(pos))
            attackers |= uint64_t{1} << pos;
    }
    ClearTileBit();
    if (attackers != 0)
        return attackers;
    uint64_t movers = 0;
    for (int pos : tiles)
    {
        if (OnlyCheckMovableTile(pos))
            movers |= uint64_t{1} << pos;
    }
    return movers;
}

// Has to be called before MoveUnit makes the move: afterwards the jumped piece is gone and the
// entry would record no capture, leaving undo nothing to restore.
MxCheckerHistory::stElement MxCheckerRule::MakeMoveElement(int from, int to) const
{
    const int between = GetUnitPosFromBetween(from, to);
    const uint8_t code = between == NO_TILE ? UNIT_EMPTY : GetUnit(between);
    return MxCheckerHistory::stElement::MakeMove(from, to, code, between == NO_TILE ? 0 : between);
}

// Checks only that both tiles are on the board, the origin is occupied and the destination free;
// direction and distance are up to the caller. A refused move leaves the board as it was and
// `capturedTile` at NO_TILE.
bool MxCheckerRule::MoveUnit(int from, int to, int* capturedTile)
{
    if (capturedTile)
        *capturedTile = NO_TILE;
    if (!IsOnBoard(from) || !IsOnBoard(to) || from == to || !IsExistUnit(from) || IsExistUnit(to))
        return false;
    // Found while the board is still unchanged, then removed once the piece has moved.
    const int between = GetUnitPosFromBetween(from, to);
    m_unit[to] = m_unit[from];
    m_unit[from] = UNIT_EMPTY;
    if (between != NO_TILE)
        m_unit[between] = UNIT_EMPTY;
    if (capturedTile)
        *capturedTile = between;
    return true;
}

// White is crowned on tiles 56 to 63, black on 0 to 7. A king is refused, so its later visits to
// that row do not flag a history entry as crowned.
bool MxCheckerRule::CheckCrownUnit(int pos) const
{
    const uint8_t code = GetUnit(pos);
    if (code == UNIT_EMPTY || (code & UNIT_KING))
        return false;
    return ((code & UNIT_WHITE) && pos > 55) || ((code & UNIT_BLACK) && pos <= 7);
}

bool MxCheckerRule::CrownUnit(int pos)
{
    if (!CheckCrownUnit(pos))
        return false;
    m_unit[pos] |= UNIT_KING;
    return true;
}

// Call it while the move is still the last entry, because a continue or skip marker on top makes
// it return false. The flag set on the entry tells UndoTurnElement to take the crown off again.
bool MxCheckerRule::CheckCrownLastTurn(MxCheckerHistory& history)
{
    MxCheckerHistory::stElement* last = history.GetLastTurnElement();
    if (!last || last->IsMarker() || !CrownUnit(last->GetDestination()))
        return false;
    last->SetCrowned();
    return true;
}

void MxCheckerRule::UndoTurnElement(const MxCheckerHistory::stElement& element)
{
    if (element.IsMarker())
        return;
    const int origin = element.GetOrigin();
    const int destination = element.GetDestination();
    // The piece goes back only if it stands on the destination and its origin is free, so an entry
    // that does not fit the board overwrites nothing here.
    if (origin != destination && IsExistUnit(destination) && !IsExistUnit(origin))
    {
        uint8_t code = m_unit[destination];
        // Only the entry that crowned the piece removes the crown; undoing a king's later moves
        // keeps it.
        if (element.IsCrowned())
            code = static_cast<uint8_t>(code & ~UNIT_KING);
        m_unit[origin] = code;
        m_unit[destination] = UNIT_EMPTY;
    }
    const uint8_t captured = element.GetCapturedCode();
    if (captured != UNIT_EMPTY)
        SetUnit(element.GetCapturedTile(), captured);
}

// Takes back one whole turn and returns the number of entries removed. For jump, continue, jump,
// skip it drops the skip, undoes the second jump, drops the marker and undoes the first jump,
// giving 4. Jumps come off newest first, so each finds its piece where it landed.
int MxCheckerRule::UndoTurn(MxCheckerHistory& history)
{
    int removed = 0;
    const MxCheckerHistory::stElement* last = history.GetLastTurnElement();
    if (last && last->IsSkip())
    {
        history.PopBackTurn();
        ++removed;
    }
    for (int i = 0; i < PIECE_COUNT; ++i)
    {
        MxCheckerHistory::stElement element;
        if (!history.PopBackTurn(element))
            break;
        ++removed;
        UndoTurnElement(element);
        last = history.GetLastTurnElement();
        // Without a continue marker the entry below belongs to the other side's turn and stays.
        if (!last || !last->IsContinue())
            break;
        history.PopBackTurn();
        ++removed;
    }
    return removed;
}

// Returns the first problem found as text, or an empty string. Each slot of each colour must turn
// up exactly once, on the board or in the captured list, so both a lost and a doubled piece are
// reported.
std::string MxCheckerRule::CheckInvariant(const MxCheckerHistory& history) const
{
    struct stSide
    {
        uint8_t nation;
        const char* name;
        const std::vector<uint8_t>* captured;
    };
    const stSide sides[2] = {{UNIT_WHITE, "white", &history.GetCapturedWhite()},
                             {UNIT_BLACK, "black", &history.GetCapturedBlack()}};
    int kings = 0;
    for (const stSide& side : sides)
    {
        int seen[PIECE_COUNT] = {};
        for (int pos = 0; pos < TILE_COUNT; ++pos)
            if (m_unit[pos] & side.nation)
            {
                // Tested before the slot is used as an index into `seen`.
                if ((m_unit[pos] & UNIT_SLOT) >= PIECE_COUNT)
                    return "tile " + std::to_string(pos) + " holds code " + std::to_string(m_unit[pos]);
                ++seen[m_unit[pos] & UNIT_SLOT];
                kings += (m_unit[pos] & UNIT_KING) ? 1 : 0;
            }
        for (uint8_t code : *side.captured)
        {
            if (!(code & side.nation) || (code & UNIT_SLOT) >= PIECE_COUNT)
                return std::string(side.name) + " captured list holds code " + std::to_string(code);
            ++seen[code & UNIT_SLOT];
            kings += (code & UNIT_KING) ? 1 : 0;
        }
        for (int slot = 0; slot < PIECE_COUNT; ++slot)
            if (seen[slot] != 1)
                return std::string(side.name) + " piece " + std::to_string(slot) + " is on the board or captured " +
                       std::to_string(seen[slot]) + " times";
    }
    // A king needs an entry that crowned it. Captured kings were counted above as well, since
    // their crowning entries remain in the history.
    int crowned = 0;
    for (int n = 0; n < history.GetCount(); ++n)
        crowned += history.GetTurnElement(n)->IsCrowned() ? 1 : 0;
    if (kings > crowned)
        return std::to_string(kings) + " kings for " + std::to_string(crowned) + " crowned entries";
    return std::string();
}

// Stops the program on a broken board when NDEBUG is not defined; otherwise it does nothing, and
// the cast keeps the unused parameter from raising a warning.
void MxCheckerRule::DebugCheck(const MxCheckerHistory& history) const
{
#ifndef NDEBUG
    const std::string unsound = CheckInvariant(history);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "checkers board broken: %s\n", unsound.c_str());
        std::abort();
    }
#else
    (void)history;
#endif
}
