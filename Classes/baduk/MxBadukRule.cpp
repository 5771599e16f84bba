/*
 * Keeps a 19 x 19 Go position and works out captures, ko, dead stones, territory and score from
 * it. Play goes through SetUnit followed by ResolveCapture, or through PlaceStone alone; both let
 * m_chains find the captures and then clear those points in m_board. The marking methods and
 * CheckHouse flood-fill m_board with CheckTile instead, sharing m_marks and m_group as scratch
 * space, so a new fill wipes the previous result. For counting, dead chains are marked, taken off
 * the board and the territory measured before a score is read.
 */
#include "baduk/MxBadukRule.h"

#include "baduk/MxBadukHistory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Holds for each point the directions that stay on the board, worked out at compile time. Point 0
// (x 0, y 0) gets right and next row, 2 + 4 = 6; point 18 gets left and next row, 1 + 4 = 5; an
// inner point gets 15.
struct stBadukMoveTable
{
    uint8_t bits[MxBadukRule::POINT_COUNT];

    constexpr stBadukMoveTable() : bits()
    {
        for (int p = 0; p < MxBadukRule::POINT_COUNT; ++p)
        {
            const int x = p % MxBadukRule::BOARD_SIZE;
            const int y = p / MxBadukRule::BOARD_SIZE;
            uint8_t b = 0;
            if (x > 0)
                b |= MxBadukRule::DIR_LEFT;
            if (x < MxBadukRule::BOARD_SIZE - 1)
                b |= MxBadukRule::DIR_RIGHT;
            if (y < MxBadukRule::BOARD_SIZE - 1)
                b |= MxBadukRule::DIR_NEXT_ROW;
            if (y > 0)
                b |= MxBadukRule::DIR_PREV_ROW;
            bits[p] = b;
        }
    }
};

constexpr stBadukMoveTable g_BadukMoveTable;

// Neighbour steps in the order left, right, next row, previous row.
constexpr uint8_t g_BadukDirBit[4] = {MxBadukRule::DIR_LEFT, MxBadukRule::DIR_RIGHT,
                                      MxBadukRule::DIR_NEXT_ROW, MxBadukRule::DIR_PREV_ROW};
// Shares its index with g_BadukDirBit. A step is valid only when the matching bit is set: from
// point 18, +1 would give 19, the left edge of the next row.
constexpr int g_BadukDirStep[4] = {-1, +1, +MxBadukRule::BOARD_SIZE, -MxBadukRule::BOARD_SIZE};

// Gives the m_group index for a direction bit; any other value gives -1, with which CheckTile
// still marks points but records no group.
int GroupIndexOfDirection(int direction)
{
    switch (direction)
    {
    case MxBadukRule::DIR_LEFT: return 0;
    case MxBadukRule::DIR_RIGHT: return 1;
    case MxBadukRule::DIR_NEXT_ROW: return 2;
    case MxBadukRule::DIR_PREV_ROW: return 3;
    default: return -1;
    }
}
} // namespace

// The row index is the rule setting, so rows 0 and 1 hold no stones. Values are points: 60 = 3 +
// 19 * 3 is x 3, y 3.
const int g_BadukHandicapPoint[10][9] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
    {60, 300, -1, -1, -1, -1, -1, -1, -1},
    {60, 288, 300, -1, -1, -1, -1, -1, -1},
    {60, 288, 72, 300, -1, -1, -1, -1, -1},
    {60, 288, 72, 300, 180, -1, -1, -1, -1},
    {60, 288, 72, 300, 174, 186, -1, -1, -1},
    {60, 288, 72, 300, 174, 186, 180, -1, -1},
    {60, 288, 72, 300, 174, 186, 180, 66, -1},
    {60, 288, 72, 300, 174, 186, 66, 294, 180},
};

MxBadukRule::MxBadukRule()
{
    Reset();
}

// Starts an empty position with no ko. The territory and dead-stone maps are not touched here;
// CheckHouse with both flags set empties them.
void MxBadukRule::Reset()
{
    std::memset(m_board, 0, sizeof(m_board));
    std::memcpy(m_move, g_BadukMoveTable.bits, sizeof(m_move));
    ClearCondition();
    m_koPoint = -1;
    m_chains.Clear();
    // Both the board and the chains are empty now, so the first stone needs no rebuild.
    m_chainsInStep = true;
    m_pendingPoint = -1;
}

