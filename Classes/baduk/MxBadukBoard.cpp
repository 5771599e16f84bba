/*
 * Keeps a Go position up to date stone by stone, so captures, atari, eyes and area are answered
 * without rebuilding the chains. Place drives a move: AddStone takes the point out of the empty
 * list, updates the liberties of the chains around it and merges own chains, then RemoveChain
 * lifts chains left without liberties and hands their cells back. The queries read the same arrays
 * and change nothing. Inside, positions are cells of the framed layout; the public calls convert
 * from and to points.
 */
#include "baduk/MxBadukBoard.h"

#include <algorithm>
#include <cstring>

namespace
{
// The frame around the board lets these steps be taken from a board cell without a bounds check.
constexpr int g_BadukBoardStep[4] = {-1, +1, -MxBadukBoard::STRIDE, +MxBadukBoard::STRIDE};
constexpr int g_BadukBoardDiagonal[4] = {-MxBadukBoard::STRIDE - 1, -MxBadukBoard::STRIDE + 1,
                                         MxBadukBoard::STRIDE - 1, MxBadukBoard::STRIDE + 1};
} // namespace

MxBadukBoard::MxBadukBoard()
{
    Clear();
}

void MxBadukBoard::Clear()
{
    // The whole array is marked as frame first; the loop below then opens the 361 board cells.
    std::memset(m_colour, FRAME, sizeof(m_colour));
    std::memset(m_head, 0, sizeof(m_head));
    std::memset(m_next, 0, sizeof(m_next));
    std::memset(m_emptyIndex, -1, sizeof(m_emptyIndex));
    std::memset(m_size, 0, sizeof(m_size));
    std::memset(m_libs, 0, sizeof(m_libs));
    std::memset(m_libSum, 0, sizeof(m_libSum));
    std::memset(m_libSquares, 0, sizeof(m_libSquares));
    m_emptyCount = 0;
    for (int p = 0; p < POINT_COUNT; ++p)
    {
        const int cell = ToCell(p);
        m_colour[cell] = EMPTY;
        PushEmpty(cell);
    }
    std::memset(m_stones, 0, sizeof(m_stones));
    m_ko = -1;
}

// Stones go in without resolving captures, so a chain that has no liberty in the input stays on
// the board.
void MxBadukBoard::Load(const uint8_t* board, int koPoint)
{
    Clear();
    for (int p = 0; p < POINT_COUNT; ++p)
    {
        if (board[p] == WHITE || board[p] == BLACK)
            AddStone(ToCell(p), board[p]);
    }
    SetKoPoint(koPoint);
}

void MxBadukBoard::Store(uint8_t* board) const
{
    for (int p = 0; p < POINT_COUNT; ++p)
        board[p] = m_colour[ToCell(p)];
}

void MxBadukBoard::PushEmpty(int cell)
{
    m_emptyIndex[cell] = static_cast<int16_t>(m_emptyCount);
    m_empty[m_emptyCount++] = static_cast<int16_t>(cell);
}

// The last entry fills the gap: removing 22 from 22, 23, 24 leaves 24, 23. The -1 is written last
// because `cell` may itself be the last entry.
void MxBadukBoard::PopEmpty(int cell)
{
    const int index = m_emptyIndex[cell];
    const int last = m_empty[--m_emptyCount];
    m_empty[index] = static_cast<int16_t>(last);
    m_emptyIndex[last] = static_cast<int16_t>(index);
    m_emptyIndex[cell] = -1;
}

// Called once per stone and adjacent empty cell, so a cell touching two stones of a chain is
// counted twice.
void MxBadukBoard::AddLiberty(int head, int cell)
{
    ++m_libs[head];
    m_libSum[head] += cell;
    m_libSquares[head] += static_cast<int64_t>(cell) * cell;
}

void MxBadukBoard::RemoveLiberty(int head, int cell)
{
    --m_libs[head];
    m_libSum[head] -= cell;
    m_libSquares[head] -= static_cast<int64_t>(cell) * cell;
}

// Equality holds only when the liberties are all the same cell. Cell 22 counted twice gives 2 *
// 968 and 44 * 44, both 1936; cells 22 and 24 give 2120 against 2116. The 64-bit values keep the
// products from overflowing, and n > 0 excludes a chain without liberties, where both sides are 0.
bool MxBadukBoard::IsChainInAtari(int head) const
{
    const int64_t n = m_libs[head];
    const int64_t sum = m_libSum[head];
    return n > 0 && n * m_libSquares[head] == sum * sum;
}

