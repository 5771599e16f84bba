/*
 * Deals and stores the board and works out what throws, questions, bombs, spears and blasts do. A
 * snake or ladder lives in two places: the code in m_attr marks its start, and m_snakeLadder maps
 * that start to its end. Reset and MoveTileAttr keep the two in step, while SetAttr and
 * SetSnakeLadder write one each and leave the pairing to the caller. The static functions take
 * figures or tiles as arguments and draw chance from MxRandomMgr. ApplyAttack and ApplyBlast
 * change the caller's records in place and report what they did.
 */
#include "snake_dice/MxSnakeDiceRule.h"

#include <algorithm>
#include <cstring>

#include "core/MxRandomMgr.h"

// Runs counter-clockwise from the right. The scene multiplies the same entry by its cell size for
// the flight, so the drawn landing point and GetBombTile agree.
const int g_SnakeBombOffset[SNAKE_BOMB_TARGET_COUNT][2] = {
    { 3, 0 },  { 2, 1 },   { 1, 2 },   { 0, 3 },  { -1, 2 }, { -2, 1 },
    { -3, 0 }, { -2, -1 }, { -1, -2 }, { 0, -3 }, { 1, -2 }, { 2, -1 },
};

namespace
{
constexpr uint8_t kOffBoard = 255;

bool IsEventCode(uint8_t code)
{
    return code == SNAKE_ATTR_BOMB || code == SNAKE_ATTR_QUESTION || code == SNAKE_ATTR_TRAP ||
           code == SNAKE_ATTR_WING || code == SNAKE_ATTR_SPEAR;
}

int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}
} // namespace

MxSnakeDiceRule::MxSnakeDiceRule()
{
    std::memset(m_unit, 0, sizeof(m_unit));
    std::memset(m_attr, 0, sizeof(m_attr));
}

void MxSnakeDiceRule::Reset()
{
    std::memset(m_unit, 0, sizeof(m_unit));
    std::memset(m_attr, 0, sizeof(m_attr));
    m_snakeLadder.clear();

    // Start and goal stay plain; everything else is dealt from one shuffled list.
    std::vector<int> tiles;
    // This makes 98 entries. Ladders and snakes take 32 and the events below 20, so take() cannot
    // meet an empty list there, and since it removes what it hands out no tile gets two roles.
    for (int t = 1; t < SNAKE_GOAL_TILE; ++t)
        tiles.push_back(t);
    MxRandomMgr::GetInstance()->Shuffle(tiles);
    auto take = [&tiles]() {
        const int t = tiles.back();
        tiles.pop_back();
        return t;
    };

    for (int i = 0; i < SNAKE_LADDER_COUNT; ++i)
    {
        const int a = take();
        const int b = take();
        // Drawing 57 and 12 gives a ladder from 12 to 57. The end gets no code, so a figure
        // landing there meets a plain tile, yet it has left the list and receives no event.
        m_attr[std::min(a, b)] = SNAKE_ATTR_LADDER;
        m_snakeLadder[std::min(a, b)] = std::max(a, b);
    }
    for (int i = 0; i < SNAKE_SNAKE_COUNT; ++i)
    {
        const int a = take();
        const int b = take();
        m_attr[std::max(a, b)] = SNAKE_ATTR_SNAKE;
        m_snakeLadder[std::max(a, b)] = std::min(a, b);
    }
    const struct
    {
        uint8_t code;
        int count;
    } events[] = {
        { SNAKE_ATTR_BOMB, SNAKE_BOMB_COUNT },
        { SNAKE_ATTR_WING, SNAKE_WING_COUNT },
        { SNAKE_ATTR_SPEAR, SNAKE_SPEAR_COUNT },
        { SNAKE_ATTR_TRAP, SNAKE_TRAP_COUNT },
    };
    for (const auto& event : events)
        for (int i = 0; i < event.count; ++i)
            m_attr[take()] = event.code;

    // Questions never stand in the last row.
    int questions = 0;
    // 46 tiles are left here and at most nine of them (90..98) lie above the limit, so ten
    // questions are found. A tile drawn above the limit stays plain.
    while (questions < SNAKE_QUESTION_COUNT && !tiles.empty())
    {
        const int t = take();
        if (t > SNAKE_QUESTION_MAX_TILE)
            continue;
        m_attr[t] = SNAKE_ATTR_QUESTION;
        ++questions;
    }
}