// Clears the scratch state of a flood fill. It must run before each new fill, because CheckTile
// stops at points that are already marked.
void MxBadukRule::ClearCondition()
{
    m_marks.reset();
    for (int i = 0; i < 4; ++i)
    {
        m_groupSize[i] = 0;
        m_group[i].clear();
    }
}

// Writes one point and tracks whether m_chains can still follow. One new stone on an empty point
// becomes the pending move; a second stone before it is resolved, a removal or a colour change
// forces a rebuild later. Writing the value already there changes nothing.
bool MxBadukRule::SetUnit(int point, uint8_t value)
{
    if (!IsOnBoard(point) || value > UNIT_BLACK)
        return false;
    // A stone on an empty point is what the next ResolveCapture plays on the chains.
    if (m_chainsInStep && m_pendingPoint < 0 && m_board[point] == UNIT_EMPTY && value != UNIT_EMPTY)
        m_pendingPoint = point;
    else if (m_board[point] != value)
        m_chainsInStep = false;
    m_board[point] = value;
    return true;
}

bool MxBadukRule::SetUnit(int x, int y, uint8_t value)
{
    // The coordinates are checked before they are combined, since x 19, y 0 would otherwise become
    // point 19, which is x 0, y 1.
    if (!IsOnBoard(x, y))
        return false;
    return SetUnit(x + BOARD_SIZE * y, value);
}

uint8_t MxBadukRule::GetUnit(int point) const
{
    // Off-board points read as empty, so IsExistUnit is false for them and ResolveCapture leaves
    // the board alone.
    return IsOnBoard(point) ? m_board[point] : UNIT_EMPTY;
}

uint8_t MxBadukRule::GetUnit(int x, int y) const
{
    return IsOnBoard(x, y) ? m_board[x + BOARD_SIZE * y] : UNIT_EMPTY;
}

bool MxBadukRule::IsExistUnit(int point) const
{
    return GetUnit(point) != UNIT_EMPTY;
}

bool MxBadukRule::IsExistUnit(int x, int y) const
{
    return GetUnit(x, y) != UNIT_EMPTY;
}

uint8_t MxBadukRule::GetMove(int point) const
{
    // An off-board point has no direction bits, which keeps the neighbour loops from indexing
    // outside m_board.
    return IsOnBoard(point) ? m_move[point] : 0;
}

uint8_t MxBadukRule::GetMove(int x, int y) const
{
    return IsOnBoard(x, y) ? m_move[x + BOARD_SIZE * y] : 0;
}

void MxBadukRule::SetTileBit(int point, bool flag)
{
    if (IsOnBoard(point))
        m_marks.set(static_cast<std::size_t>(point), flag);
}

bool MxBadukRule::GetTileBit(int point) const
{
    return IsOnBoard(point) && m_marks.test(static_cast<std::size_t>(point));
}

// True when no neighbour is empty, that is, when the point gives its chain no liberty. Board edges
// count as closed: point 0 looks only at points 1 and 19.
bool MxBadukRule::IsExistUnit4Diretion(int point) const
{
    const uint8_t move = GetMove(point);
    for (int i = 0; i < 4; ++i)
    {
        if ((move & g_BadukDirBit[i]) && m_board[point + g_BadukDirStep[i]] == UNIT_EMPTY)
            return false;
    }
    return true;
}

// Adds to the caller's counters without zeroing them, so CheckHouse can sum over a region. A stone
// touching two points of the region is counted twice.
void MxBadukRule::GetUnit4Diretion(int point, int& white, int& black) const
{
    const uint8_t move = GetMove(point);
    for (int i = 0; i < 4; ++i)
    {
        if (!(move & g_BadukDirBit[i]))
            continue;
        const uint8_t value = m_board[point + g_BadukDirStep[i]];
        if (value == UNIT_WHITE)
            ++white;
        else if (value == UNIT_BLACK)
            ++black;
    }
}

