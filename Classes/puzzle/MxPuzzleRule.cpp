/*
 * Holds the 20 x 20 board and answers whether a shape may be put on it. Shapes travel as 16-bit
 * codes paired with an array of 16 board squares, where entry k belongs to bit k, so one code and
 * one box place are enough for testing, writing and listing a placement. The placement test reads
 * marks that SetEnableMoveTile builds for one seat value; they are not updated when squares
 * change, so they must be built again after a write and for a new mover before the next test or
 * search.
 */
#include "puzzle/MxPuzzleRule.h"

#include "core/MxRandomMgr.h"

#include <algorithm>
#include <cstring>

const char* const g_PuzzlePiece[10] = {
    "xooo|xooo|xooo|xooo", "xooo|oxoo|ooxo|ooox", "oooo|xxoo|ooxx|oooo", "oooo|ooxx|xxoo|oooo",
    "oooo|xxxx|oxxo|oooo", "oooo|xxxo|oxxx|oooo", "oooo|oxxx|xxxo|oooo", "xooo|oxxo|oxxo|oooo",
    "xooo|xooo|xooo|oxxx", "oxoo|xxoo|ooxx|ooxo",
};

// Bit 0, the lower right square, goes to bit 3, the lower left, on a clockwise turn; the second
// table is its inverse and sends bit 3 back to bit 0.
const int g_Piece_Rotation_CW[16] = {3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12};
const int g_Piece_Rotation_CCW[16] = {12, 8, 4, 0, 13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3};

// All three boards hold the same seat squares: 2 x 2 blocks with one square of each seat, at x 4
// and 5 or 14 and 15 and y 4 and 5 or 14 and 15, so each seat begins with four squares. Only the
// walls and the empty squares differ.
const char* const g_PuzzleUnitMap00[20] = {
    "05555555555555555550", // y = 19
    "50555500055000555505", // y = 18
    "55055550555505555055", // y = 17
    "55500000000000000055", // y = 16
    "55503400000000340555", // y = 15
    "55502100000000210555", // y = 14
    "50500000000000000505", // y = 13
    "50000000000000000005", // y = 12
    "50500000500500000505", // y = 11
    "55500000055000000555", // y = 10
    "55500000055000000555", // y = 9
    "50500000500500000505", // y = 8
    "50000000000000000005", // y = 7
    "50500000000000000505", // y = 6
    "55503400000000340555", // y = 5
    "55502100000000210555", // y = 4
    "55500000000000000555", // y = 3
    "55055550555505555055", // y = 2
    "50555500055000555505", // y = 1
    "05555555555555555550", // y = 0
};

const char* const g_PuzzleUnitMap01[20] = {
    "05050505055050505050", // y = 19
    "50505050500505050505", // y = 18
    "05050505055050505050", // y = 17
    "50500000000000000505", // y = 16
    "05003400000000340050", // y = 15
    "50502100000000210505", // y = 14
    "05000000000000000050", // y = 13
    "50500000055000000505", // y = 12
    "05000000500500000050", // y = 11
    "50500005055050000505", // y = 10
    "50500005055050000505", // y = 9
    "05000000500500000050", // y = 8
    "50500000055000000505", // y = 7
    "05000000000000000050", // y = 6
    "50503400000000340505", // y = 5
    "05002100000000210050", // y = 4
    "50500000000000000505", // y = 3
    "05050505055050505050", // y = 2
    "50505050500505050505", // y = 1
    "05050505055050505050", // y = 0
};

const char* const g_PuzzleUnitMap02[20] = {
    "05555555000055555550", // y = 19
    "50555500055000555505", // y = 18
    "55055500055000555055", // y = 17
    "55500000055000000055", // y = 16
    "55503400055000340555", // y = 15
    "55502100055000210555", // y = 14
    "50000000055000000505", // y = 13
    "50000000055000000005", // y = 12
    "00000000000000000000", // y = 11
    "05555555000055555550", // y = 10
    "05555555000055555550", // y = 9
    "00000000000000000000", // y = 8
    "50000000055000000005", // y = 7
    "50000000055000000505", // y = 6
    "55503400055000340555", // y = 5
    "55502100055000210555", // y = 4
    "55500000055000000555", // y = 3
    "55055550055005555055", // y = 2
    "50555500055000555505", // y = 1
    "05555555000055555550", // y = 0
};
namespace
{
const char* const* const g_PuzzleUnitMap[3] = {g_PuzzleUnitMap00, g_PuzzleUnitMap01, g_PuzzleUnitMap02};
} // namespace