bool MxSnakeDiceRule::SetUnit(int tile, uint8_t value)
{
    if (!IsTile(tile))
        return false;
    m_unit[tile] = value;
    return true;
}

uint8_t MxSnakeDiceRule::GetUnit(int tile) const
{
    return IsTile(tile) ? m_unit[tile] : kOffBoard;
}

bool MxSnakeDiceRule::IsExistUnit(int tile) const
{
    return IsTile(tile) && m_unit[tile] != 0;
}

bool MxSnakeDiceRule::SetUnit(int x, int y, uint8_t value)
{
    // The cell check comes first because x = 10, y = 0 would otherwise compute index 10, which is
    // the cell (0, 1).
    return IsCell(x, y) && SetUnit(x + SNAKE_BOARD_WIDTH * y, value);
}

uint8_t MxSnakeDiceRule::GetUnit(int x, int y) const
{
    return IsCell(x, y) ? GetUnit(x + SNAKE_BOARD_WIDTH * y) : kOffBoard;
}

bool MxSnakeDiceRule::IsExistUnit(int x, int y) const
{
    return IsCell(x, y) && IsExistUnit(x + SNAKE_BOARD_WIDTH * y);
}

uint8_t MxSnakeDiceRule::GetAttr(int tile) const
{
    return IsTile(tile) ? m_attr[tile] : kOffBoard;
}

uint8_t MxSnakeDiceRule::GetAttr(int x, int y) const
{
    return IsCell(x, y) ? GetAttr(x + SNAKE_BOARD_WIDTH * y) : kOffBoard;
}

bool MxSnakeDiceRule::SetAttr(int tile, uint8_t code)
{
    if (!IsTile(tile))
        return false;
    m_attr[tile] = code;
    return true;
}

int MxSnakeDiceRule::GetSnakeLadderGoal(int tile) const
{
    auto it = m_snakeLadder.find(tile);
    return it == m_snakeLadder.end() ? -1 : it->second;
}

int MxSnakeDiceRule::GetSnakeLadderStart(int tile) const
{
    if (!IsTile(tile))
        return -1;
    // The map is keyed by start, so an end has to be searched for; should two entries share an
    // end, the lower start is returned.
    for (const auto& entry : m_snakeLadder)
        if (entry.second == tile)
            return entry.first;
    return -1;
}

bool MxSnakeDiceRule::SetSnakeLadder(int start, int end)
{
    if (!IsTile(start) || !IsTile(end) || start == end || m_snakeLadder.count(start))
        return false;
    m_snakeLadder[start] = end;
    return true;
}

void MxSnakeDiceRule::ClearSnakeLadder()
{
    m_snakeLadder.clear();
}

int MxSnakeDiceRule::GetTileColumn(int tile)
{
    if (!IsTile(tile))
        return -1;
    const int offset = tile % SNAKE_BOARD_WIDTH;
    // Tile 23 is in row 2 and stays at column 3; tile 13 is in row 1, which runs backwards, and
    // comes out at 9 - 3 = 6.
    return GetTileRow(tile) % 2 == 0 ? offset : SNAKE_BOARD_WIDTH - 1 - offset;
}

int MxSnakeDiceRule::GetTileRow(int tile)
{
    return IsTile(tile) ? tile / SNAKE_BOARD_WIDTH : -1;
}

int MxSnakeDiceRule::GetTileFromCell(int column, int row)
{
    if (!IsCell(column, row))
        return -1;
    const int offset = row % 2 == 0 ? column : SNAKE_BOARD_WIDTH - 1 - column;
    return row * SNAKE_BOARD_WIDTH + offset;
}

bool MxSnakeDiceRule::IsFlipTile(int tile)
{
    // Off the board the row is -1, and -1 % 2 is -1 in C++, so the answer is false.
    return GetTileRow(tile) % 2 == 1;
}