// Recursive flood fill over connected points of one value. The starting direction is passed on
// unchanged, so the whole chain lands in that direction's group. A chain reachable from two sides
// is recorded only under the first, because the marks are shared.
bool MxBadukRule::CheckTile(int x, int y, uint8_t colour, int direction)
{
    if (!IsOnBoard(x, y))
        return false;
    const int point = x + BOARD_SIZE * y;
    if (m_board[point] != colour || m_marks.test(static_cast<std::size_t>(point)))
        return false;
    const int group = GroupIndexOfDirection(direction);
    if (group >= 0)
    {
        m_group[group][point] = colour;
        ++m_groupSize[group];
    }
    // Marked before the recursion; otherwise two neighbouring points would call each other without
    // end.
    m_marks.set(static_cast<std::size_t>(point));
    const uint8_t move = m_move[point];
    if (move & DIR_LEFT)
        CheckTile(x - 1, y, colour, direction);
    if (move & DIR_RIGHT)
        CheckTile(x + 1, y, colour, direction);
    if (move & DIR_NEXT_ROW)
        CheckTile(x, y + 1, colour, direction);
    if (move & DIR_PREV_ROW)
        CheckTile(x, y - 1, colour, direction);
    return true;
}

// Fills from the neighbours and not from the point itself, which must be on the board. A point
// with no neighbour of that value is therefore in no group, and callers looking for its own chain
// or region add it themselves.
void MxBadukRule::FillFromNeighbours(int point, uint8_t colour)
{
    const int x = point % BOARD_SIZE;
    const int y = point / BOARD_SIZE;
    const uint8_t move = m_move[point];
    if (move & DIR_LEFT)
        CheckTile(x - 1, y, colour, DIR_LEFT);
    if (move & DIR_RIGHT)
        CheckTile(x + 1, y, colour, DIR_RIGHT);
    if (move & DIR_NEXT_ROW)
        CheckTile(x, y + 1, colour, DIR_NEXT_ROW);
    if (move & DIR_PREV_ROW)
        CheckTile(x, y - 1, colour, DIR_PREV_ROW);
}

// One point with an empty neighbour is enough for the whole chain. An empty map gives false.
bool MxBadukRule::HasLiberty(const std::map<int, uint8_t>& points) const
{
    for (const auto& entry : points)
    {
        if (!IsExistUnit4Diretion(entry.first))
            return true;
    }
    return false;
}