MxPuzzleRule::MxPuzzleRule()
{
    Reset(0);
}

void MxPuzzleRule::Reset(int map)
{
    const char* const* rows = g_PuzzleUnitMap[(map == 1 || map == 2) ? map : 0];
    for (int y = 0; y < WIDTH; ++y)
    {
        // Text row 0 is the top of the board, so y = 19 reads rows[0] and y = 0 reads rows[19].
        const char* row = rows[WIDTH - 1 - y];
        for (int x = 0; x < WIDTH; ++x)
            m_unit[x + WIDTH * y] = row[x] - '0';
    }
    // Marks of the previous board would be wrong here; until they are rebuilt, IsEnableUnit
    // refuses everything.
    m_tileBit.reset();
}

int MxPuzzleRule::GetUnit(int i) const
{
    return IsTile(i) ? m_unit[i] : -1;
}

int MxPuzzleRule::GetUnit(int x, int y) const
{
    return IsBoardXY(x, y) ? m_unit[x + WIDTH * y] : -1;
}

bool MxPuzzleRule::SetUnit(int i, int value)
{
    if (!IsTile(i))
        return false;
    // The value is stored as given; only the index is checked.
    m_unit[i] = value;
    return true;
}

int MxPuzzleRule::ConvertFromString(const char* text)
{
    if (text == nullptr)
        return 0;
    int code = 0;
    int bit = 0;
    // Reading from the end makes the last letter, the lower right square, bit 0. The bars are
    // skipped without using up a bit, so "xooo|oxoo|ooxo|ooox" gives 0x8421.
    for (const char* c = text + std::strlen(text); c != text;)
    {
        --c;
        if (*c == '|')
            continue;
        if (*c == 'x' && bit < BOX_SQUARES)
            code |= 1 << bit;
        ++bit;
    }
    return code;
}

int MxPuzzleRule::RotationPiece(int code, bool clockwise)
{
    const int* table = clockwise ? g_Piece_Rotation_CW : g_Piece_Rotation_CCW;
    int turned = 0;
    for (int k = 0; k < BOX_SQUARES; ++k)
    {
        if (code & (1 << k))
            turned |= 1 << table[k];
    }
    return turned;
}

void MxPuzzleRule::SetEnableMoveTile(int value)
{
    m_tileBit.reset();
    static const int g_Side[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int y = 0; y < WIDTH; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            if (m_unit[x + WIDTH * y] != value)
                continue;
            // Marks go to squares that share a side, so a square that meets the seat's colour just
            // at a corner is not marked.
            for (const auto& side : g_Side)
            {
                const int nx = x + side[0];
                const int ny = y + side[1];
                if (IsBoardXY(nx, ny) && m_unit[nx + WIDTH * ny] == UNIT_EMPTY)
                    m_tileBit.set(nx + WIDTH * ny);
            }
        }
    }
}

bool MxPuzzleRule::GetTileBit(int x, int y) const
{
    return IsBoardXY(x, y) && m_tileBit.test(x + WIDTH * y);
}

bool MxPuzzleRule::IsEnableUnit(const int* squares, int code) const
{
    if (squares == nullptr)
        return false;
    bool attached = false;
    for (int k = 0; k < BOX_SQUARES; ++k)
    {
        if (!(code & (1 << k)))
            continue;
        // Entries under clear bits are not read, so the box may hang over the edge as long as the
        // shape itself does not.
        const int i = squares[k];
        if (!IsTile(i) || m_unit[i] >= 1)
            return false;
        attached = attached || m_tileBit.test(i);
    }
    // A code with no bits set ends here with false, since nothing was attached.
    return attached;
}