int MxSnakeDiceRule::GetDiceFace(int gauge)
{
    // 101 values over six faces: five faces at 17/101, one at 16/101.
    const int64_t sum = static_cast<int64_t>(MxRandomMgr::GetInstance()->GetValue(0, 100)) + gauge;
    // Gauge 50 and a draw of 33 give 83 and face 5. The second remainder lifts a negative result
    // into 0..5, and the 64-bit sum cannot overflow.
    return static_cast<int>(((sum % 6) + 6) % 6);
}

int MxSnakeDiceRule::GetTargetTile(int current, int face, bool wing)
{
    // Face 3 is four steps, eight with a wing: 40 becomes 48. From -1 a face of 0 enters on tile
    // 0.
    int steps = Clamp(face, 0, 5) + 1;
    if (wing)
        steps *= 2;
    // Overshooting the goal stops on it.
    return std::min(Clamp(current, SNAKE_OFF_BOARD, SNAKE_GOAL_TILE) + steps, static_cast<int>(SNAKE_GOAL_TILE));
}

int MxSnakeDiceRule::GetQuestionValue()
{
    return MxRandomMgr::GetInstance()->GetValue(1, SNAKE_QUESTION_VALUE_MAX);
}

MxSnakeDiceRule::eQuestion MxSnakeDiceRule::GetQuestionEvent(int value)
{
    if (value <= 1)
        return QUESTION_BOMB;
    if (value == 2)
        return QUESTION_SHIELD;
    if (value <= 7)
        return QUESTION_FORWARD;
    return QUESTION_BACK;
}

int MxSnakeDiceRule::GetQuestionTarget(int tile, int value)
{
    // Clamped so that the moves below stay within 1..5 tiles: value 5 goes forward 3, value 10
    // goes back 3, and back 3 from tile 1 stops on 0.
    value = Clamp(value, 1, SNAKE_QUESTION_VALUE_MAX);
    switch (GetQuestionEvent(value))
    {
    case QUESTION_FORWARD:
        return std::min(tile + (value - 2), static_cast<int>(SNAKE_GOAL_TILE));
    case QUESTION_BACK:
        return std::max(tile - (value - 7), 0);
    default:
        return tile;
    }
}

int MxSnakeDiceRule::GetBombOffsetIndex()
{
    return MxRandomMgr::GetInstance()->GetValueUnder(0, SNAKE_BOMB_TARGET_COUNT);
}

int MxSnakeDiceRule::GetBombTile(int tile, int offsetIndex)
{
    if (!IsTile(tile) || offsetIndex < 0 || offsetIndex >= SNAKE_BOMB_TARGET_COUNT)
        return -1;
    // The offset is applied to the drawn cell, since neighbours in different rows are not a fixed
    // number of tiles apart: tile 13 is cell (6, 1), and offset 1 leads to (8, 2), which is tile
    // 28.
    return GetTileFromCell(GetTileColumn(tile) + g_SnakeBombOffset[offsetIndex][0],
                           GetTileRow(tile) + g_SnakeBombOffset[offsetIndex][1]);
}

std::vector<int> MxSnakeDiceRule::GetBlastTiles(int tile)
{
    std::vector<int> hit;
    if (!IsTile(tile))
        return hit;
    // Tiles are 60 points apart; a blast reaches centres closer than 121 points.
    constexpr int kTileSize = 60;
    constexpr int kRadius = 121;
    const int column = GetTileColumn(tile);
    const int row = GetTileRow(tile);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            // Squares are compared, so no root is needed: 4 * 3600 = 14400 is under 14641 and 5 *
            // 3600 is not. That leaves 13 cells in the middle of the board and 6 in a corner.
            if ((dx * dx + dy * dy) * kTileSize * kTileSize >= kRadius * kRadius)
                continue;
            const int t = GetTileFromCell(column + dx, row + dy);
            if (t >= 0)
                hit.push_back(t);
        }
    std::sort(hit.begin(), hit.end());
    return hit;
}