// Valid only for a chain in atari; with no liberties this would divide by zero.
int MxBadukBoard::ChainLiberty(int head) const
{
    return m_libSum[head] / m_libs[head];
}

void MxBadukBoard::MergeChains(int into, int from)
{
    int s = from;
    do
    {
        m_head[s] = static_cast<int16_t>(into);
        s = m_next[s];
    } while (s != from);
    // Swapping one link from each ring joins them: a-b-a and c-c become a-c-b-a. Within a single
    // ring the swap would split it, so AddStone skips stones that already share a head.
    std::swap(m_next[into], m_next[from]);
    m_size[into] = static_cast<int16_t>(m_size[into] + m_size[from]);
    m_libs[into] = static_cast<int16_t>(m_libs[into] + m_libs[from]);
    m_libSum[into] += m_libSum[from];
    m_libSquares[into] += m_libSquares[from];
}

void MxBadukBoard::AddStone(int cell, uint8_t colour)
{
    PopEmpty(cell);
    m_colour[cell] = colour;
    ++m_stones[colour];
    m_head[cell] = static_cast<int16_t>(cell);
    m_next[cell] = static_cast<int16_t>(cell);
    m_size[cell] = 1;
    m_libs[cell] = 0;
    m_libSum[cell] = 0;
    m_libSquares[cell] = 0;
    // A chain touched on two sides loses two liberties here, matching how they were counted.
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        const uint8_t c = m_colour[n];
        if (c == EMPTY)
            AddLiberty(cell, n);
        else if (c != FRAME)
            RemoveLiberty(m_head[n], cell);
    }
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        if (m_colour[n] != colour)
            continue;
        const int a = m_head[cell];
        const int b = m_head[n];
        if (a == b)
            continue;
        // Relabelling the smaller chain rewrites fewer heads.
        if (m_size[a] >= m_size[b])
            MergeChains(a, b);
        else
            MergeChains(b, a);
    }
}

// Writes the removed cells at `out` and moves it on. The ring stays readable while the stones
// vanish, as m_next isn't touched. Lowering m_stones is left to the caller.
void MxBadukBoard::RemoveChain(int head, int*& out)
{
    int* const first = out;
    int s = head;
    do
    {
        m_colour[s] = EMPTY;
        PushEmpty(s);
        *out++ = s;
        s = m_next[s];
    } while (s != head);
    // Liberties go back only once the whole chain is empty, so its own stones get none.
    for (int* p = first; p != out; ++p)
    {
        const int cell = *p;
        for (int step : g_BadukBoardStep)
        {
            const int n = cell + step;
            const uint8_t c = m_colour[n];
            if (c == WHITE || c == BLACK)
                AddLiberty(m_head[n], cell);
        }
    }
}

int MxBadukBoard::Place(int point, uint8_t colour, int* removed)
{
    const int cell = ToCell(point);
    const uint8_t other = static_cast<uint8_t>(3 - colour);
    AddStone(cell, colour);
    int* out = removed;
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        // A chain already taken through an earlier neighbour now reads as empty, so it isn't taken
        // twice.
        if (m_colour[n] == other && m_libs[m_head[n]] == 0)
        {
            int* const from = out;
            RemoveChain(m_head[n], out);
            m_stones[other] -= static_cast<int>(out - from);
        }
    }
    const int taken = static_cast<int>(out - removed);
    // Set before self-capture is handled, so a single stone that removes itself leaves no ko
    // point.
    m_ko = taken == 1 ? removed[0] : -1;
    if (taken == 0 && m_libs[m_head[cell]] == 0)
    {
        RemoveChain(m_head[cell], out);
        m_stones[colour] -= static_cast<int>(out - removed);
    }
    const int count = static_cast<int>(out - removed);
    for (int i = 0; i < count; ++i)
        removed[i] = ToPoint(removed[i]);
    std::sort(removed, removed + count);
    return count;
}

bool MxBadukBoard::IsLegal(int point) const
{
    const int cell = ToCell(point);
    return m_colour[cell] == EMPTY && cell != m_ko;
}