bool MxPuzzleRule::FindEnableTileForCPU(int code, int* squares) const
{
    if (squares == nullptr)
        return false;
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const int a = random->GetValueUnder(0, BOX_POSITIONS);
    const int b = random->GetValueUnder(0, BOX_POSITIONS);
    int box[BOX_SQUARES];
    // The modulo wraps both loops, so each of the 17 x 17 box places is tried once from the random
    // start; b = 15 visits rows 15, 16, then 0 up to 14.
    for (int i = b; i < b + BOX_POSITIONS; ++i)
    {
        for (int j = a; j < a + BOX_POSITIONS; ++j)
        {
            GetBoxSquares(j % BOX_POSITIONS, i % BOX_POSITIONS, box);
            if (IsEnableUnit(box, code))
            {
                std::copy(box, box + BOX_SQUARES, squares);
                return true;
            }
        }
    }
    return false;
}

void MxPuzzleRule::GetUnitTotal(int* counts) const
{
    if (counts == nullptr)
        return;
    std::fill(counts, counts + SEAT_COUNT, 0);
    for (int value : m_unit)
    {
        // Values 0 and 5 are empty squares and walls and count for no seat.
        if (value >= 1 && value <= SEAT_COUNT)
            ++counts[value - 1];
    }
}

int MxPuzzleRule::GetPieceCode(int n)
{
    return n >= 0 && n < PIECE_COUNT ? ConvertFromString(g_PuzzlePiece[n]) : 0;
}

std::vector<int> MxPuzzleRule::MakeOrientationList()
{
    std::vector<int> codes;
    for (int n = 0; n < PIECE_COUNT; ++n)
    {
        int turned = GetPieceCode(n);
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            // The first turn comes before the first entry, so 0x8888 adds 0xF000, 0x1111, 0x000F
            // and then itself. Equal codes are dropped, but the same line in another row of the
            // box is a code of its own.
            turned = RotationPiece(turned, true);
            if (std::find(codes.begin(), codes.end(), turned) == codes.end())
                codes.push_back(turned);
        }
    }
    return codes;
}

int MxPuzzleRule::GetBoxSquares(int x0, int y0, int* squares)
{
    if (squares == nullptr)
        return 0;
    int onBoard = 0;
    for (int k = 0; k < BOX_SQUARES; ++k)
    {
        // Bit 0 is the lower right corner: for the box at (0, 0), k = 0 gives square 3, k = 5
        // gives 22 and k = 15 gives 60.
        const int x = x0 + (BOX_WIDTH - 1) - k % BOX_WIDTH;
        const int y = y0 + k / BOX_WIDTH;
        if (IsBoardXY(x, y))
        {
            squares[k] = x + WIDTH * y;
            ++onBoard;
        }
        else
        {
            squares[k] = -1;
        }
    }
    return onBoard;
}

std::vector<int> MxPuzzleRule::GetPieceSquares(const int* squares, int code)
{
    std::vector<int> covered;
    if (squares == nullptr)
        return covered;
    for (int k = 0; k < BOX_SQUARES; ++k)
    {
        if (code & (1 << k))
            covered.push_back(squares[k]);
    }
    return covered;
}

bool MxPuzzleRule::SetPiece(const int* squares, int code, int value)
{
    if (squares == nullptr || value < 1 || value > SEAT_COUNT)
        return false;
    // The squares are checked as a whole before one is written. Whether they are empty or attached
    // is not looked at, so IsEnableUnit has to pass first.
    const std::vector<int> covered = GetPieceSquares(squares, code);
    for (int i : covered)
    {
        if (!IsTile(i))
            return false;
    }
    for (int i : covered)
        m_unit[i] = value;
    return true;
}

bool MxPuzzleRule::FindEnablePieceForCPU(std::vector<int>& codes, int* code, int* squares) const
{
    // Shuffles the caller's own list, so its order changes with the search.
    MxRandomMgr::GetInstance()->Shuffle(codes);
    for (int candidate : codes)
    {
        if (FindEnableTileForCPU(candidate, squares))
        {
            if (code != nullptr)
                *code = candidate;
            return true;
        }
    }
    return false;
}

std::vector<std::pair<int, int>> MxPuzzleRule::GetRankSeats(const std::vector<int>& seats) const
{
    int counts[SEAT_COUNT];
    GetUnitTotal(counts);
    std::vector<std::pair<int, int>> ranking;
    for (int seat : seats)
    {
        if (seat >= 0 && seat < SEAT_COUNT)
            ranking.emplace_back(seat, counts[seat]);
    }
    std::sort(ranking.begin(), ranking.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        // The seat number breaks ties, which makes the order the same however std::sort moves
        // equal scores.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return ranking;
}