std::vector<int> MxSnakeDiceRule::ApplyAttack(std::vector<stFigure>& figures, int attacker)
{
    std::vector<int> injured;
    if (attacker < 0 || attacker >= static_cast<int>(figures.size()))
        return injured;
    const stFigure& a = figures[attacker];
    // previous equal to current means the attacker has not moved; the scene sets them equal when a
    // turn ends.
    if (!a.active || !a.spear || a.previous == a.current || !IsTile(a.current))
        return injured;
    for (size_t i = 0; i < figures.size(); ++i)
    {
        stFigure& f = figures[i];
        if (static_cast<int>(i) == attacker || !f.active || f.current != a.current || f.shield)
            continue;
        // A figure injured before is not reported, so calling this again on the same tile gives
        // nothing new.
        if (!f.injured)
            injured.push_back(static_cast<int>(i));
        f.injured = true;
    }
    return injured;
}

MxSnakeDiceRule::eBlast MxSnakeDiceRule::ApplyBlast(stFigure& figure)
{
    // The shield takes the whole hit: an old injury, the wing and the spear stay.
    if (figure.shield)
    {
        figure.shield = false;
        return BLAST_SHIELD;
    }
    figure.wing = false;
    figure.spear = false;
    if (figure.injured)
    {
        figure.previous = figure.current = figure.target = SNAKE_OFF_BOARD;
        figure.injured = false;
        return BLAST_KNOCKOUT;
    }
    figure.injured = true;
    return BLAST_INJURED;
}

std::vector<MxSnakeDiceRule::stBlastResult> MxSnakeDiceRule::ApplyBlast(std::vector<stFigure>& figures, int tile)
{
    std::vector<stBlastResult> results;
    if (!IsTile(tile))
        return results;
    for (size_t i = 0; i < figures.size(); ++i)
    {
        stFigure& f = figures[i];
        if (f.active && !f.finished && f.current == tile)
            results.push_back({ static_cast<int>(i), ApplyBlast(f) });
    }
    return results;
}

bool MxSnakeDiceRule::IsGameOver(const std::vector<stFigure>& figures)
{
    bool any = false;
    for (const stFigure& f : figures)
    {
        if (!f.active)
            continue;
        if (!f.finished)
            return false;
        any = true;
    }
    return any;
}

bool MxSnakeDiceRule::IsSelectableTile(int tile) const
{
    if (!IsTile(tile))
        return false;
    return IsEventCode(m_attr[tile]) || m_snakeLadder.count(tile) || GetSnakeLadderStart(tile) >= 0;
}

bool MxSnakeDiceRule::IsFreeTile(int tile) const
{
    return IsTile(tile) && m_attr[tile] == SNAKE_ATTR_NONE && !m_snakeLadder.count(tile) &&
           GetSnakeLadderStart(tile) < 0;
}

bool MxSnakeDiceRule::MoveTileAttr(int from, int to)
{
    if (from == to || !IsSelectableTile(from) || !IsFreeTile(to))
        return false;

    auto start = m_snakeLadder.find(from);
    if (start != m_snakeLadder.end())
    {
        // The end is copied before erase destroys the entry. The foot of a ladder from 12 to 57
        // may go up to 56 at most; the head of a snake from 57 to 12 may come down to 13.
        const int end = start->second;
        const bool ladder = from < end;
        // A snake head on the goal would make the game unwinnable.
        if (to == SNAKE_GOAL_TILE || (ladder ? to >= end : to <= end))
            return false;
        m_snakeLadder.erase(start);
        m_snakeLadder[to] = end;
        m_attr[from] = SNAKE_ATTR_NONE;
        m_attr[to] = ladder ? SNAKE_ATTR_LADDER : SNAKE_ATTR_SNAKE;
        return true;
    }

    const int origin = GetSnakeLadderStart(from);
    if (origin >= 0)
    {
        // An end carries no code, so just the map changes. A ladder may be led to the goal; a
        // snake's tail cannot, since no start lies above the goal.
        const bool ladder = origin < from;
        if (ladder ? to <= origin : to >= origin)
            return false;
        m_snakeLadder[origin] = to;
        return true;
    }

    // The goal stays plain: an event there would delay the finish (a question could repeat).
    if (to == SNAKE_GOAL_TILE)
        return false;
    m_attr[to] = m_attr[from];
    m_attr[from] = SNAKE_ATTR_NONE;
    return true;
}