// Marks the opposing chains next to the stone that have no liberty left, without changing the
// board; GetDiedStone then lists them. An empty point returns early and leaves earlier marks in
// place.
void MxBadukRule::CheckDiedStone(int point)
{
    const uint8_t colour = GetUnit(point);
    if (colour != UNIT_WHITE && colour != UNIT_BLACK)
        return;
    ClearCondition();
    // 3 - colour swaps the sides: 3 - 1 = 2 and 3 - 2 = 1.
    FillFromNeighbours(point, static_cast<uint8_t>(3 - colour));
    // Until here the marks meant visited, including chains that live; from here on they mean dead.
    m_marks.reset();
    for (int i = 0; i < 4; ++i)
    {
        if (HasLiberty(m_group[i]))
        {
            m_group[i].clear();
            m_groupSize[i] = 0;
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        for (const auto& entry : m_group[i])
            m_marks.set(static_cast<std::size_t>(entry.first));
    }
}

// Marks the stone's own chain when it has no liberty. The board is judged as it stands, so
// opposing stones that the move captures must be off it first.
void MxBadukRule::CheckSelfDiedStone(int point)
{
    const uint8_t colour = GetUnit(point);
    if (colour != UNIT_WHITE && colour != UNIT_BLACK)
        return;
    ClearCondition();
    FillFromNeighbours(point, colour);
    m_marks.reset();
    std::map<int, uint8_t> group;
    // A lone stone is reached by no fill, so it is added by hand.
    group[point] = colour;
    for (int i = 0; i < 4; ++i)
        group.insert(m_group[i].begin(), m_group[i].end());
    if (HasLiberty(group))
        return;
    for (const auto& entry : group)
        m_marks.set(static_cast<std::size_t>(entry.first));
}

// Lists the marked points in ascending order. Read it before another fill or ClearCondition
// replaces the marks.
std::vector<int> MxBadukRule::GetDiedStone() const
{
    std::vector<int> points;
    for (int p = 0; p < POINT_COUNT; ++p)
    {
        if (m_marks.test(static_cast<std::size_t>(p)))
            points.push_back(p);
    }
    return points;
}

// Adds the whole chain at the point to the dead stones of its colour. Repeated calls collect
// several chains, and naming the same chain again adds nothing. The board changes only in
// RemoveDiedStoneForAccount.
bool MxBadukRule::DiedStoneForAccount(int point)
{
    const uint8_t colour = GetUnit(point);
    if (colour != UNIT_WHITE && colour != UNIT_BLACK)
        return false;
    ClearCondition();
    FillFromNeighbours(point, colour);
    std::map<int, uint8_t>& died = colour == UNIT_WHITE ? m_diedWhite : m_diedBlack;
    died[point] = colour;
    for (int i = 0; i < 4; ++i)
        died.insert(m_group[i].begin(), m_group[i].end());
    return true;
}

// Assigns each empty region to the colour that alone borders it. Take dead stones off first, or
// they count as a border. Keep clearDead false while they are off the board, since
// RestoreDiedStoneForAccount needs the maps it would empty.
void MxBadukRule::CheckHouse(bool clearTerritory, bool clearDead)
{
    m_marks.reset();
    if (clearTerritory)
    {
        m_whiteHouse.clear();
        m_blackHouse.clear();
    }
    if (clearDead)
    {
        m_diedWhite.clear();
        m_diedBlack.clear();
    }
    // Every point of a region gives the same region, so each region is filled once.
    std::bitset<POINT_COUNT> done;
    for (int x = 0; x < BOARD_SIZE; ++x)
    {
        for (int y = 0; y < BOARD_SIZE; ++y)
        {
            const int point = x + BOARD_SIZE * y;
            if (m_board[point] != UNIT_EMPTY || done.test(static_cast<std::size_t>(point)))
                continue;
            ClearCondition();
            FillFromNeighbours(point, UNIT_EMPTY);
            std::map<int, uint8_t> region;
            // The starting point is added here because a single-point region has no empty
            // neighbour to be reached from.
            region[point] = UNIT_EMPTY;
            for (int i = 0; i < 4; ++i)
                region.insert(m_group[i].begin(), m_group[i].end());
            int white = 0;
            int black = 0;
            for (const auto& entry : region)
            {
                GetUnit4Diretion(entry.first, white, black);
                done.set(static_cast<std::size_t>(entry.first));
            }
            // A region touching both colours belongs to neither, and so does an empty board, where
            // both counts stay 0.
            if (white > 0 && black == 0)
                m_whiteHouse.insert(region.begin(), region.end());
            else if (black > 0 && white == 0)
                m_blackHouse.insert(region.begin(), region.end());
        }
    }
}

int MxBadukRule::CountUnit(uint8_t value) const
{
    int count = 0;
    for (int p = 0; p < POINT_COUNT; ++p)
    {
        if (m_board[p] == value)
            ++count;
    }
    return count;
}

int MxBadukRule::GetCountUnitWhite() const
{
    return CountUnit(UNIT_WHITE);
}

int MxBadukRule::GetCountUnitBlack() const
{
    return CountUnit(UNIT_BLACK);
}

bool MxBadukRule::CheckWin(uint8_t) const
{
    return false;
}

// Reads 361 values. The ko point is not part of them, so it has to be set separately with
// SetKoPoint.
void MxBadukRule::SetBoard(const uint8_t* board)
{
    m_chainsInStep = false;
    for (int p = 0; p < POINT_COUNT; ++p)
        m_board[p] = (board[p] == UNIT_WHITE || board[p] == UNIT_BLACK) ? board[p] : UNIT_EMPTY;
}

void MxBadukRule::SetKoPoint(int point)
{
    // Anything off the board is stored as -1, which matches no point in IsEnablePlace.
    m_koPoint = IsOnBoard(point) ? point : -1;
}

bool MxBadukRule::IsEnablePlace(int point) const
{
    return IsOnBoard(point) && m_board[point] == UNIT_EMPTY && point != m_koPoint;
}

// Brings m_chains to the position just before this stone, because Place adds the stone itself. If
// the stone is the pending move the chains are already there; otherwise they are loaded with the
// stone lifted off for a moment. Both flags are then set as if the move were played, so Place must
// follow at once.
void MxBadukRule::SyncChains(int point, uint8_t colour)
{
    if (!m_chainsInStep || m_pendingPoint != point)
    {
        m_board[point] = UNIT_EMPTY;
        m_chains.Load(m_board, -1);
        m_board[point] = colour;
    }
    m_chainsInStep = true;
    m_pendingPoint = -1;
}

// Returns 0 for a refused move as well as for one that removes nothing. The ko point is not tested
// here; ask IsEnablePlace beforehand.
int MxBadukRule::PlaceStone(int point, uint8_t colour, int* removed)
{
    if (!IsOnBoard(point) || m_board[point] != UNIT_EMPTY || (colour != UNIT_WHITE && colour != UNIT_BLACK))
        return 0;
    SetUnit(point, colour);
    SyncChains(point, colour);
    const int count = m_chains.Place(point, colour, removed);
    for (int i = 0; i < count; ++i)
        m_board[removed[i]] = UNIT_EMPTY;
    m_koPoint = m_chains.GetKoPoint();
    return count;
}

// Expects the stone to be on the board already. With no stone there, the list comes back empty and
// the old ko point stays.
int MxBadukRule::ResolveCapture(int point, std::vector<int>* removed)
{
    if (removed)
        removed->clear();
    if (!IsExistUnit(point))
        return m_koPoint;
    const uint8_t colour = m_board[point];
    SyncChains(point, colour);
    // Has room for every point, so memory is allocated only if the caller wants the list.
    int died[POINT_COUNT];
    const int count = m_chains.Place(point, colour, died);
    for (int i = 0; i < count; ++i)
        m_board[died[i]] = UNIT_EMPTY;
    m_koPoint = m_chains.GetKoPoint();
    if (removed)
        removed->assign(died, died + count);
    return m_koPoint;
}

// Writes the stones straight to the board, so the chains are rebuilt at the next move. Setting 5
// places 5 stones; 0 and 1 place none.
int MxBadukRule::SetHandicapStone(int rule)
{
    if (rule < 2 || rule > 9)
        return 0;
    int count = 0;
    for (int point : g_BadukHandicapPoint[rule])
    {
        if (point < 0)
            break;
        m_board[point] = UNIT_BLACK;
        m_chainsInStep = false;
        ++count;
    }
    return count;
}

// The maps are kept, since they are the only record of what to put back.
void MxBadukRule::RemoveDiedStoneForAccount()
{
    m_chainsInStep = false;
    for (const auto& entry : m_diedWhite)
        m_board[entry.first] = UNIT_EMPTY;
    for (const auto& entry : m_diedBlack)
        m_board[entry.first] = UNIT_EMPTY;
}

void MxBadukRule::RestoreDiedStoneForAccount()
{
    m_chainsInStep = false;
    for (const auto& entry : m_diedWhite)
        m_board[entry.first] = UNIT_WHITE;
    for (const auto& entry : m_diedBlack)
        m_board[entry.first] = UNIT_BLACK;
    // Once the stones are back the lists are dropped, so a second call puts nothing on the board.
    m_diedWhite.clear();
    m_diedBlack.clear();
}

// Stones played minus stones still on the board. Black has the odd turn: 5 turns give 3 black
// stones. The first entry carries all handicap stones, one of them counted as the turn, hence rule
// - 1: setting 4 after 1 turn gives 1 + 3 - 4 = 0 lost.
int MxBadukRule::GetLostStoneBlack(int turnCount, int rule) const
{
    const int extra = rule >= 2 ? rule - 1 : 0;
    return (turnCount + 1) / 2 + extra - GetCountUnitBlack();
}

int MxBadukRule::GetLostStoneWhite(int turnCount) const
{
    return turnCount / 2 - GetCountUnitWhite();
}

// Territory from the last CheckHouse minus lost stones, which include dead ones once they are off
// the board. With 50 points, 3 lost and rule 0 the score is 53.5; as all other terms are whole,
// rule 0 cannot end in a draw.
double MxBadukRule::GetScoreWhite(int turnCount, int rule) const
{
    double score = static_cast<double>(m_whiteHouse.size()) - GetLostStoneWhite(turnCount);
    if (rule == 0)
        score += 6.5;
    return score;
}

double MxBadukRule::GetScoreBlack(int turnCount, int rule) const
{
    return static_cast<double>(m_blackHouse.size()) - GetLostStoneBlack(turnCount, rule);
}

int MxBadukRule::GetAccountWinner(int turnCount, int rule) const
{
    const double white = GetScoreWhite(turnCount, rule);
    const double black = GetScoreBlack(turnCount, rule);
    if (white > black)
        return UNIT_WHITE;
    if (black > white)
        return UNIT_BLACK;
    return 0;
}

std::string MxBadukRule::GetAccountText(int turnCount, int rule) const
{
    char text[96];
    std::snprintf(text, sizeof(text), "[white : %0.1f] vs [black : %0.1f]", GetScoreWhite(turnCount, rule),
                  GetScoreBlack(turnCount, rule));
    return text;
}

// Walks the history by comparing each board with the one before, starting from an empty one, and
// returns the first fault found. placed and captured are indexed by colour.
std::string MxBadukRule::CheckInvariant(const MxBadukHistory& history) const
{
    static const char* const colourName[3] = {"empty", "white", "black"};
    uint8_t previous[POINT_COUNT] = {};
    int placed[3] = {};
    int captured[3] = {};
    for (int n = 0; n < history.GetCount(); ++n)
    {
        const MxBadukHistory::stElement* entry = history.GetTurnElement(n);
        const uint8_t colour = entry->GetColour();
        const int point = entry->GetPoint();
        const std::string where = "entry " + std::to_string(n);
        // Must come first, as colour and point are used as array indexes below.
        if ((colour != UNIT_WHITE && colour != UNIT_BLACK) || !IsOnBoard(point))
            return where + " has move " + std::to_string(entry->move);
        if (previous[point] != UNIT_EMPTY)
            return where + " plays on the occupied point " + std::to_string(point);
        int added = 0;
        for (int p = 0; p < POINT_COUNT; ++p)
        {
            const uint8_t before = previous[p];
            const uint8_t after = entry->board[p];
            if (after > UNIT_BLACK)
                return where + " holds value " + std::to_string(after) + " on point " + std::to_string(p);
            if (before == after)
                continue;
            if (before != UNIT_EMPTY && after != UNIT_EMPTY)
                return where + " turns point " + std::to_string(p) + " from " + colourName[before] + " to " +
                       colourName[after];
            if (after == UNIT_EMPTY)
            {
                ++captured[before];
                continue;
            }
            // The first entry may add several stones of the mover's colour, which lets handicap
            // stones in; later ones may add only the point played.
            if (after != colour || (n > 0 && p != point))
                return where + " adds a " + colourName[after] + " stone on point " + std::to_string(p) +
                       " for a " + colourName[colour] + " move on " + std::to_string(point);
            ++added;
        }
        // A self-captured stone never shows up in the board comparison, so it is counted once as
        // placed and once as captured to keep the totals even.
        if (added == 0) // the stone took its own group with it
            ++captured[colour];
        placed[colour] += added == 0 ? 1 : added;
        std::memcpy(previous, entry->board, sizeof(previous));
    }
    for (int p = 0; p < POINT_COUNT; ++p)
        if (m_board[p] != previous[p])
            return std::string("point ") + std::to_string(p) + " holds " + colourName[m_board[p] % 3] +
                   ", the history says " + colourName[previous[p]];
    // For example, 10 stones on the board and 2 captured must match 12 placed.
    for (uint8_t colour : {UNIT_WHITE, UNIT_BLACK})
    {
        const int onBoard = CountUnit(colour);
        if (onBoard + captured[colour] != placed[colour])
            return std::string(colourName[colour]) + ": " + std::to_string(onBoard) + " on the board and " +
                   std::to_string(captured[colour]) + " captured for " + std::to_string(placed[colour]) + " placed";
    }
    return std::string();
}

void MxBadukRule::DebugCheck(const MxBadukHistory& history) const
{
#ifndef NDEBUG
    // Compares 361 points per entry, a cost that grows with the game, so it is built only when
    // NDEBUG is not defined.
    const std::string unsound = CheckInvariant(history);
    if (!unsound.empty())
    {
        std::fprintf(stderr, "go board broken: %s\n", unsound.c_str());
        std::abort();
    }
#else
    (void)history;
#endif
}