bool MxBadukBoard::IsSelfCapture(int point, uint8_t colour) const
{
    const int cell = ToCell(point);
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        const uint8_t c = m_colour[n];
        if (c == EMPTY)
            return false;
        if (c == FRAME)
            continue;
        // A neighbour chain in atari has its last liberty here.
        const bool atari = IsChainInAtari(m_head[n]);
        // True for an own chain with another liberty and for an enemy chain that this stone would
        // take; either way the stone isn't lost.
        if ((c == colour) != atari)
            return false;
    }
    return true;
}

bool MxBadukBoard::IsCapture(int point, uint8_t colour) const
{
    const int cell = ToCell(point);
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        if (m_colour[n] == 3 - colour && IsChainInAtari(m_head[n]))
            return true;
    }
    return false;
}

bool MxBadukBoard::IsEye(int point, uint8_t colour) const
{
    const int cell = ToCell(point);
    if (m_colour[cell] != EMPTY)
        return false;
    for (int step : g_BadukBoardStep)
    {
        const uint8_t c = m_colour[cell + step];
        if (c != colour && c != FRAME)
            return false;
    }
    int other = 0;
    int edge = 0;
    for (int step : g_BadukBoardDiagonal)
    {
        const uint8_t c = m_colour[cell + step];
        if (c == FRAME)
            edge = 1;
        else if (c == 3 - colour)
            ++other;
    }
    // One enemy diagonal is allowed in the middle of the board, none at an edge or corner: 1 + 0
    // is below 2, 1 + 1 isn't.
    return other + edge < 2;
}

bool MxBadukBoard::IsInAtari(int point, int* liberty) const
{
    const int cell = ToCell(point);
    const uint8_t c = m_colour[cell];
    if (c != WHITE && c != BLACK)
        return false;
    const int head = m_head[cell];
    if (!IsChainInAtari(head))
        return false;
    if (liberty)
        *liberty = ToPoint(ChainLiberty(head));
    return true;
}

int MxBadukBoard::CountLibertiesAfter(int point, uint8_t colour, int limit) const
{
    const int cell = ToCell(point);
    // Holds distinct liberties, so `limit` must not exceed 8; counting stops once it is reached.
    int found[8];
    int count = 0;
    auto add = [&](int lib) {
        // The cell to be played still reads as empty, but the stone will fill it.
        if (lib == cell)
            return;
        for (int i = 0; i < count; ++i)
            if (found[i] == lib)
                return;
        found[count++] = lib;
    };
    int heads[4];
    int headCount = 0;
    for (int step : g_BadukBoardStep)
    {
        const int n = cell + step;
        if (m_colour[n] == EMPTY)
            add(n);
        else if (m_colour[n] == colour)
        {
            const int head = m_head[n];
            // One chain can touch the point on several sides; walking it once is enough.
            if (std::find(heads, heads + headCount, head) == heads + headCount)
                heads[headCount++] = head;
        }
        if (count >= limit)
            return limit;
    }
    for (int h = 0; h < headCount; ++h)
    {
        int s = heads[h];
        do
        {
            for (int step : g_BadukBoardStep)
            {
                if (m_colour[s + step] == EMPTY)
                    add(s + step);
                if (count >= limit)
                    return limit;
            }
            s = m_next[s];
        } while (s != heads[h]);
    }
    return count;
}

void MxBadukBoard::CountArea(int& white, int& black) const
{
    white = m_stones[WHITE];
    black = m_stones[BLACK];
    bool seen[CELL_COUNT] = {};
    // Cells are marked seen when pushed, so none enters twice and 361 slots suffice.
    int stack[POINT_COUNT];
    for (int i = 0; i < m_emptyCount; ++i)
    {
        const int start = m_empty[i];
        if (seen[start])
            continue;
        int top = 0;
        int size = 0;
        int touches = 0;
        stack[top++] = start;
        seen[start] = true;
        while (top > 0)
        {
            const int cell = stack[--top];
            ++size;
            for (int step : g_BadukBoardStep)
            {
                const int n = cell + step;
                const uint8_t c = m_colour[n];
                if (c == EMPTY && !seen[n])
                {
                    seen[n] = true;
                    stack[top++] = n;
                }
                else if (c == WHITE || c == BLACK)
                    touches |= c;
            }
        }
        // A region touching both colours has touches 3, and one touching none, as on an empty
        // board, has 0; neither adds to a score.
        if (touches == WHITE)
            white += size;
        else if (touches == BLACK)
            black += size;
    }
}
